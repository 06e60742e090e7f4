#pragma once

#include <string>
#include <string_view>

namespace quillmere::platform {

/// The separator between path components on this platform.
inline constexpr char kPathSeparator = '/';

/// True when `path` ends in the separator.
inline bool EndsWithSeparator(std::string_view path) {
  return !path.empty() && path.back() == kPathSeparator;
}

/// `path` with one separator appended when it does not already end in one.
inline std::string WithTrailingSeparator(std::string path) {
  if (!EndsWithSeparator(path)) path += kPathSeparator;
  return path;
}

/// `path` with one trailing separator removed, if present.
inline std::string WithoutTrailingSeparator(std::string path) {
  if (EndsWithSeparator(path) && path.size() > 1) path.pop_back();
  return path;
}

}  // namespace quillmere::platform
