#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/delete_methods.h"
#include "engine/job_context.h"

namespace quillmere::engine {

/// Removes the subdirectories of one destination level that have no entry of the same name in
/// the source, last listed first, each with DelTree; adds one to `deleted` for each one tried.
/// Hidden subdirectories are never removed, nor a directory that is one of `keep` or holds one
/// of them (the job's source may lie inside its destination). Paths end in a separator.
void RemoveExtraDirectories(JobContext& context, const platform::Directory& source,
                            const platform::Directory& destination,
                            const std::string& destination_path, std::int32_t& deleted,
                            const std::vector<platform::FileStatus>& keep = {});

/// RemoveExtraDirectories over a listing of `destination` already made (`entries`), so the
/// level is not listed again.
void RemoveListedExtraDirectories(JobContext& context, const platform::Directory& source,
                                  const platform::Directory& destination,
                                  const std::string& destination_path,
                                  const std::vector<platform::DirEntry>& entries,
                                  std::int32_t& deleted,
                                  const std::vector<platform::FileStatus>& keep = {});

/// Removes the directory tree `entry` (every file through DeleteByMethod). Returns the empty
/// text on success, else the failure message. Links inside are removed, never followed; a
/// directory that is one of `keep` is never entered, and the tree then cannot be removed.
std::string DelTree(JobContext& context, const EntryRef& entry,
                    const std::vector<platform::FileStatus>& keep = {});

/// Deletes every file (hidden and special ones included, no directories) of `directory` with
/// DeleteByMethod.
void DeleteFilesInDir(JobContext& context, const platform::Directory& directory,
                      const std::string& directory_path);

}  // namespace quillmere::engine
