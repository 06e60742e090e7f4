#pragma once

namespace quillmere::base {

/// The product name, as it appears in stored settings.
inline constexpr const char* kProductName = "Quillmere";

/// This release's version: 1.5.1.
inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 5;
inline constexpr int kVersionRevision = 1;

}  // namespace quillmere::base
