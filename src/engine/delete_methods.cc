#include "engine/delete_methods.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/reporting.h"
#include "engine/yield_point.h"
#include "platform/trash.h"
#include "platform/working_name.h"

namespace quillmere::engine {
namespace {

/// Why the data of a file must be left alone, or empty when it may be overwritten: a file with
/// other hard links shares its blocks with names outside the job, and a link or special file
/// has no data of its own to overwrite.
std::string ReasonNotToOverwrite(const platform::FileStatus& status) {
  if (status.kind != platform::EntryKind::kFile) return "not a regular file";
  if (status.links > 1) return "it has other hard links";
  return {};
}

/// Opens the file for an in-place overwrite, or says why its data must be left alone.
platform::FileDescriptor OpenForOverwrite(const platform::Directory& dir, const std::string& name,
                                          std::int64_t* length, std::string* not_overwritten) {
  platform::FileStatus status;
  if (dir.Stat(name, &status).failed()) return {};
  *not_overwritten = ReasonNotToOverwrite(status);
  if (!not_overwritten->empty()) return {};
  // A read-only file is made writable first, as "reset to normal" does.
  dir.AddModeBits(name, 0200);
  platform::FileDescriptor fd;
  dir.OpenFileForOverwrite(name, &fd);
  *length = status.size;
  return fd;
}

/// The name an overwrite that ends in a removal works on. A file whose data will be overwritten
/// first moves to a new hidden working name in its directory: a job killed halfway then leaves
/// the garbage under a name the next run removes, never under the user's name with a fresh
/// time. A file whose data is left alone keeps its name, as it is only unlinked. Empty when the
/// file could not be moved; `result->removal` then holds the error and the file stays as it was.
std::string MoveAsideForRemoval(const platform::Directory& dir, const std::string& name,
                                OverwriteResult* result) {
  platform::FileStatus status;
  result->removal = dir.Stat(name, &status);
  if (result->removal.failed()) return {};
  if (!ReasonNotToOverwrite(status).empty()) return name;
  const std::string working = platform::NewWorkingName();
  result->removal = dir.Rename(name, working);
  return result->removal.failed() ? std::string() : working;
}

std::string RandomPattern(RandomSource& random) {
  std::string pattern(static_cast<std::size_t>(random.Below(250, 6)), '\0');
  for (char& byte : pattern) byte = static_cast<char>(random.Below(256));
  return pattern;
}

std::string MethodLine(const JobOptions& o) {
  if (o.CleanDod) return "(Secure DOD Delete) ";
  if (o.CleanShred) return "(Secure Shred-" + std::to_string(o.ShredPasses) + " Delete) ";
  if (o.CleanOverwrite) return "(Secure Overwrite Delete) ";
  if (o.CleanRecycle) return "(Recycle) ";
  return "(Delete) ";
}

}  // namespace

std::string BuildFillBlock(const std::string& pattern) {
  std::string unit;
  while (unit.size() < 256) unit += pattern;
  unit.resize(256);
  std::string block;
  block.reserve(kFillBlockSize);
  for (int i = 0; i < 256; ++i) block += unit;
  return block;
}

bool OverwriteFile(JobContext& context, const platform::FileDescriptor& fd, std::int64_t length,
                   const std::string& block) {
  const auto fail = [&context](const platform::OsError& error) {
    ReportError(context,
                "ERROR: OverwriteFile (" + std::to_string(error.number) + ") " + error.text);
    return false;
  };
  const std::int64_t block_size = static_cast<std::int64_t>(block.size());
  // A stop request is noticed here too, but the file in hand is overwritten to its end: a
  // secure delete is never left half done.
  for (std::int64_t offset = 0; offset < length; offset += block_size) {
    YieldToUser(context);
    const auto count = static_cast<std::size_t>(std::min(block_size, length - offset));
    const platform::OsError error =
        platform::WriteAllAt(fd.get(), std::string_view(block).substr(0, count), offset);
    if (error.failed()) return fail(error);
  }
  // Each pass must reach the device before the next, or the page cache keeps only the last.
  if (length > 0) {
    if (const platform::OsError error = platform::FlushData(fd.get()); error.failed()) {
      return fail(error);
    }
  }
  return true;
}

platform::OsError RecycleFile(const EntryRef& entry) {
  return platform::MoveToTrash(entry.dir, entry.dir_path, entry.name);
}

OverwriteResult ShredFile(JobContext& context, const EntryRef& entry, int passes,
                          bool delete_after) {
  OverwriteResult result;
  const std::string target =
      delete_after ? MoveAsideForRemoval(entry.dir, entry.name, &result) : entry.name;
  if (target.empty()) {
    result.pass_ok = false;
    return result;
  }
  passes = std::clamp(passes, 1, 99);
  std::int64_t length = 0;
  for (int pass = 0; pass < passes; ++pass) {
    platform::FileDescriptor fd =
        OpenForOverwrite(entry.dir, target, &length, &result.not_overwritten);
    if (!fd.valid()) {
      result.pass_ok = false;
      break;
    }
    result.pass_ok =
        OverwriteFile(context, fd, length, BuildFillBlock(RandomPattern(context.random)));
  }
  if (delete_after) result.removal = entry.dir.RemoveFile(target);
  return result;
}

OverwriteResult SecureOverwriteFile(JobContext& context, const EntryRef& entry, bool delete_after) {
  OverwriteResult result;
  const std::string target =
      delete_after ? MoveAsideForRemoval(entry.dir, entry.name, &result) : entry.name;
  if (target.empty()) {
    result.pass_ok = false;
    return result;
  }
  std::int64_t length = 0;
  platform::FileDescriptor fd =
      OpenForOverwrite(entry.dir, target, &length, &result.not_overwritten);
  result.pass_ok =
      fd.valid() && OverwriteFile(context, fd, length, BuildFillBlock(std::string(1, 'A')));
  fd.Close();
  if (delete_after) result.removal = entry.dir.RemoveFile(target);
  return result;
}

OverwriteResult SecureDodDelete(JobContext& context, const platform::Directory& dir,
                                std::string& name, bool delete_after) {
  OverwriteResult result;
  // `current` is the file's name on disk; `name` is the one reported, which changes only with
  // the random renames.
  std::string current = delete_after ? MoveAsideForRemoval(dir, name, &result) : name;
  if (current.empty()) {
    result.pass_ok = false;
    return result;
  }
  std::int64_t length = 0;
  platform::FileDescriptor fd = OpenForOverwrite(dir, current, &length, &result.not_overwritten);
  if (fd.valid()) {
    static const unsigned char kPatterns[7][3] = {
        {0x55, 0x55, 0x55}, {0xAA, 0xAA, 0xAA}, {0x92, 0x49, 0x24}, {0x49, 0x24, 0x92},
        {0x24, 0x92, 0x49}, {0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0x00}};
    for (int pass = 0; pass < 8 && result.pass_ok; ++pass) {
      context.random.Reseed();
      std::string pattern(3, static_cast<char>(context.random.Below(256)));
      if (pass > 0) pattern.assign(reinterpret_cast<const char*>(kPatterns[pass - 1]), 3);
      result.pass_ok = OverwriteFile(context, fd, length, BuildFillBlock(pattern));
    }
    fd.Close();
  }
  if (!delete_after) return result;
  for (int attempt = 0; attempt < 10; ++attempt) {
    std::string candidate(name.size(), 'A');
    for (char& c : candidate) c = static_cast<char>(65 + std::lround(25 * context.random.Next()));
    platform::FileStatus existing;
    if (!dir.Stat(candidate, &existing).failed()) continue;
    if (!dir.Rename(current, candidate).failed()) current = name = candidate;
  }
  if (result.not_overwritten.empty()) dir.Truncate(current);
  result.removal = dir.RemoveFile(current);
  return result;
}

platform::OsError DeleteByMethod(JobContext& context, EntryRef entry) {
  const JobOptions& o = context.options;
  OverwriteResult result;
  if (o.CleanDod) {
    result = SecureDodDelete(context, entry.dir, entry.name, true);
  } else if (o.CleanShred) {
    result = ShredFile(context, entry, o.ShredPasses, true);
  } else if (o.CleanOverwrite) {
    result = SecureOverwriteFile(context, entry, true);
  } else if (o.CleanRecycle) {
    result.removal = RecycleFile(entry);
  } else {
    result.removal = entry.dir.RemoveFile(entry.name);
  }
  ReportDeletion(context, entry.Path(), result.not_overwritten);
  return result.removal;
}

bool PlainRemoval(const JobOptions& options) {
  return !options.CleanDod && !options.CleanShred && !options.CleanOverwrite &&
         !options.CleanRecycle;
}

void ReportDeletion(JobContext& context, const std::string& path,
                    const std::string& not_overwritten) {
  std::string line = MethodLine(context.options) + path;
  if (!not_overwritten.empty()) line += " (not overwritten: " + not_overwritten + ")";
  ReportStatus(context, line);
}

}  // namespace quillmere::engine
