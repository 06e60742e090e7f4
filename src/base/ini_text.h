#pragma once

#include <string>

namespace quillmere::base {

/// The value of `key` in `[section]` of the INI text `content`, looked up as the classic
/// private-profile reader does: section and key names without regard to case, blanks around
/// names and values dropped, one pair of surrounding quotes removed, the first match winning.
/// Empty when missing; at most 4,095 characters.
std::string FindIniValue(const std::string& content, const std::string& section,
                         const std::string& key);

}  // namespace quillmere::base
