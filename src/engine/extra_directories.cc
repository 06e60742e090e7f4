/*
 * Removes destination subdirectories that have no same-named source entry, deleting each whole
 * tree. RemoveExtraDirectories lists one level and hands the listing to
 * RemoveListedExtraDirectories, which filters out hidden names, source matches and `keep` entries,
 * then calls DelTree. DelTree works depth first: it grants itself owner access, removes each
 * subtree, deletes the files through DeleteFilesInDir, then removes the now-empty directory.
 * `keep` entries are matched by SameEntryAs on a fresh Stat, not by name.
 */
#include "engine/extra_directories.h"

#include <cerrno>
#include <vector>

#include "engine/file_support.h"
#include "engine/reporting.h"
#include "platform/path_text.h"

namespace quillmere::engine {
namespace {

using platform::DirEntry;
using platform::EntryKind;

/// The names of the real (not linked), non-hidden subdirectories of a listing.
std::vector<std::string> SubdirectoryNames(const platform::Directory& dir,
                                           const std::vector<DirEntry>& entries) {
  std::vector<std::string> names;
  for (const DirEntry& entry : entries) {
    if (!IsHiddenName(entry.name) && dir.KindOf(entry) == EntryKind::kDirectory) {
      names.push_back(entry.name);
    }
  }
  return names;
}

/// True when entry `name` of `dir` is one of `keep`.
bool IsKept(const platform::Directory& dir, const std::string& name,
            const std::vector<platform::FileStatus>& keep) {
  // With no `keep` entries the Stat is skipped entirely, so the common case costs no filesystem
  // call.
  if (keep.empty()) return false;
  platform::FileStatus status;
  // An entry that cannot be stat'ed counts as not kept.
  if (dir.Stat(name, &status).failed()) return false;
  for (const platform::FileStatus& kept : keep) {
    if (status.SameEntryAs(kept)) return true;
  }
  return false;
}

std::string DelTreeError(const std::string& path, const platform::OsError& error) {
  return "DELTREE ERROR - (" + platform::WithTrailingSeparator(path) + ")" +
         platform::NumberAndText(error);
}

}  // namespace

void RemoveExtraDirectories(JobContext& context, const platform::Directory& source,
                            const platform::Directory& destination,
                            const std::string& destination_path, std::int32_t& deleted,
                            const std::vector<platform::FileStatus>& keep) {
  std::vector<DirEntry> entries;
  if (destination.List(&entries).failed()) {
    ReportError(context,
                "ERROR - Not a valid destination (sub)directory: '" + destination_path + "'");
    return;
  }
  RemoveListedExtraDirectories(context, source, destination, destination_path, entries, deleted,
                               keep);
}

void RemoveListedExtraDirectories(JobContext& context, const platform::Directory& source,
                                  const platform::Directory& destination,
                                  const std::string& destination_path,
                                  const std::vector<platform::DirEntry>& entries,
                                  std::int32_t& deleted,
                                  const std::vector<platform::FileStatus>& keep) {
  const std::vector<std::string> names = SubdirectoryNames(destination, entries);
  // Walks the names in reverse, so the last listed subdirectory is tried first.
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    platform::FileStatus status;
    // Any entry of that name in the source protects the directory; so does a failed check.
    if (source.Stat(*name, &status).number != ENOENT) continue;
    // A kept directory is skipped quietly here. Inside DelTree, a kept one instead becomes an
    // error.
    if (IsKept(destination, *name, keep)) continue;
    const std::string message =
        DelTree(context, EntryRef{destination, destination_path, *name}, keep);
    if (message.empty()) {
      WriteLogLine(context, "DELETE DIRECTORY: '" + destination_path + *name + "'");
    } else {
      ReportError(context, message);
    }
    // Counts attempts, not successes: two extra directories with one failing DelTree still add 2.
    ++deleted;
  }
}

std::string DelTree(JobContext& context, const EntryRef& entry,
                    const std::vector<platform::FileStatus>& keep) {
  const std::string path = entry.Path();
  // The EBUSY message climbs up through every recursive caller, so no ancestor of a kept directory
  // is removed.
  if (IsKept(entry.dir, entry.name, keep))
    return DelTreeError(path, platform::ErrorFromErrno(EBUSY));
  // Files cannot be removed from a directory without write access to it.
  entry.dir.AddModeBits(entry.name, 0700);
  platform::Directory tree;
  platform::OsError error = entry.dir.OpenChild(entry.name, &tree);
  std::vector<DirEntry> entries;
  // The listing is tried only after the open succeeded; either failure yields one message naming
  // `path`.
  if (!error.failed()) error = tree.List(&entries);
  if (error.failed()) return DelTreeError(path, error);
  const std::string tree_path = platform::WithTrailingSeparator(path);
  for (const std::string& name : SubdirectoryNames(tree, entries)) {
    const std::string message = DelTree(context, EntryRef{tree, tree_path, name}, keep);
    // The first failing subtree stops the walk, leaving its siblings, this level's files and this
    // directory in place.
    if (!message.empty()) return message;
  }
  // File-deletion failures are reported inside and not returned; any file left makes the removal
  // below fail, which does produce a message.
  DeleteFilesInDir(context, tree, tree_path);
  error = entry.dir.RemoveChildDirectory(entry.name);
  // An empty string is the success signal the callers test for.
  return error.failed() ? DelTreeError(path, error) : std::string();
}

void DeleteFilesInDir(JobContext& context, const platform::Directory& directory,
                      const std::string& directory_path) {
  std::vector<DirEntry> entries;
  if (const platform::OsError error = directory.List(&entries); error.failed()) {
    ReportError(context, "DELETEFILESINDIR ERROR - ()" + platform::NumberAndText(error));
    return;
  }
  for (const DirEntry& entry : entries) {
    // Subdirectories are skipped because DelTree has already removed them before it calls this.
    if (directory.KindOf(entry) == EntryKind::kDirectory) continue;
    DeleteByMethod(context, EntryRef{directory, directory_path, entry.name});
  }
}

}  // namespace quillmere::engine
