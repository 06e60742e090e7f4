#pragma once

#include <cstdint>
#include <string>

#include "engine/job_context.h"

namespace quillmere::engine {

/// One pass that makes `destination` match `source` in one direction: level by level, copy the
/// files that are newer in the source (with `copy_older`: whose time differs), delete the extra
/// files (with `clean`), descend into each source subdirectory (with SubDirs), then remove the
/// extra subdirectories. Returns files copied + entries deleted, or a negative number when the
/// pass failed.
std::int32_t SyncDirectoryPair(JobContext& context, bool copy_older, bool clean,
                               const std::string& source, const std::string& destination,
                               const std::string& ignore_extensions);

/// `directory` as the verbose lines show it: a leading `root` replaced by `label` and a
/// separator ("(SRC)/", "(DST)/"); the full path where it does not begin with `root`.
std::string ShownDirectory(const std::string& directory, const std::string& root,
                           const std::string& label);

}  // namespace quillmere::engine
