#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/directory.h"
#include "platform/os_error.h"

namespace quillmere::engine {

/// One directory level of one side: the open directory, its path (with a separator) and why
/// it could not be opened.
struct Level {
  std::shared_ptr<const platform::Directory> dir;
  std::string path;
  platform::OsError open_error;
};

/// Opens the directory `path` as a level.
Level OpenLevel(const std::string& path);
/// Opens subdirectory `name` of `parent` as a level (never through a link).
Level OpenChildLevel(const Level& parent, const std::string& name);

/// A source file of the copy phase with the status the comparison needs. Kept small: a level
/// holds one for each of its files.
struct FileToCompare {
  std::string name;
  bool ignored = false;
  /// Why the source's status could not be read (an errno value), 0 when it was.
  int source_errno = 0;
  platform::FileStatus source;
  /// The kind of the destination's entry of that name; kMissing when none.
  platform::EntryKind target_kind = platform::EntryKind::kMissing;
  std::int64_t target_modified_seconds = 0;  ///< its modification time, whole seconds
};

/// A destination file of the clean phase.
struct DestinationFile {
  std::string name;
  bool ignored = false;
  bool extra = false;  ///< the source has no entry of that name (a failed check keeps it)
};

/// A source subdirectory the walk may descend into.
struct SourceSubdirectory {
  std::string name;
  platform::FileStatus status;
  bool examined = false;  ///< its status could be read
};

/// What the walk must know about one level, read with one listing of each side and the status
/// calls the comparison needs. Examining changes nothing on disk, so it can be done ahead of
/// the walk on another thread.
struct LevelPlan {
  Level source;
  Level destination;
  /// The destination subdirectory did not exist when the level was examined: the walk makes
  /// it and the level then has an empty destination.
  bool destination_absent = false;
  platform::OsError destination_error;  ///< why the destination could not be listed
  platform::OsError source_error;       ///< why the source could not be listed
  /// The destination's listing, kept only where cleaning looks for extra subdirectories
  /// (has_extra_directory): a large level's names are not held twice.
  std::vector<platform::DirEntry> destination_entries;
  std::vector<std::string> working_names;  ///< leftovers of interrupted work in the destination
  std::vector<FileToCompare> files;
  std::vector<DestinationFile> destination_files;  ///< filled when cleaning
  std::vector<SourceSubdirectory> subdirectories;  ///< filled when descending
  bool has_extra_directory = false;  ///< cleaning will look for extra subdirectories here
  /// The examination ran out of descriptors (it held them ahead of the walk): the walk
  /// examines the level again in its turn.
  bool out_of_descriptors = false;
};

/// The rules an examination follows, the same for the whole pass.
struct PlanRules {
  std::string ignore_list;
  bool include_hidden = false;
  bool clean = false;
  bool subdirectories = false;
};

/// Lists both sides of `plan` (whose levels are set) and reads the statuses of the level's
/// files and subdirectories.
void ExamineLevel(const PlanRules& rules, LevelPlan* plan);

/// Opens subdirectory `name` below `source` and `destination` and examines it. A destination
/// subdirectory that does not exist marks the plan destination_absent.
void ExamineChildLevel(const PlanRules& rules, const Level& source, const Level& destination,
                       const std::string& name, LevelPlan* plan);

}  // namespace quillmere::engine
