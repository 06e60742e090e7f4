#include "engine/level_plan.h"

#include <algorithm>
#include <cerrno>
#include <string_view>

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
std::vector<const std::string*> FileNames(const PlanRules& rules, const Directory& dir,
                                          const std::vector<DirEntry>& entries) {
  std::vector<const std::string*> names;
  for (const DirEntry& entry : entries) {
    if (platform::IsWorkingName(entry.name)) continue;
    if (IsHiddenName(entry.name) && !rules.include_hidden) continue;
    const EntryKind kind = dir.KindOf(entry);
    if (kind == EntryKind::kFile || kind == EntryKind::kSymlink) names.push_back(&entry.name);
  }
  return names;
}

/// The names of a listing, sorted, for asking whether a name was listed without a status call.
/// Views into `entries`, which must outlive them.
std::vector<std::string_view> SortedNames(const std::vector<DirEntry>& entries) {
  std::vector<std::string_view> names;
  names.reserve(entries.size());
  for (const DirEntry& entry : entries) names.emplace_back(entry.name);
  std::sort(names.begin(), names.end());
  return names;
}

bool Listed(const std::vector<std::string_view>& names, std::string_view name) {
  return std::binary_search(names.begin(), names.end(), name);
}

/// True when the source has no entry `name`: a name its listing holds is protected at once;
/// any other is asked about, so an entry made since the listing, or a failed check, protects it
/// too.
bool MissingFromSource(const Directory& source, const std::vector<std::string_view>& listed,
                       const std::string& name) {
  if (Listed(listed, name)) return false;
  platform::FileStatus status;
  return source.Stat(name, &status).number == ENOENT;
}

void ListSide(const Level& level, std::vector<DirEntry>* entries, platform::OsError* error) {
  *error = level.open_error;
  if (level.dir->valid()) *error = level.dir->List(entries);
}

/// ExamineLevel, keeping the destination's listing.
void ExamineListings(const PlanRules& rules, LevelPlan* plan) {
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

  // A name the destination's listing does not hold has no file there to compare with: its
  // status is not asked for (a first copy then costs one status call per file, not two).
  const std::vector<std::string_view> destination_names = SortedNames(plan->destination_entries);
  const std::vector<const std::string*> file_names = FileNames(rules, source, source_entries);
  plan->files.reserve(file_names.size());
  for (const std::string* listed : file_names) {
    const std::string& name = *listed;
    FileToCompare& file = plan->files.emplace_back();
    file.name = name;
    file.ignored = IsIgnored(rules.ignore_list, name);
    if (file.ignored) continue;
    file.source_errno = source.Stat(name, &file.source).number;
    platform::FileStatus target;
    if (destination.valid() && Listed(destination_names, name)) {
      destination.Stat(name, &target);
      file.target_kind = target.kind;
      file.target_modified_seconds = target.modified_seconds;
    }
  }
  const std::vector<std::string_view> source_names =
      rules.clean ? SortedNames(source_entries) : std::vector<std::string_view>();
  if (rules.clean) {
    for (const std::string* listed : FileNames(rules, destination, plan->destination_entries)) {
      const std::string& name = *listed;
      DestinationFile& file = plan->destination_files.emplace_back();
      file.name = name;
      file.ignored = IsIgnored(rules.ignore_list, name);
      if (!file.ignored) file.extra = MissingFromSource(source, source_names, name);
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
      if (MissingFromSource(source, source_names, entry.name)) {
        plan->has_extra_directory = true;
        break;
      }
    }
  }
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
  ExamineListings(rules, plan);
  if (!plan->has_extra_directory) std::vector<DirEntry>().swap(plan->destination_entries);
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
