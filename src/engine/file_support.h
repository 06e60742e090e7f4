#pragma once

#include <string>
#include <vector>

#include "engine/job_context.h"

namespace quillmere::engine {

/// Creates `path` with every missing parent. Returns the empty text on success, else the
/// failure message, which has already been reported.
std::string CreateDirectoryPath(JobContext& context, const std::string& path);

/// `path` (StartDir when empty) with a trailing separator. With `create`, makes the last level
/// when it cannot be entered (a missing parent makes that fail, silently).
std::string NormaliseDirectory(JobContext& context, const std::string& path, bool create);

/// Switches file-system compression on or off for `path`; true when the request succeeded.
bool CompressFile(const std::string& path, bool on);

/// The whole content of the file `path`; empty when there is no such file.
std::string ReadWholeFile(JobContext& context, const std::string& path);

/// Replaces the content of `path` with exactly `text`; failures are ignored.
void WriteTextToFile(const std::string& path, const std::string& text);

/// Adds `text` at the end of `path`, creating it when missing; failures are ignored.
void AppendTextToFile(const std::string& path, const std::string& text);

/// The value of `key` in `[section]` of an INI file; a file name without a separator names a
/// file in the program directory. Empty when missing.
std::string ReadIniValue(JobContext& context, const std::string& file, const std::string& section,
                         const std::string& key);

/// True when the modification time of `path` can be read.
bool FileExists(const std::string& path);

/// The names of the ordinary (not hidden, not special) files in `directory` that match the
/// wildcard `pattern`, in listing order.
std::vector<std::string> ListFileNames(const std::string& directory, const std::string& pattern);

/// ListFileNames as one text, each name followed by ","; empty when none match.
std::string ListFiles(const std::string& directory, const std::string& pattern);

/// The text after the last separator of `path`.
std::string FileNamePart(const std::string& path);

/// Creates a new empty file `prefix` (3 characters at most) + hex + ".tmp" in `directory`, or in
/// the user's temporary directory when it is empty (and then stores that directory back).
/// Returns its full name, or the empty text on failure.
std::string MakeTempFileName(std::string& directory, const std::string& prefix);

/// True when a file name counts as hidden: it begins with "." (but is not "." or "..").
bool IsHiddenName(const std::string& name);

}  // namespace quillmere::engine
