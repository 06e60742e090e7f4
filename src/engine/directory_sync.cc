#include "engine/directory_sync.h"

#include <cerrno>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "engine/copy_batch.h"
#include "engine/delete_methods.h"
#include "engine/extra_directories.h"
#include "engine/file_support.h"
#include "engine/ignore_list.h"
#include "engine/reporting.h"
#include "engine/yield_point.h"
#include "platform/copy_entry.h"
#include "platform/directory.h"
#include "platform/path_text.h"
#include "platform/time_behaviour.h"
#include "platform/working_name.h"

namespace quillmere::engine {
namespace {

using platform::Directory;
using platform::DirEntry;
using platform::EntryKind;
using platform::FileStatus;
using platform::OsError;

/// Times that differ by less than this may be one time on a file system with coarse time
/// stamps; only then is the file system asked how it keeps them.
constexpr std::int64_t kCoarseTimeLimit = 4;

struct Counters {
  std::int32_t copied = 0;
  std::int32_t deleted = 0;

  void Fail() { copied = deleted = -1; }
};

/// A directory and every directory above it, up to the root.
std::vector<FileStatus> Lineage(const Directory& dir) {
  std::vector<FileStatus> lineage;
  FileStatus status;
  if (!dir.valid() || dir.StatSelf(&status).failed()) return lineage;
  lineage.push_back(status);
  Directory current;
  if (dir.OpenParent(&current).failed()) return lineage;
  while (!current.StatSelf(&status).failed() && !status.SameEntryAs(lineage.back())) {
    lineage.push_back(status);
    Directory parent;
    if (current.OpenParent(&parent).failed()) break;
    current = std::move(parent);
  }
  return lineage;
}

/// What stays the same for the whole pass.
struct Pass {
  JobContext& context;
  bool copy_older;
  bool clean;
  std::string ignore_list;
  /// The destination root: a source subdirectory that is the destination is never descended.
  FileStatus destination_root;
  /// The source root and every directory above it: none of them is ever removed, and the
  /// source is never written into as a destination.
  std::vector<FileStatus> source_lineage;
  /// How each destination file system keeps times, learnt when first needed.
  std::map<std::uint64_t, platform::TimeBehaviour> time_behaviour;
  CopyBatch batch;
};

/// One directory level of one side: the open directory, its path (with a separator) and why
/// it could not be opened.
struct Level {
  std::shared_ptr<const Directory> dir;
  std::string path;
  OsError open_error;
};

Level OpenLevel(const std::string& path) {
  auto dir = std::make_shared<Directory>();
  OsError error = Directory::Open(path, dir.get());
  return Level{std::move(dir), platform::WithTrailingSeparator(path), std::move(error)};
}

Level OpenChildLevel(const Level& parent, const std::string& name) {
  auto dir = std::make_shared<Directory>();
  OsError error = parent.dir->OpenChild(name, dir.get());
  return Level{std::move(dir), parent.path + name + platform::kPathSeparator, std::move(error)};
}

/// The reason a level is unusable, for the cases the plain line does not explain (a missing
/// directory explains itself; running out of descriptors does not).
std::string UnusualReason(const OsError& error) {
  if (!error.failed() || error.number == ENOENT || error.number == ENOTDIR) return {};
  return "  " + platform::NumberAndText(error);
}

const platform::TimeBehaviour& TimeBehaviourOf(Pass& pass, const Directory& dir,
                                               std::uint64_t device) {
  auto found = pass.time_behaviour.find(device);
  if (found == pass.time_behaviour.end()) {
    found = pass.time_behaviour.emplace(device, platform::ProbeTimeBehaviour(dir)).first;
  }
  return found->second;
}

/// The files a level's copy and clean phases work on: regular files and links, hidden ones only
/// with IncludeHidden. Special files are never opened or removed; the program's own working
/// files are never taken for the user's.
std::vector<std::string> FileNames(const Pass& pass, const Directory& dir,
                                   const std::vector<DirEntry>& entries) {
  std::vector<std::string> names;
  for (const DirEntry& entry : entries) {
    if (platform::IsWorkingName(entry.name)) continue;
    if (IsHiddenName(entry.name) && !pass.context.options.IncludeHidden) continue;
    const EntryKind kind = dir.KindOf(entry);
    if (kind == EntryKind::kFile || kind == EntryKind::kSymlink) names.push_back(entry.name);
  }
  return names;
}

/// Removes what an interrupted copy or secure delete left behind in a destination directory.
void RemoveWorkingFiles(const Directory& dir, const std::vector<DirEntry>& entries) {
  for (const DirEntry& entry : entries) {
    if (platform::IsWorkingName(entry.name)) dir.RemoveFile(entry.name);
  }
}

/// The answer to a failure prompt: "OK" when Silent, else the user's.
int AskAfterFailure(JobContext& context, const std::string& description, int flags) {
  if (context.options.Silent) return kResultOk;
  return context.ui.ShowMessageBox(description, flags, "");
}

void ReportFailure(JobContext& context, const std::string& prefix, const OsError& error,
                   const std::string& path) {
  const int answer = AskAfterFailure(context, error.text, kOkCancel);
  ReportError(context, prefix + platform::NumberAndText(error) + "  '" + path + "'");
  if (answer == kResultCancel) {
    context.state.Canceled = true;
    ReportStatus(context, "CANCELED");
  }
}

/// A copy that could not take its real name is a copy failure.
void ReportCopyFailures(Pass& pass, const std::vector<CopyBatch::Failure>& failures) {
  for (const CopyBatch::Failure& failure : failures) {
    ReportFailure(pass.context, "ERROR - COPY FAIL:", failure.error, failure.path);
  }
}

bool ShouldCopy(Pass& pass, const FileStatus& source, bool source_known, const Level& destination,
                std::uint64_t device, const FileStatus& target) {
  if (!source_known || target.kind == EntryKind::kMissing) return true;
  const std::int64_t difference = source.modified_seconds - target.modified_seconds;
  if (difference == 0) return false;
  std::int64_t window = 1;
  if (std::llabs(difference) < kCoarseTimeLimit) {
    window = TimeBehaviourOf(pass, *destination.dir, device).resolution_seconds;
  }
  return pass.copy_older ? std::llabs(difference) >= window : difference >= window;
}

void CopyPhase(Pass& pass, const Level& source, const Level& destination,
               const std::vector<std::string>& files, bool& bad, Counters& counters) {
  JobContext& context = pass.context;
  const JobOptions& o = context.options;
  const std::string shown_source = ShownDirectory(source.path, o.SourceDir, "(SRC)");
  const std::string shown_destination = ShownDirectory(destination.path, o.DestDir, "(DST)");
  FileStatus destination_self;
  destination.dir->StatSelf(&destination_self);
  for (const std::string& name : files) {
    if (bad || context.state.Canceled) break;
    YieldToUser(context);
    if (context.state.Canceled) break;
    if (IsIgnored(pass.ignore_list, name)) {
      if (o.Verbose) WriteLogLine(context, "Ignored file \"" + name + "\"");
      continue;
    }
    FileStatus status;
    OsError error = source.dir->Stat(name, &status);
    const bool known = !error.failed();
    FileStatus target;
    destination.dir->Stat(name, &target);
    if (ShouldCopy(pass, status, known, destination, destination_self.device, target)) {
      ++counters.copied;
      if (o.Verbose) {
        WriteLogLine(context,
                     "BEGIN FILE: " + shown_source + name + " => " + shown_destination + name);
      }
      platform::WorkingCopy copy;
      // A directory in the way would refuse the copy's rename; say so now, in the file's turn.
      if (known && target.kind == EntryKind::kDirectory) {
        error = platform::ErrorFromErrno(EISDIR);
      } else if (known) {
        error = platform::CopyToWorkingName(*source.dir, name, status, *destination.dir, o.Compress,
                                            &copy);
      }
      if (error.failed()) {
        ReportFailure(context, "ERROR - COPY FAIL:", error, destination.path + name);
      } else {
        const bool restore_time =
            !TimeBehaviourOf(pass, *destination.dir, destination_self.device).kept_by_rename;
        pass.batch.Add(destination.dir, destination_self.device, std::move(copy), name,
                       destination.path + name, restore_time, status.size);
        if (o.Verbose) WriteLogLine(context, "CREATE FILE: " + shown_destination + name);
        if (pass.batch.Full()) ReportCopyFailures(pass, pass.batch.HandOn());
      }
    }
    YieldToUser(context);
    context.ui.SetBusyPointer(true);
  }
}

void CleanPhase(Pass& pass, const Level& source, const Level& destination,
                const std::vector<std::string>& files, bool& bad, Counters& counters) {
  JobContext& context = pass.context;
  for (const std::string& name : files) {
    if (bad || context.state.Canceled) break;
    YieldToUser(context);
    if (context.state.Canceled) break;
    if (IsIgnored(pass.ignore_list, name)) {
      if (context.options.Verbose) WriteLogLine(context, "Ignored extra file \"" + name + "\"");
      continue;
    }
    FileStatus status;
    // Any entry of that name in the source protects the file; so does a failed check.
    if (source.dir->Stat(name, &status).number != ENOENT) continue;
    ++counters.deleted;
    const OsError error =
        DeleteByMethod(context, EntryRef{*destination.dir, destination.path, name});
    if (error.failed()) {
      ReportFailure(context, "ERROR - Delete fail:", error, destination.path + name);
    } else if (context.options.Verbose) {
      WriteLogLine(context, "DELETE FILE: \"" + destination.path + name + "\"");
    }
  }
}

void SyncDirectory(Pass& pass, const Level& source, const Level& destination, Counters& counters);

/// Opens the destination subdirectory `name`, making it when it is missing. Returns a level
/// without a directory when it must be skipped (the lines are written).
Level EnsureDestinationSubdirectory(Pass& pass, const Level& destination, const std::string& name,
                                    const FileStatus& source_status) {
  JobContext& context = pass.context;
  const std::string path = destination.path + name;
  FileStatus existing;
  OsError error = destination.dir->Stat(name, &existing);
  if (!error.failed()) return OpenChildLevel(destination, name);
  const bool verbose = context.options.Verbose;
  const Level skipped{nullptr, path, {}};
  if (error.number != ENOENT) {
    if (!context.options.Silent) {
      context.ui.Beep();
      if (context.ui.ShowMessageBox(error.text, kIconCritical | kOkCancel, "") == kResultCancel) {
        context.state.Canceled = true;
        ReportStatus(context, "JOB CANCELED");
      }
    }
    context.state.Failed = true;
    WriteLogLine(context, "ERROR - Create subdirectory fail: " + platform::NumberAndText(error) +
                              "  '" + path + "'");
    if (verbose) WriteLogLine(context, "MISSING: Skipped destination directory " + path);
    return skipped;
  }
  // Made owner-only, opened without following a link, then given the source's permissions
  // through the open handle: a private tree is never readable by others, not even for a moment,
  // and a directory swapped for a link meanwhile cannot redirect the change.
  error = destination.dir->MakeChild(name, 0700);
  Level child = error.failed() ? skipped : OpenChildLevel(destination, name);
  if (!error.failed() && child.dir->valid()) child.dir->SetOwnMode(source_status.mode);
  if (error.failed()) {
    const std::string message =
        "DIRECTORY CREATION FAILURE (" + path + ")  " + platform::NumberAndText(error);
    ReportError(context, message);
    WriteLogLine(context, message);
    if (verbose) WriteLogLine(context, "MISSING: Skipped destination directory " + path);
    return skipped;
  }
  if (verbose) WriteLogLine(context, "CREATE DIRECTORY: " + path);
  return child;
}

void SyncSubdirectories(Pass& pass, const Level& source, const Level& destination,
                        Counters& counters) {
  JobContext& context = pass.context;
  const bool destination_inside =
      source.path.size() < destination.path.size() && destination.path.starts_with(source.path);
  std::vector<std::string> names;
  std::vector<DirEntry> entries;
  if (!destination_inside) {
    if (const OsError error = source.dir->List(&entries); error.failed()) {
      ReportError(context, "ERROR - Not a valid source (sub)directory: '" + source.path + "'" +
                               UnusualReason(error));
    }
    for (const DirEntry& entry : entries) {
      if (IsHiddenName(entry.name) && !context.options.IncludeHidden) continue;
      if (source.dir->KindOf(entry) == EntryKind::kDirectory) names.push_back(entry.name);
    }
  }
  for (const std::string& name : names) {
    if (context.state.Canceled) break;
    YieldToUser(context);
    if (context.state.Canceled) break;
    FileStatus status;
    if (source.dir->Stat(name, &status).failed()) continue;
    // The destination itself, reached under another name: descending would copy it into itself.
    if (status.SameEntryAs(pass.destination_root)) continue;
    const Level destination_child = EnsureDestinationSubdirectory(pass, destination, name, status);
    if (!destination_child.dir) continue;
    // The source itself, reached as a destination (the source lies inside its destination):
    // the source is never written into.
    FileStatus destination_status;
    if (destination_child.dir->valid() &&
        !destination_child.dir->StatSelf(&destination_status).failed() &&
        !pass.source_lineage.empty() &&
        destination_status.SameEntryAs(pass.source_lineage.front())) {
      continue;
    }
    Counters sub;
    SyncDirectory(pass, OpenChildLevel(source, name), destination_child, sub);
    if (context.state.Canceled || sub.copied < 0 || sub.deleted < 0) {
      counters.Fail();
      return;
    }
    counters.copied += sub.copied;
    counters.deleted += sub.deleted;
  }
  if (pass.clean) {
    RemoveExtraDirectories(context, *source.dir, *destination.dir, destination.path,
                           counters.deleted, pass.source_lineage);
  }
}

void SyncDirectory(Pass& pass, const Level& source, const Level& destination, Counters& counters) {
  JobContext& context = pass.context;
  counters = Counters{};
  bool bad = false;

  std::vector<DirEntry> destination_entries;
  OsError error = destination.open_error;
  if (destination.dir->valid()) error = destination.dir->List(&destination_entries);
  if (error.failed()) {
    ReportError(context, "ERROR - Not a valid destination directory: '" + destination.path + "'" +
                             UnusualReason(error));
    bad = true;
  }
  RemoveWorkingFiles(*destination.dir, destination_entries);

  std::vector<DirEntry> source_entries;
  error = source.open_error;
  if (source.dir->valid()) error = source.dir->List(&source_entries);
  if (error.failed()) {
    ReportError(context, "ERROR - Not a valid source directory: '" + source.path + "'" +
                             UnusualReason(error));
    bad = true;
  }

  CopyPhase(pass, source, destination, FileNames(pass, *source.dir, source_entries), bad, counters);
  if (pass.clean && !bad && !context.state.Canceled) {
    CleanPhase(pass, source, destination, FileNames(pass, *destination.dir, destination_entries),
               bad, counters);
  }
  if (bad || context.state.Canceled) {
    counters.Fail();
    return;
  }
  if (context.options.SubDirs) SyncSubdirectories(pass, source, destination, counters);
}

}  // namespace

std::string ShownDirectory(const std::string& directory, const std::string& root,
                           const std::string& label) {
  // Only a leading root is replaced: replacing it wherever it occurs would also rewrite a
  // short relative root ("s") inside the names below it ("s/sub/" must not show "(SRC)/ub").
  const std::string prefix = platform::WithTrailingSeparator(root);
  if (root.empty() || !directory.starts_with(prefix)) return directory;
  return label + platform::kPathSeparator + directory.substr(prefix.size());
}

std::int32_t SyncDirectoryPair(JobContext& context, bool copy_older, bool clean,
                               const std::string& source, const std::string& destination,
                               const std::string& ignore_extensions) {
  Pass pass{context, copy_older, clean, BuildIgnoreList(ignore_extensions), {}, {}, {}, {}};
  YieldToUser(context);
  const Level source_level = OpenLevel(source);
  const Level destination_level = OpenLevel(destination);
  pass.source_lineage = Lineage(*source_level.dir);
  destination_level.dir->StatSelf(&pass.destination_root);
  Counters counters;
  SyncDirectory(pass, source_level, destination_level, counters);
  // Copies already written take their real names even when the pass failed or was canceled:
  // each of them is complete.
  ReportCopyFailures(pass, pass.batch.Commit());
  if (context.state.Canceled) counters.Fail();
  const std::int32_t result = counters.copied + counters.deleted;
  // A stopped job has said CANCELED; the user asked for it, so nothing more is shown.
  if (result < 0 && !context.state.Stopped) {
    ReportStatus(context, "Destination can not be synchronized with source");
  } else if (!context.options.AutoSync && counters.copied == 0 && counters.deleted == 0) {
    ReportStatus(context, "Destination already matched source ");
  }
  return result;
}

}  // namespace quillmere::engine
