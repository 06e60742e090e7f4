#pragma once

#include <cstdint>
#include <string>

#include "engine/delete_methods.h"
#include "engine/job_context.h"

namespace quillmere::engine {

/// Removes the subdirectories of one destination level that have no entry of the same name in
/// the source, last listed first, each with DelTree; adds one to `deleted` for each one tried.
/// Hidden subdirectories are never removed. Paths end in a separator.
void RemoveExtraDirectories(JobContext& context, const platform::Directory& source,
                            const platform::Directory& destination,
                            const std::string& destination_path, std::int32_t& deleted);

/// Removes the directory tree `entry` (every file through DeleteByMethod). Returns the empty
/// text on success, else the failure message. Links inside are removed, never followed.
std::string DelTree(JobContext& context, const EntryRef& entry);

/// Deletes every file (hidden and special ones included, no directories) of `directory` with
/// DeleteByMethod.
void DeleteFilesInDir(JobContext& context, const platform::Directory& directory,
                      const std::string& directory_path);

}  // namespace quillmere::engine
