#include "engine/directory_sync.h"

#include <cerrno>
#include <vector>

#include "engine/delete_methods.h"
#include "engine/extra_directories.h"
#include "engine/file_support.h"
#include "engine/ignore_list.h"
#include "engine/reporting.h"
#include "platform/directory.h"
#include "platform/path_text.h"
#include "platform/working_name.h"

namespace quillmere::engine {
namespace {

using platform::DirEntry;
using platform::Directory;
using platform::EntryKind;
using platform::FileStatus;

struct Counters {
  std::int32_t copied = 0;
  std::int32_t deleted = 0;

  void Fail() { copied = deleted = -1; }
};

/// What stays the same for the whole pass.
struct Pass {
  JobContext& context;
  bool copy_older;
  bool clean;
  std::string ignore_list;
  FileStatus destination_root;
};

/// One directory level of one side: the open directory and its path (with a separator).
struct Level {
  const Directory& dir;
  std::string path;
};

EntryKind KindOf(const Directory& dir, const DirEntry& entry) {
  if (entry.kind != EntryKind::kMissing) return entry.kind;
  FileStatus status;
  dir.Stat(entry.name, &status);
  return status.kind;
}

/// The files a level's copy and clean phases work on: regular files and links, hidden ones only
/// with IncludeHidden. Special files are never opened or removed; the temporary files of a copy
/// are never taken for the user's.
std::vector<std::string> FileNames(const Pass& pass, const Directory& dir,
                                   const std::vector<DirEntry>& entries) {
  std::vector<std::string> names;
  for (const DirEntry& entry : entries) {
    if (platform::IsWorkingName(entry.name)) continue;
    if (IsHiddenName(entry.name) && !pass.context.options.IncludeHidden) continue;
    const EntryKind kind = KindOf(dir, entry);
    if (kind == EntryKind::kFile || kind == EntryKind::kSymlink) names.push_back(entry.name);
  }
  return names;
}

/// Removes what an interrupted copy left behind in a destination directory.
void RemovePartialCopies(const Directory& dir, const std::vector<DirEntry>& entries) {
  for (const DirEntry& entry : entries) {
    if (platform::IsWorkingName(entry.name)) dir.RemoveFile(entry.name);
  }
}

/// The answer to a failure prompt: "OK" when Silent, else the user's.
int AskAfterFailure(JobContext& context, const std::string& description, int flags) {
  if (context.options.Silent) return kResultOk;
  return context.ui.ShowMessageBox(description, flags, "");
}

void ReportFailure(JobContext& context, const std::string& prefix, const platform::OsError& error,
                   const std::string& path) {
  const int answer = AskAfterFailure(context, error.text, kOkCancel);
  ReportStatus(context, prefix + std::to_string(error.number) + ":" + error.text + "  '" + path + "'");
  if (answer == kResultCancel) {
    context.state.Canceled = true;
    ReportStatus(context, "CANCELED");
  }
}

bool ShouldCopy(const Pass& pass, const FileStatus& source, bool source_known,
                const Directory& destination, const std::string& name) {
  FileStatus target;
  if (!source_known || !destination.Stat(name, &target)) return true;
  return pass.copy_older ? source.modified_seconds != target.modified_seconds
                         : source.modified_seconds > target.modified_seconds;
}

void CopyPhase(Pass& pass, const Level& source, const Level& destination,
               const std::vector<std::string>& files, bool& bad, Counters& counters) {
  JobContext& context = pass.context;
  const JobOptions& o = context.options;
  const std::string shown_source = ShownDirectory(source.path, o.SourceDir, "(SRC)");
  const std::string shown_destination = ShownDirectory(destination.path, o.DestDir, "(DST)");
  for (const std::string& name : files) {
    if (bad || context.state.Canceled) break;
    context.ui.YieldToEvents();
    if (IsIgnored(pass.ignore_list, name)) {
      if (o.Verbose) WriteLogLine(context, "Ignored file \"" + name + "\"");
      continue;
    }
    FileStatus status;
    platform::OsError error;
    const bool known = source.dir.Stat(name, &status, &error);
    if (ShouldCopy(pass, status, known, destination.dir, name)) {
      ++counters.copied;
      if (o.Verbose) {
        WriteLogLine(context, "BEGIN FILE: " + shown_source + name + " => " + shown_destination + name);
      }
      if (known) error = platform::CopyEntry(source.dir, name, status, destination.dir, name, o.Compress);
      if (error.failed()) {
        ReportFailure(context, "ERROR - COPY FAIL:", error, destination.path + name);
      } else if (o.Verbose) {
        WriteLogLine(context, "CREATE FILE: " + shown_destination + name);
      }
    }
    context.ui.YieldToEvents();
    context.ui.SetBusyPointer(true);
  }
}

void CleanPhase(Pass& pass, const Level& source, const Level& destination,
                const std::vector<std::string>& files, bool& bad, Counters& counters) {
  JobContext& context = pass.context;
  for (const std::string& name : files) {
    if (bad || context.state.Canceled) break;
    context.ui.YieldToEvents();
    if (IsIgnored(pass.ignore_list, name)) {
      if (context.options.Verbose) WriteLogLine(context, "Ignored extra file \"" + name + "\"");
      continue;
    }
    FileStatus status;
    platform::OsError missing;
    // Any entry of that name in the source protects the file; so does a failed check.
    if (source.dir.Stat(name, &status, &missing) || missing.number != ENOENT) continue;
    ++counters.deleted;
    const platform::OsError error = DeleteByMethod(context, EntryRef{destination.dir, destination.path, name});
    if (error.failed()) {
      ReportFailure(context, "ERROR - Delete fail:", error, destination.path + name);
    } else if (context.options.Verbose) {
      WriteLogLine(context, "DELETE FILE: \"" + destination.path + name + "\"");
    }
  }
}

void SyncDirectory(Pass& pass, const Level& source, const Level& destination, Counters& counters);

/// Makes the destination subdirectory `name` when it is missing. False when it must be skipped.
bool EnsureDestinationSubdirectory(Pass& pass, const Level& destination, const std::string& name,
                                   const FileStatus& source_status) {
  JobContext& context = pass.context;
  const std::string path = destination.path + name;
  FileStatus existing;
  platform::OsError error;
  if (destination.dir.Stat(name, &existing, &error)) return true;
  const bool verbose = context.options.Verbose;
  if (error.number != ENOENT) {
    if (!context.options.Silent) {
      context.ui.Beep();
      if (context.ui.ShowMessageBox(error.text, kIconCritical | kOkCancel, "") == kResultCancel) {
        context.state.Canceled = true;
        ReportStatus(context, "JOB CANCELED");
      }
    }
    WriteLogLine(context, "ERROR - Create subdirectory fail: " + std::to_string(error.number) + ":" +
                              error.text + "  '" + path + "'");
    if (verbose) WriteLogLine(context, "MISSING: Skipped destination directory " + path);
    return false;
  }
  // Made owner-only first, then given the source's permissions, so a private tree is never
  // readable by others, not even for a moment.
  error = destination.dir.MakeChild(name, 0700);
  if (!error.failed()) destination.dir.SetMode(name, source_status.mode);
  if (error.failed()) {
    const std::string message = "DIRECTORY CREATION FAILURE (" + path + ")  " +
                                std::to_string(error.number) + ":" + error.text;
    ReportStatus(context, message);
    WriteLogLine(context, message);
    if (verbose) WriteLogLine(context, "MISSING: Skipped destination directory " + path);
    return false;
  }
  if (verbose) WriteLogLine(context, "CREATE DIRECTORY: " + path);
  return true;
}

void SyncSubdirectories(Pass& pass, const Level& source, const Level& destination,
                        Counters& counters) {
  JobContext& context = pass.context;
  const bool destination_inside = source.path.size() < destination.path.size() &&
                                  destination.path.starts_with(source.path);
  std::vector<std::string> names;
  std::vector<DirEntry> entries;
  platform::OsError error;
  if (!destination_inside) {
    if (!source.dir.List(&entries, &error)) {
      ReportStatus(context, "ERROR - Not a valid source (sub)directory: '" + source.path + "'");
    }
    for (const DirEntry& entry : entries) {
      if (IsHiddenName(entry.name) && !context.options.IncludeHidden) continue;
      if (KindOf(source.dir, entry) == EntryKind::kDirectory) names.push_back(entry.name);
    }
  }
  for (const std::string& name : names) {
    if (context.state.Canceled) break;
    context.ui.YieldToEvents();
    FileStatus status;
    if (!source.dir.Stat(name, &status)) continue;
    // The destination itself, reached under another name: descending would copy it into itself.
    if (status.device == pass.destination_root.device && status.inode == pass.destination_root.inode) {
      continue;
    }
    if (!EnsureDestinationSubdirectory(pass, destination, name, status)) continue;
    const Directory source_child = source.dir.OpenChild(name, nullptr);
    const Directory destination_child = destination.dir.OpenChild(name, nullptr);
    Counters sub;
    SyncDirectory(pass, Level{source_child, source.path + name + platform::kPathSeparator},
                  Level{destination_child, destination.path + name + platform::kPathSeparator}, sub);
    if (context.state.Canceled || sub.copied < 0 || sub.deleted < 0) {
      counters.Fail();
      return;
    }
    counters.copied += sub.copied;
    counters.deleted += sub.deleted;
  }
  if (pass.clean) {
    RemoveExtraDirectories(context, source.dir, destination.dir, destination.path, counters.deleted);
  }
}

void SyncDirectory(Pass& pass, const Level& source, const Level& destination, Counters& counters) {
  JobContext& context = pass.context;
  counters = Counters{};
  bool bad = false;

  std::vector<DirEntry> destination_entries;
  platform::OsError error;
  if (!destination.dir.valid() || !destination.dir.List(&destination_entries, &error)) {
    ReportStatus(context, "ERROR - Not a valid destination directory: '" + destination.path + "'");
    bad = true;
  }
  RemovePartialCopies(destination.dir, destination_entries);

  std::vector<DirEntry> source_entries;
  if (!source.dir.valid() || !source.dir.List(&source_entries, &error)) {
    ReportStatus(context, "ERROR - Not a valid source directory: '" + source.path + "'");
    bad = true;
  }

  CopyPhase(pass, source, destination, FileNames(pass, source.dir, source_entries), bad, counters);
  if (pass.clean && !bad && !context.state.Canceled) {
    CleanPhase(pass, source, destination, FileNames(pass, destination.dir, destination_entries),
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
  Pass pass{context, copy_older, clean, BuildIgnoreList(ignore_extensions), {}};
  context.ui.YieldToEvents();
  const Directory source_dir = Directory::Open(source, nullptr);
  const Directory destination_dir = Directory::Open(destination, nullptr);
  if (destination_dir.valid()) destination_dir.StatSelf(&pass.destination_root);
  Counters counters;
  SyncDirectory(pass, Level{source_dir, platform::WithTrailingSeparator(source)},
                Level{destination_dir, platform::WithTrailingSeparator(destination)}, counters);
  const std::int32_t result = counters.copied + counters.deleted;
  if (result < 0) {
    ReportStatus(context, "Destination can not be synchronized with source");
  } else if (!context.options.AutoSync && counters.copied == 0 && counters.deleted == 0) {
    ReportStatus(context, "Destination already matched source ");
  }
  return result;
}

}  // namespace quillmere::engine
