#pragma once

#include <cstdint>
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
/// then trust for ever). The disk is flushed once for a whole batch, not once per file.
class CopyBatch {
 public:
  /// A copy that could not take its real name, with the reason.
  struct Failure {
    std::string path;
    platform::OsError error;
  };

  /// Adds a finished working copy in `dir` (which the batch keeps open) that is to become
  /// `name`; `path` is how the lines name it; `device` is the file system it lives on.
  /// `restore_time`: the file system loses the time when the copy is renamed.
  void Add(std::shared_ptr<const platform::Directory> dir, std::uint64_t device,
           platform::WorkingCopy copy, std::string name, std::string path, bool restore_time,
           std::int64_t size);

  /// True when the batch should be committed before more copies are added.
  bool Full() const;

  /// Flushes each file system of the batch to the device, then gives every copy its real name.
  /// Returns the copies that failed, in the order they were added; their working files are
  /// gone and the old files under their real names are untouched.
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

  std::vector<Pending> pending_;
  std::int64_t bytes_ = 0;
  int directories_ = 0;
};

}  // namespace quillmere::engine
