#pragma once

#include <cstdint>
#include <string>

#include "platform/os_error.h"
#include "platform/registry_store.h"

namespace quillmere::platform {

/// The name of the file that holds the HKEY_LOCAL_MACHINE hive, in the program directory.
inline constexpr const char* kRegistryFileName = "quillmere.registry";

/// An open key: the store and the key's path inside it.
struct RegistryKey {
  const RegistryStore& store;
  std::string path;
};

/// Stores `value` under `value_name`: type 1 as text (Empty as ""), type 4 as a 32-bit number;
/// any other type writes nothing.
OsError SetRegistryValue(const RegistryKey& key, const std::string& value_name,
                         std::int32_t value_type, const RegistryValue& value);

/// Reads `value_name` into `value`; fails with ENOENT for a missing value (`value` left as it
/// was), or with the error of a store that cannot be read.
OsError QueryRegistryValue(const RegistryKey& key, const std::string& value_name,
                           RegistryValue* value);

/// Creates the key; an existing key is kept.
OsError CreateRegistryKey(const RegistryStore& root, const std::string& key_path);

/// Creates the key when missing and stores the value, in one locked rewrite of the store.
OsError SetKeyValue(const RegistryStore& root, const std::string& key_path,
                    const std::string& value_name, const RegistryValue& value,
                    std::int32_t value_type);

/// The value (a string without one trailing NUL, or a number); Empty when it is missing or the
/// store cannot be read.
RegistryValue QueryKeyValue(const RegistryStore& root, const std::string& key_path,
                            const std::string& value_name);

}  // namespace quillmere::platform
