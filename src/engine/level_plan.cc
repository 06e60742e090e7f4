#include "engine/level_plan.h"

#include <cerrno>

#include "engine/file_support.h"
#include "engine/ignore_list.h"
#include "platform/path_text.h"
#include "platform/working_name.h"

namespace quillmere::engine {
namespace {

using platform::Directory;
using platform::DirEntry;
using platform::EntryKind;

bool OutOfDescriptors(const platform::OsError& error) {
  return error.number == EMFILE || error.number == ENFILE;
}

/// The files a level's copy and clean phases work on: regular files and links, hidden ones only
/// when asked. Special files are never opened or removed; the program's own working files are
/// never taken for the user's.
std::vector<std::string> FileNames(const PlanRules& rules, const Directory& dir,
                                   const std::vector<DirEntry>& entries) {
  std::vector<std::string> names;
  for (const DirEntry& entry : entries) {
    if (platform::IsWorkingName(entry.name)) continue;
    if (IsHiddenName(entry.name) && !rules.include_hidden) continue;
    const EntryKind kind = dir.KindOf(entry);
    if (kind == EntryKind::kFile || kind == EntryKind::kSymlink) names.push_back(entry.name);
  }
  return names;
}

void ListSide(const Level& level, std::vector<DirEntry>* entries, platform::OsError* error) {
  *error = level.open_error;
  if (level.dir->valid()) *error = level.dir->List(entries);
}

}  // namespace

Level OpenLevel(const std::string& path) {
  auto dir = std::make_shared<Directory>();
  platform::OsError error = Directory::Open(path, dir.get());
  return Level{std::move(dir), platform::WithTrailingSeparator(path), std::move(error)};
}

Level OpenChildLevel(const Level& parent, const std::string& name) {
  auto dir = std::make_shared<Directory>();
  platform::OsError error = parent.dir->OpenChild(name, dir.get());
  return Level{std::move(dir), parent.path + name + platform::kPathSeparator, std::move(error)};
}

void ExamineLevel(const PlanRules& rules, LevelPlan* plan) {
  const Directory& source = *plan->source.dir;
  const Directory& destination = *plan->destination.dir;
  if (!plan->destination_absent) {
    ListSide(plan->destination, &plan->destination_entries, &plan->destination_error);
  }
  std::vector<DirEntry> source_entries;
  ListSide(plan->source, &source_entries, &plan->source_error);
  plan->out_of_descriptors =
      OutOfDescriptors(plan->destination_error) || OutOfDescriptors(plan->source_error);
  for (const DirEntry& entry : plan->destination_entries) {
    if (platform::IsWorkingName(entry.name)) plan->working_names.push_back(entry.name);
  }
  if (plan->destination_error.failed() || plan->source_error.failed()) return;

  for (const std::string& name : FileNames(rules, source, source_entries)) {
    FileToCompare& file = plan->files.emplace_back();
    file.name = name;
    file.ignored = IsIgnored(rules.ignore_list, name);
    if (file.ignored) continue;
    file.source_error = source.Stat(name, &file.source);
    if (destination.valid()) destination.Stat(name, &file.target);
  }
  if (rules.clean) {
    for (const std::string& name : FileNames(rules, destination, plan->destination_entries)) {
      DestinationFile& file = plan->destination_files.emplace_back();
      file.name = name;
      file.ignored = IsIgnored(rules.ignore_list, name);
      platform::FileStatus status;
      // Any entry of that name in the source protects the file; so does a failed check.
      if (!file.ignored) file.extra = source.Stat(name, &status).number == ENOENT;
    }
  }
  if (!rules.subdirectories) return;
  const std::string& source_path = plan->source.path;
  const std::string& destination_path = plan->destination.path;
  // The destination inside the source: descending would copy the destination into itself.
  const bool destination_inside =
      source_path.size() < destination_path.size() && destination_path.starts_with(source_path);
  if (!destination_inside) {
    for (const DirEntry& entry : source_entries) {
      if (IsHiddenName(entry.name) && !rules.include_hidden) continue;
      if (source.KindOf(entry) != EntryKind::kDirectory) continue;
      SourceSubdirectory& subdirectory = plan->subdirectories.emplace_back();
      subdirectory.name = entry.name;
      subdirectory.examined = !source.Stat(entry.name, &subdirectory.status).failed();
    }
  }
  if (rules.clean) {
    for (const DirEntry& entry : plan->destination_entries) {
      if (IsHiddenName(entry.name) || destination.KindOf(entry) != EntryKind::kDirectory) continue;
      platform::FileStatus status;
      if (source.Stat(entry.name, &status).number == ENOENT) {
        plan->has_extra_directory = true;
        break;
      }
    }
  }
}

void ExamineChildLevel(const PlanRules& rules, const Level& source, const Level& destination,
                       const std::string& name, LevelPlan* plan) {
  plan->source = OpenChildLevel(source, name);
  plan->destination = OpenChildLevel(destination, name);
  plan->destination_absent = plan->destination.open_error.number == ENOENT;
  if (OutOfDescriptors(plan->source.open_error) || OutOfDescriptors(plan->destination.open_error)) {
    plan->out_of_descriptors = true;
    return;
  }
  ExamineLevel(rules, plan);
}

}  // namespace quillmere::engine
