#include "engine/directory_sync.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "engine/copy_batch.h"
#include "engine/delete_methods.h"
#include "engine/extra_directories.h"
#include "engine/ignore_list.h"
#include "engine/level_plan.h"
#include "engine/ordered_release.h"
#include "engine/reporting.h"
#include "engine/work_pool.h"
#include "engine/yield_point.h"
#include "platform/copy_entry.h"
#include "platform/directory.h"
#include "platform/path_text.h"
#include "platform/time_behaviour.h"

namespace quillmere::engine {
namespace {

using platform::Directory;
using platform::EntryKind;
using platform::FileStatus;
using platform::OsError;

/// Times that differ by less than this may be one time on a file system with coarse time
/// stamps; only then is the file system asked how it keeps them.
constexpr std::int64_t kCoarseTimeLimit = 4;

/// Copies handed to a worker together: most often a whole level, so that two workers seldom
/// create files in one directory at once (they would wait for each other on its lock).
constexpr std::size_t kGroupFiles = 256;
constexpr std::int64_t kGroupBytes = std::int64_t{8} << 20;
/// Entries the walk may queue ahead of the lines it has released: a bound on the memory and
/// on the working files written ahead.
constexpr std::size_t kMaxQueued = 4096;

struct Counters {
  std::int32_t copied = 0;
  std::int32_t deleted = 0;

  void Fail() { copied = deleted = -1; }
};

bool OutOfDescriptors(const OsError& error) {
  return error.number == EMFILE || error.number == ENFILE;
}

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

/// One file a worker copies under a working name, with the outcome.
struct CopyItem {
  std::string name;
  FileStatus status;
  platform::WorkingCopy copy;
  OsError error;
  std::atomic<bool> done{false};
};

/// Copies of one level handed to a worker together.
struct CopyGroup {
  std::shared_ptr<const Directory> source;
  std::shared_ptr<const Directory> destination;
  bool compress = false;
  std::deque<CopyItem> items;  // a deque: an item stays where it is while more are added
  std::int64_t bytes = 0;
};

/// One extra file a worker removes, with the outcome.
struct DeleteItem {
  std::string name;
  OsError error;
  std::atomic<bool> done{false};
};

/// Removals of one level handed to a worker together.
struct DeleteGroup {
  std::shared_ptr<const Directory> directory;
  std::deque<DeleteItem> items;  // a deque: an item stays where it is while more are added
};

/// A level examined ahead of the walk by a worker.
struct PlanTask {
  LevelPlan plan;
  std::atomic<bool> done{false};
};

/// What stays the same for the whole pass, and the walk's own records. Everything here
/// belongs to the job's thread except what workers are handed explicitly.
struct Pass {
  Pass(JobContext& job, bool older, bool cleaning, std::string ignore)
      : context(job),
        copy_older(older),
        clean(cleaning),
        rules{std::move(ignore), job.options.IncludeHidden, cleaning, job.options.SubDirs},
        pool(WorkPool::DefaultWorkers()),
        release(completion, job.state.Canceled, [this] { HandOnGroup(); }) {}

  /// Hands the gathered copies to a worker.
  void HandOnGroup();

  JobContext& context;
  bool copy_older;
  bool clean;
  PlanRules rules;
  /// The destination root: a source subdirectory that is the destination is never descended.
  FileStatus destination_root;
  /// The source root and every directory above it: none of them is ever removed, and the
  /// source is never written into as a destination.
  std::vector<FileStatus> source_lineage;
  /// How each destination file system keeps times, learnt when first needed.
  std::map<std::uint64_t, platform::TimeBehaviour> time_behaviour;
  CopyBatch batch;
  Completion completion;
  /// The copies being gathered for the next hand-over to a worker.
  std::shared_ptr<CopyGroup> group;
  /// The removals being gathered for the next hand-over to a worker.
  std::shared_ptr<DeleteGroup> deletions;
  // Declared last: the pool's workers are joined first, while what they use still exists, and
  // the released entries hold no reference into the pool.
  WorkPool pool;
  OrderedRelease release;
};

void Pass::HandOnGroup() {
  if (deletions) {
    Completion* done = &completion;
    pool.Submit([handed = std::move(deletions), done] {
      for (DeleteItem& item : handed->items) {
        item.error = handed->directory->RemoveFile(item.name);
        done->Finish(item.done);
      }
    });
    deletions.reset();
  }
  if (!group) return;
  std::shared_ptr<CopyGroup> handed = std::move(group);
  group.reset();
  Completion* done = &completion;
  pool.Submit([handed, done] {
    for (CopyItem& item : handed->items) {
      item.error = platform::CopyToWorkingName(*handed->source, item.name, item.status,
                                               *handed->destination, handed->compress, &item.copy);
      done->Finish(item.done);
    }
  });
}

void HandOnGroup(Pass& pass) { pass.HandOnGroup(); }

/// Releases every queued line and effect: afterwards the job's lines are written at once.
void Drain(Pass& pass) {
  HandOnGroup(pass);
  pass.release.ReleaseAll();
}

/// Releases the older half of what the walk queued once it queued too much; the workers keep
/// the younger half to work on meanwhile.
void ReleaseHalf(Pass& pass) {
  HandOnGroup(pass);
  pass.release.ReleaseDownTo(kMaxQueued / 2);
}

/// Writes `text` through WriteLogLine in the walk's order.
void Log(Pass& pass, std::string text) {
  JobContext* context = &pass.context;
  pass.release.Add([context, text = std::move(text)] { WriteLogLine(*context, text); });
}

/// Reports `text` through ReportError in the walk's order.
void Error(Pass& pass, std::string text) {
  JobContext* context = &pass.context;
  pass.release.Add([context, text = std::move(text)] { ReportError(*context, text); });
}

/// Lets the windows run and reads the stop request; the CANCELED line of a stop takes its
/// place among the walk's lines.
void Yield(Pass& pass) {
  pass.context.ui.YieldToEvents();
  if (NoticeStop(pass.context)) Log(pass, "CANCELED");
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

/// The answer to a failure prompt: "OK" when Silent, else the user's. No work starts while the
/// question waits.
int AskAfterFailure(Pass& pass, const std::string& description, int flags) {
  JobContext& context = pass.context;
  if (context.options.Silent) return kResultOk;
  pass.pool.Pause();
  const int answer = context.ui.ShowMessageBox(description, flags, "");
  pass.pool.Resume();
  return answer;
}

/// On the job's thread, in the walk's order.
void ReportFailure(Pass& pass, const std::string& prefix, const OsError& error,
                   const std::string& path) {
  JobContext& context = pass.context;
  const int answer = AskAfterFailure(pass, error.text, kOkCancel);
  ReportError(context, prefix + platform::NumberAndText(error) + "  '" + path + "'");
  if (answer == kResultCancel) {
    context.state.Canceled = true;
    ReportStatus(context, "CANCELED");
  }
}

/// A copy that could not take its real name is a copy failure.
void ReportCopyFailures(Pass& pass, const std::vector<CopyBatch::Failure>& failures) {
  for (const CopyBatch::Failure& failure : failures) {
    ReportFailure(pass, "ERROR - COPY FAIL:", failure.error, failure.path);
  }
}

bool ShouldCopy(Pass& pass, const FileToCompare& file, const Level& destination,
                std::uint64_t device) {
  if (file.source_errno != 0 || file.target_kind == EntryKind::kMissing) return true;
  const std::int64_t difference = file.source.modified_seconds - file.target_modified_seconds;
  if (difference == 0) return false;
  std::int64_t window = 1;
  if (std::llabs(difference) < kCoarseTimeLimit) {
    window = TimeBehaviourOf(pass, *destination.dir, device).resolution_seconds;
  }
  return pass.copy_older ? std::llabs(difference) >= window : difference >= window;
}

/// Takes back a copy a worker made, in its turn: a failure is reported, a finished copy joins
/// the batch that gives it its real name.
void ReleaseCopy(Pass& pass, const CopyGroup& group, CopyItem& item, std::uint64_t device,
                 const std::string& path, const std::string& created_line) {
  // Workers hold descriptors of levels ahead of the walk; a copy that ran out of them is made
  // again now, as a one-thread run would have made it.
  if (OutOfDescriptors(item.error)) {
    item.error = platform::CopyToWorkingName(*group.source, item.name, item.status,
                                             *group.destination, group.compress, &item.copy);
  }
  if (item.error.failed()) {
    ReportFailure(pass, "ERROR - COPY FAIL:", item.error, path);
    return;
  }
  const bool restore_time = !TimeBehaviourOf(pass, *group.destination, device).kept_by_rename;
  pass.batch.Add(group.destination, device, std::move(item.copy), item.name, path, restore_time,
                 item.status.size);
  if (!created_line.empty()) WriteLogLine(pass.context, created_line);
  if (pass.batch.Full()) ReportCopyFailures(pass, pass.batch.HandOn());
}

/// Queues the copy of `file` for a worker, or its failure when it cannot be made.
void QueueCopy(Pass& pass, const LevelPlan& plan, std::uint64_t device, const FileToCompare& file,
               const std::string& shown_destination) {
  const std::string path = plan.destination.path + file.name;
  OsError error = platform::ErrorFromErrno(file.source_errno);
  // A directory in the way would refuse the copy's rename; say so now, in the file's turn.
  if (!error.failed() && file.target_kind == EntryKind::kDirectory) {
    error = platform::ErrorFromErrno(EISDIR);
  }
  Pass* held_pass = &pass;
  if (error.failed()) {
    pass.release.Add(
        [held_pass, error, path] { ReportFailure(*held_pass, "ERROR - COPY FAIL:", error, path); });
    return;
  }
  if (pass.group && pass.group->destination != plan.destination.dir) HandOnGroup(pass);
  if (!pass.group) {
    pass.group = std::make_shared<CopyGroup>();
    pass.group->source = plan.source.dir;
    pass.group->destination = plan.destination.dir;
    pass.group->compress = pass.context.options.Compress;
  }
  std::shared_ptr<CopyGroup> group = pass.group;
  CopyItem* item = &group->items.emplace_back();
  item->name = file.name;
  item->status = file.source;
  group->bytes += file.source.size;
  const std::string created_line =
      pass.context.options.Verbose ? "CREATE FILE: " + shown_destination + file.name : "";
  pass.release.AddPending(
      &item->done,
      [held_pass, group, item, device, path, created_line] {
        ReleaseCopy(*held_pass, *group, *item, device, path, created_line);
      },
      [group, item] {
        if (!item->error.failed()) group->destination->RemoveFile(item->copy.working_name);
      });
  if (!pass.pool.parallel() || group->items.size() >= kGroupFiles || group->bytes >= kGroupBytes) {
    HandOnGroup(pass);
  }
}

void CopyPhase(Pass& pass, const LevelPlan& plan, bool bad, Counters& counters) {
  JobContext& context = pass.context;
  const JobOptions& o = context.options;
  const std::string shown_source = ShownDirectory(plan.source.path, o.SourceDir, "(SRC)");
  const std::string shown_destination = ShownDirectory(plan.destination.path, o.DestDir, "(DST)");
  FileStatus destination_self;
  plan.destination.dir->StatSelf(&destination_self);
  for (const FileToCompare& file : plan.files) {
    if (bad || context.state.Canceled) break;
    Yield(pass);
    if (context.state.Canceled) break;
    if (file.ignored) {
      if (o.Verbose) Log(pass, "Ignored file \"" + file.name + "\"");
      continue;
    }
    if (ShouldCopy(pass, file, plan.destination, destination_self.device)) {
      ++counters.copied;
      if (o.Verbose) {
        Log(pass,
            "BEGIN FILE: " + shown_source + file.name + " => " + shown_destination + file.name);
      }
      QueueCopy(pass, plan, destination_self.device, file, shown_destination);
    }
    Yield(pass);
    context.ui.SetBusyPointer(true);
    if (pass.release.size() > kMaxQueued) ReleaseHalf(pass);
    pass.release.ReleaseReady();
  }
  HandOnGroup(pass);
}

/// Queues the plain removal of extra file `name` for a worker; its lines come in its turn.
void QueueDeletion(Pass& pass, const LevelPlan& plan, const std::string& name) {
  // Copies gathered before go first, so that the workers take the work in the walk's order.
  if (pass.group) HandOnGroup(pass);
  if (pass.deletions && pass.deletions->directory != plan.destination.dir) HandOnGroup(pass);
  if (!pass.deletions) {
    pass.deletions = std::make_shared<DeleteGroup>();
    pass.deletions->directory = plan.destination.dir;
  }
  std::shared_ptr<DeleteGroup> group = pass.deletions;
  DeleteItem* item = &group->items.emplace_back();
  item->name = name;
  Pass* held_pass = &pass;
  pass.release.AddPending(
      &item->done,
      [held_pass, held = group, item, path = plan.destination.path + name] {
        JobContext& context = held_pass->context;
        ReportDeletion(context, path);
        if (item->error.failed()) {
          ReportFailure(*held_pass, "ERROR - Delete fail:", item->error, path);
        } else if (context.options.Verbose) {
          WriteLogLine(context, "DELETE FILE: \"" + path + "\"");
        }
      },
      [] {});
  if (!pass.pool.parallel() || group->items.size() >= kGroupFiles) HandOnGroup(pass);
}

void CleanPhase(Pass& pass, const LevelPlan& plan, Counters& counters) {
  JobContext& context = pass.context;
  // A plain removal asks nothing and, when the job is silent, nothing before it can cancel it:
  // it runs on a worker like a copy. Any other method, or a job that may ask, deletes in turn.
  const bool on_workers = context.options.Silent && PlainRemoval(context.options);
  for (const DestinationFile& file : plan.destination_files) {
    if (context.state.Canceled) break;
    Yield(pass);
    if (context.state.Canceled) break;
    if (file.ignored) {
      if (context.options.Verbose) Log(pass, "Ignored extra file \"" + file.name + "\"");
      continue;
    }
    if (!file.extra) continue;
    if (on_workers) {
      ++counters.deleted;
      QueueDeletion(pass, plan, file.name);
      if (pass.release.size() > kMaxQueued) ReleaseHalf(pass);
      pass.release.ReleaseReady();
      continue;
    }
    // A deletion cannot be undone and writes its lines as it happens: what the walk queued
    // before it goes first.
    Drain(pass);
    if (context.state.Canceled) break;
    ++counters.deleted;
    const std::string path = plan.destination.path + file.name;
    const OsError error =
        DeleteByMethod(context, EntryRef{*plan.destination.dir, plan.destination.path, file.name});
    if (error.failed()) {
      ReportFailure(pass, "ERROR - Delete fail:", error, path);
    } else if (context.options.Verbose) {
      WriteLogLine(context, "DELETE FILE: \"" + path + "\"");
    }
  }
  HandOnGroup(pass);
}

void SyncLevel(Pass& pass, const LevelPlan& plan, Counters& counters);

/// Opens the destination subdirectory `name`, making it when it is missing (`*created`).
/// `examined` is the level a worker already opened, if any. Returns a level without a
/// directory when it must be skipped (the lines are written).
Level EnsureDestinationSubdirectory(Pass& pass, const Level& destination, const std::string& name,
                                    const FileStatus& source_status, const Level* examined,
                                    bool* created) {
  JobContext& context = pass.context;
  const std::string path = destination.path + name;
  *created = false;
  FileStatus existing;
  OsError error = destination.dir->Stat(name, &existing);
  if (!error.failed()) return examined ? *examined : OpenChildLevel(destination, name);
  const bool verbose = context.options.Verbose;
  const Level skipped{nullptr, path, {}};
  if (error.number != ENOENT) {
    // Only asked when not Silent, and then nothing is queued: the question comes in its turn.
    if (!context.options.Silent) {
      context.ui.Beep();
      if (AskAfterFailure(pass, error.text, kIconCritical | kOkCancel) == kResultCancel) {
        context.state.Canceled = true;
        ReportStatus(context, "JOB CANCELED");
      }
    }
    JobContext* held = &context;
    const std::string line =
        "ERROR - Create subdirectory fail: " + platform::NumberAndText(error) + "  '" + path + "'";
    pass.release.Add([held, line] {
      held->state.Failed = true;
      WriteLogLine(*held, line);
    });
    if (verbose) Log(pass, "MISSING: Skipped destination directory " + path);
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
    Error(pass, message);
    Log(pass, message);
    if (verbose) Log(pass, "MISSING: Skipped destination directory " + path);
    return skipped;
  }
  *created = true;
  if (verbose) Log(pass, "CREATE DIRECTORY: " + path);
  return child;
}

/// Hands the examination of subdirectory `name` of `plan` to a worker.
std::shared_ptr<PlanTask> ExamineAhead(Pass& pass, const LevelPlan& plan, const std::string& name) {
  auto task = std::make_shared<PlanTask>();
  const PlanRules* rules = &pass.rules;
  Completion* completion = &pass.completion;
  pass.pool.SubmitUrgent(
      [task, rules, completion, source = plan.source, destination = plan.destination, name] {
        ExamineChildLevel(*rules, source, destination, name, &task->plan);
        completion->Finish(task->done);
      });
  return task;
}

void SyncSubdirectories(Pass& pass, const LevelPlan& plan, Counters& counters) {
  JobContext& context = pass.context;
  const std::vector<SourceSubdirectory>& subdirectories = plan.subdirectories;
  const auto descended = [&pass](const SourceSubdirectory& subdirectory) {
    // The destination itself, reached under another name: descending would copy it into itself.
    return subdirectory.examined && !subdirectory.status.SameEntryAs(pass.destination_root);
  };
  // The workers examine a few subdirectories ahead of the walk (none without workers).
  std::vector<std::shared_ptr<PlanTask>> ahead(subdirectories.size());
  const std::size_t window =
      pass.pool.parallel() ? 2 * static_cast<std::size_t>(pass.pool.workers()) : 0;
  std::size_t next = 0;
  for (std::size_t i = 0; i < subdirectories.size(); ++i) {
    if (context.state.Canceled) break;
    for (; window > 0 && next < subdirectories.size() && next <= i + window; ++next) {
      if (descended(subdirectories[next])) {
        ahead[next] = ExamineAhead(pass, plan, subdirectories[next].name);
      }
    }
    Yield(pass);
    if (context.state.Canceled) break;
    const SourceSubdirectory& subdirectory = subdirectories[i];
    if (!descended(subdirectory)) continue;
    const std::shared_ptr<PlanTask> task = std::move(ahead[i]);
    if (task) {
      HandOnGroup(pass);
      pass.completion.Wait(task->done);
    }
    // A question may come; without Silent nothing is left queued before it.
    if (!context.options.Silent) {
      Drain(pass);
      if (context.state.Canceled) break;
    }
    bool created = false;
    const Level* examined =
        task && !task->plan.destination_absent ? &task->plan.destination : nullptr;
    const Level destination_child = EnsureDestinationSubdirectory(
        pass, plan.destination, subdirectory.name, subdirectory.status, examined, &created);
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
    LevelPlan fresh;
    LevelPlan* child = task ? &task->plan : &fresh;
    if (!task || task->plan.out_of_descriptors || created != task->plan.destination_absent) {
      // Not examined ahead, or the destination changed since: examine it now.
      fresh.source = task && !task->plan.out_of_descriptors
                         ? task->plan.source
                         : OpenChildLevel(plan.source, subdirectory.name);
      fresh.destination = destination_child;
      ExamineLevel(pass.rules, &fresh);
      child = &fresh;
    } else if (created) {
      child->destination = destination_child;
    }
    Counters sub;
    SyncLevel(pass, *child, sub);
    if (context.state.Canceled || sub.copied < 0 || sub.deleted < 0) {
      counters.Fail();
      return;
    }
    counters.copied += sub.copied;
    counters.deleted += sub.deleted;
  }
  if (context.state.Canceled) {
    counters.Fail();
    return;
  }
  if (pass.clean && plan.has_extra_directory) {
    Drain(pass);
    if (context.state.Canceled) {
      counters.Fail();
      return;
    }
    RemoveListedExtraDirectories(context, *plan.source.dir, *plan.destination.dir,
                                 plan.destination.path, plan.destination_entries, counters.deleted,
                                 pass.source_lineage);
  }
}

void SyncLevel(Pass& pass, const LevelPlan& plan, Counters& counters) {
  JobContext& context = pass.context;
  counters = Counters{};
  bool bad = false;
  if (plan.destination_error.failed()) {
    Error(pass, "ERROR - Not a valid destination directory: '" + plan.destination.path + "'" +
                    UnusualReason(plan.destination_error));
    bad = true;
  }
  for (const std::string& name : plan.working_names) plan.destination.dir->RemoveFile(name);
  if (plan.source_error.failed()) {
    Error(pass, "ERROR - Not a valid source directory: '" + plan.source.path + "'" +
                    UnusualReason(plan.source_error));
    bad = true;
  }
  CopyPhase(pass, plan, bad, counters);
  if (pass.clean && !bad && !context.state.Canceled) CleanPhase(pass, plan, counters);
  if (bad || context.state.Canceled) {
    counters.Fail();
    return;
  }
  if (context.options.SubDirs) SyncSubdirectories(pass, plan, counters);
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
  Pass pass(context, copy_older, clean, BuildIgnoreList(ignore_extensions));
  Yield(pass);
  LevelPlan root;
  root.source = OpenLevel(source);
  root.destination = OpenLevel(destination);
  pass.source_lineage = Lineage(*root.source.dir);
  root.destination.dir->StatSelf(&pass.destination_root);
  ExamineLevel(pass.rules, &root);
  Counters counters;
  SyncLevel(pass, root, counters);
  Drain(pass);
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
