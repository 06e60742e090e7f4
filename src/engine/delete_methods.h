#pragma once

#include <cstdint>
#include <string>

#include "engine/job_context.h"
#include "platform/directory.h"
#include "platform/os_error.h"

namespace quillmere::engine {

/// One entry of an open directory; `dir_path` (with a trailing separator) is for the lines.
struct EntryRef {
  const platform::Directory& dir;
  std::string dir_path;
  std::string name;

  std::string Path() const { return dir_path + name; }
};

/// What an overwrite method did.
struct OverwriteResult {
  bool pass_ok = true;          ///< the (last) overwrite pass succeeded
  std::string not_overwritten;  ///< why the data was left alone (empty when it was overwritten)
  platform::OsError removal;    ///< why the file is still there, when its removal failed
};

/// Deletes one file with the job's clean method and reports the method's line. Fails with the
/// reason the file is still there (a refused removal, trash move or move to a working name); a
/// failed overwrite pass is no failure, it reports itself.
platform::OsError DeleteByMethod(JobContext& context, EntryRef entry);

/// True when the job's clean method is a plain removal: it touches nothing but the one entry
/// and asks nothing, so it may run on a worker while its line waits for its turn.
bool PlainRemoval(const JobOptions& options);

/// Reports the line DeleteByMethod writes for the file `path`: the method, and why its data was
/// left alone when `not_overwritten` says so.
void ReportDeletion(JobContext& context, const std::string& path,
                    const std::string& not_overwritten = {});

/// Moves the file to the trash. Fails (the file stays) for a directory or when the trash
/// cannot take it.
platform::OsError RecycleFile(const EntryRef& entry);

/// Overwrites the file `passes` times (clamped to 1..99) with random patterns, then removes it
/// when `delete_after` is set. A file to be removed is overwritten under a hidden working name
/// (platform::NewWorkingName); when it cannot be moved there it is left untouched.
OverwriteResult ShredFile(JobContext& context, const EntryRef& entry, int passes,
                          bool delete_after);

/// Overwrites the file once with bytes 0x41, then removes it when `delete_after` is set
/// (under a working name, as ShredFile does).
OverwriteResult SecureOverwriteFile(JobContext& context, const EntryRef& entry, bool delete_after);

/// Overwrites the file with the eight wipe patterns, then (with `delete_after`) renames it ten
/// times to random capital letters, empties and removes it. `name` follows the renames. With
/// `delete_after` the overwrite happens under a working name, as in ShredFile.
OverwriteResult SecureDodDelete(JobContext& context, const platform::Directory& dir,
                                std::string& name, bool delete_after);

/// Writes `block` repeatedly over the first `length` bytes of `fd`, yielding before each block,
/// then flushes the pass to the device. Reports and returns false when a write fails.
bool OverwriteFile(JobContext& context, const platform::FileDescriptor& fd, std::int64_t length,
                   const std::string& block);

/// 65,536 bytes: `pattern` repeated to a 256-byte unit, the unit repeated 256 times.
std::string BuildFillBlock(const std::string& pattern);

/// The size of a fill block.
inline constexpr std::size_t kFillBlockSize = 65536;

}  // namespace quillmere::engine
