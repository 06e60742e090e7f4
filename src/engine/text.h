#pragma once

#include <string>

namespace quillmere::engine {

/// `text` without its leading and trailing spaces (only the space character).
std::string TrimSpaces(const std::string& text);

/// `text` up to (not including) its first NUL character; `text` unchanged when it has none.
std::string TrimAtNull(const std::string& text);

/// `text` with its ASCII letters in upper case; other bytes are kept as they are.
std::string ToUpper(std::string text);

}  // namespace quillmere::engine
