#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

#include "platform/os_error.h"

namespace quillmere::platform {

/// A stored value: nothing (Empty), a string, or a 32-bit number.
using RegistryValue = std::variant<std::monostate, std::string, std::int32_t>;

/// Value type codes.
inline constexpr std::int32_t kRegString = 1;
inline constexpr std::int32_t kRegNumber = 4;

/// A typed key/value store in one human-readable text file, readable and writable by its owner
/// only. Key and value names are matched without regard to case. Every change re-reads the file
/// under an exclusive lock and replaces it atomically (temporary file + rename), so a second
/// process writing at the same time loses nothing and a reader never sees a partial file. A
/// change rewrites only its own line: lines the reader does not understand (hand edits) read as
/// no value and are written back as they were, and a store that cannot be read is not replaced.
class RegistryStore {
 public:
  explicit RegistryStore(std::string path) : path_(std::move(path)) {}

  /// Creates `key` (an existing key is kept).
  OsError CreateKey(const std::string& key) const;
  /// Stores `value` as `name` under `key`, creating the key.
  OsError SetValue(const std::string& key, const std::string& name,
                   const RegistryValue& value) const;
  /// Reads the value `name` under `key` into `value`: Empty when the key, the value or the
  /// whole store is missing. Fails (`value` Empty) when the store cannot be read.
  OsError QueryValue(const std::string& key, const std::string& name, RegistryValue* value) const;

  /// The file that holds the store.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace quillmere::platform
