/*
 * Gathers finished working copies into batches and gives each copy its real name only after its
 * file system has been flushed. Add records a copy and counts its bytes and directory switches;
 * Full reports when a limit is reached. HandOn first collects the failures of the previous task,
 * then flushes and renames the batch on an async task. Commit does the last batch on the calling
 * thread. At most one batch is in flight, because HandOn, Commit and the destructor each wait for
 * the previous one.
 */
#include "engine/copy_batch.h"

#include <map>

namespace quillmere::engine {
namespace {

// Large enough that the flush costs little per file, small enough that an interruption loses
// little finished work and that the open directories of a batch stay few.
constexpr std::size_t kMaxFiles = 8000;
// 256 MiB.
constexpr std::int64_t kMaxBytes = std::int64_t{256} << 20;
constexpr int kMaxDirectories = 256;

void Append(std::vector<CopyBatch::Failure>& to, std::vector<CopyBatch::Failure> from) {
  for (CopyBatch::Failure& failure : from) to.push_back(std::move(failure));
}

}  // namespace

CopyBatch::~CopyBatch() { WaitForFlight(); }

void CopyBatch::Add(std::shared_ptr<const platform::Directory> dir, std::uint64_t device,
                    platform::WorkingCopy copy, std::string name, std::string path,
                    bool restore_time, std::int64_t size) {
  // Counts a directory each time it differs from the previous copy's, so a directory seen again
  // after another counts twice.
  if (pending_.empty() || pending_.back().dir != dir) ++directories_;
  bytes_ += size;
  pending_.push_back(Pending{std::move(dir), device, std::move(copy), std::move(name),
                             std::move(path), restore_time});
}

bool CopyBatch::Full() const {
  return pending_.size() >= kMaxFiles || bytes_ >= kMaxBytes || directories_ >= kMaxDirectories;
}

std::vector<CopyBatch::Failure> CopyBatch::HandOn() {
  std::vector<Failure> failures = WaitForFlight();
  // pending_ is moved into the task; clear() then leaves the moved-from vector in a known empty
  // state.
  in_flight_ = std::async(std::launch::async, &CopyBatch::Flush, std::move(pending_));
  pending_.clear();
  bytes_ = 0;
  directories_ = 0;
  return failures;
}

std::vector<CopyBatch::Failure> CopyBatch::Commit() {
  std::vector<Failure> failures = WaitForFlight();
  // Failures of the earlier batch come first, keeping failures in the order the copies were added.
  Append(failures, Flush(std::move(pending_)));
  pending_.clear();
  bytes_ = 0;
  directories_ = 0;
  return failures;
}

std::vector<CopyBatch::Failure> CopyBatch::WaitForFlight() {
  if (!in_flight_.valid()) return {};
  return in_flight_.get();
}

std::vector<CopyBatch::Failure> CopyBatch::Flush(std::vector<Pending> batch) {
  // One flush per file system: syncfs writes everything of it, whichever directory asks.
  std::map<std::uint64_t, platform::OsError> flushed;
  for (const Pending& p : batch) {
    // One flush result is kept per device; a failed flush fails every copy on that device without
    // a rename.
    if (!flushed.contains(p.device)) flushed[p.device] = p.dir->SyncFileSystem();
  }
  std::vector<Failure> failures;
  for (const Pending& p : batch) {
    platform::OsError error = flushed[p.device];
    if (!error.failed()) error = p.dir->Rename(p.copy.working_name, p.name);
    if (error.failed()) {
      // Removing the working file leaves the old file under the real name untouched.
      p.dir->RemoveFile(p.copy.working_name);
      failures.push_back(Failure{p.path, error});
    } else if (p.restore_time) {
      p.dir->SetTimes(p.name, p.copy.times);
    }
  }
  return failures;
}

}  // namespace quillmere::engine
