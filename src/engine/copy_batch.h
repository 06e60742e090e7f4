#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/copy_entry.h"
#include "platform/directory.h"
#include "platform/os_error.h"

namespace quillmere::engine {

/// Copies written under working names that have not taken their real names yet. A copy takes
/// its real name only after its data has reached the disk, so a power cut never leaves an empty
/// or partial file under a real name with the source's time (which the time comparison would
/// then trust for ever). The disk is flushed once for a whole batch, not once per file, and a
/// full batch is flushed and renamed on a thread of its own while the next one is copied.
class CopyBatch {
 public:
  /// A copy that could not take its real name, with the reason.
  struct Failure {
    std::string path;
    platform::OsError error;
  };

  CopyBatch() = default;
  CopyBatch(const CopyBatch&) = delete;
  CopyBatch& operator=(const CopyBatch&) = delete;
  /// Waits for a batch still being flushed.
  ~CopyBatch();

  /// Adds a finished working copy in `dir` (which the batch keeps open) that is to become
  /// `name`; `path` is how the lines name it; `device` is the file system it lives on.
  /// `restore_time`: the file system loses the time when the copy is renamed.
  void Add(std::shared_ptr<const platform::Directory> dir, std::uint64_t device,
           platform::WorkingCopy copy, std::string name, std::string path, bool restore_time,
           std::int64_t size);

  /// True when the batch should be handed on before more copies are added.
  bool Full() const;

  /// Starts flushing and renaming the current batch in the background (after the previous one
  /// has finished) and begins a new one. Returns the failures of batches finished so far.
  std::vector<Failure> HandOn();

  /// Flushes and renames everything still pending, and returns the failures not yet returned,
  /// in the order the copies were added. A failed copy's working file is gone and the old file
  /// under its real name is untouched.
  std::vector<Failure> Commit();

 private:
  struct Pending {
    std::shared_ptr<const platform::Directory> dir;
    std::uint64_t device;
    platform::WorkingCopy copy;
    std::string name;
    std::string path;
    bool restore_time;
  };

  static std::vector<Failure> Flush(std::vector<Pending> batch);
  /// The failures of the batch in flight, once it has finished.
  std::vector<Failure> WaitForFlight();

  std::vector<Pending> pending_;
  std::int64_t bytes_ = 0;
  int directories_ = 0;
  std::future<std::vector<Failure>> in_flight_;
};

}  // namespace quillmere::engine
