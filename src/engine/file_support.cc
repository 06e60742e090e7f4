/*
 * Helpers for directories, whole-file reads and writes, INI lookups, wildcard file listings and
 * temporary files. Most of them wrap a platform call and turn its failure into empty text, false
 * or nothing. CreateDirectoryPath is the only one that reports a failure, through ReportStatus.
 * ListFiles builds on ListFileNames, which uses IsHiddenName to skip hidden names. ReadWholeFile
 * sets the busy pointer around its read and yields to events after it.
 */
#include "engine/file_support.h"

#include <cerrno>
#include <vector>

#include "base/ini_text.h"
#include "engine/reporting.h"
#include "platform/directory.h"
#include "platform/file_system.h"
#include "platform/path_text.h"
#include "platform/process.h"

namespace quillmere::engine {

using platform::kPathSeparator;

std::string CreateDirectoryPath(JobContext& context, const std::string& path) {
  // An empty or one-character path (such as the root alone) needs no work and counts as success.
  if (path.size() < 2) return {};
  const std::string full = platform::WithTrailingSeparator(path);
  // Each level from the root down: examine it, then create it. A level that cannot be examined
  // (a file in the way, no search right) is a failure; a refused creation shows up later.
  for (std::size_t i = full.find(kPathSeparator, 1); i != std::string::npos;
       i = full.find(kPathSeparator, i + 1)) {
    // Searching starts at index 1, so the leading separator of an absolute path is not a level of
    // its own: "/a/b" becomes "/a/b/" and gives the prefixes "/a/" and "/a/b/".
    const std::string prefix = full.substr(0, i + 1);
    platform::FileStatus status;
    const platform::OsError error = platform::GetFileStatus(prefix, &status);
    // ENOENT means only that this level is missing, so it is created below. Any other error, such
    // as ENOTDIR, stops the walk.
    if (error.failed() && error.number != ENOENT) {
      const std::string message =
          "DIRECTORY CREATION FAILURE (" + path + ")  " + platform::NumberAndText(error);
      ReportStatus(context, message);
      return message;
    }
    if (error.number == ENOENT) platform::MakeDirectory(prefix);
  }
  return {};
}

std::string NormaliseDirectory(JobContext& context, const std::string& path, bool create) {
  const std::string directory = path.empty() ? context.StartDir : path;
  // Only the last level is attempted, and the result of MakeDirectory is not checked. The returned
  // text is the same either way.
  if (create && !platform::CanEnterDirectory(directory)) platform::MakeDirectory(directory);
  return platform::WithTrailingSeparator(directory);
}

bool CompressFile(const std::string& path, bool on) {
  return !platform::SetCompressionFlag(path, on).failed();
}

std::string ReadWholeFile(JobContext& context, const std::string& path) {
  platform::FileStatus status;
  // Missing paths, directories and special files all give empty content, so an empty result cannot
  // tell them apart from an empty file.
  if (platform::GetFileStatus(path, &status).failed() ||
      status.kind != platform::EntryKind::kFile) {
    return {};
  }
  std::string content;
  context.ui.SetBusyPointer(true);
  platform::ReadFileBytes(path, &content);
  context.ui.SetBusyPointer(false);
  // Yielding after the read lets events that queued up during it be processed.
  context.ui.YieldToEvents();
  return content;
}

void WriteTextToFile(const std::string& path, const std::string& text) {
  platform::WriteFileBytes(path, text);
}

void AppendTextToFile(const std::string& path, const std::string& text) {
  platform::AppendFileBytes(path, text);
}

std::string ReadIniValue(JobContext& context, const std::string& file, const std::string& section,
                         const std::string& key) {
  // "sync.ini" becomes the program directory + separator + "sync.ini". Any name that contains a
  // separator is used exactly as given.
  const std::string path = file.find(kPathSeparator) == std::string::npos
                               ? context.program.directory + kPathSeparator + file
                               : file;
  std::string content;
  if (platform::ReadFileBytes(path, &content).failed()) return {};
  return base::FindIniValue(content, section, key);
}

bool FileExists(const std::string& path) {
  platform::FileStatus status;
  return !platform::GetFileStatus(path, &status).failed();
}

bool IsHiddenName(const std::string& name) {
  // ".profile" is hidden. "." fails the size test and ".." is excluded by name, so neither counts
  // as hidden.
  return name.size() > 1 && name[0] == '.' && name != "..";
}

std::vector<std::string> ListFileNames(const std::string& directory, const std::string& pattern) {
  std::vector<std::string> result;
  platform::Directory dir;
  std::vector<platform::DirEntry> entries;
  if (platform::Directory::Open(directory, &dir).failed() || dir.List(&entries).failed()) {
    return result;
  }
  for (const platform::DirEntry& entry : entries) {
    if (IsHiddenName(entry.name) || !platform::WildcardMatch(pattern, entry.name)) continue;
    // Only regular files are kept. Directories, links and special files are dropped. Hidden and
    // non-matching names are skipped before KindOf is asked.
    if (dir.KindOf(entry) == platform::EntryKind::kFile) result.push_back(entry.name);
  }
  return result;
}

std::string ListFiles(const std::string& directory, const std::string& pattern) {
  std::string result;
  // Two matches "a" and "b" give "a,b,".
  for (const std::string& name : ListFileNames(directory, pattern)) result += name + ",";
  return result;
}

std::string FileNamePart(const std::string& path) {
  const std::size_t slash = path.rfind(kPathSeparator);
  // A path ending in a separator gives empty text: "/tmp/" gives "".
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string MakeTempFileName(std::string& directory, const std::string& prefix) {
  // `directory` is an in/out parameter. When the user's temporary directory is also empty, nothing
  // is created and `directory` stays empty.
  if (directory.empty()) {
    directory = platform::UserTempDirectory();
    if (directory.empty()) return {};
  }
  std::string path;
  if (platform::CreateUniqueFile(directory, prefix, &path).failed()) return {};
  return path;
}

}  // namespace quillmere::engine
