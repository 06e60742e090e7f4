#pragma once

#include <string>

namespace quillmere::engine {

/// The matcher's form of an ignored-extension text: every "." removed, upper-cased, framed by
/// commas ('tmp,bak' gives ',TMP,BAK,'); empty for an empty text. Blanks are kept.
std::string BuildIgnoreList(const std::string& extensions);

/// The extension of a file name: the part after its first ".", upper-cased; a name without
/// "." is its own extension ('archive.tar.gz' gives 'TAR.GZ', 'readme' gives 'README').
std::string FileExtension(const std::string& name);

/// True when the file `name` is ignored by `ignore_list` (the form BuildIgnoreList makes).
bool IsIgnored(const std::string& ignore_list, const std::string& name);

}  // namespace quillmere::engine
