#pragma once

#include <cstdint>
#include <string>

#include "platform/registry_store.h"

namespace quillmere::platform {

/// The name of the file that holds the HKEY_LOCAL_MACHINE hive, in the program directory.
inline constexpr const char* kRegistryFileName = "quillmere.registry";

/// An open key: the store and the key's path inside it.
struct RegistryKey {
  const RegistryStore& store;
  std::string path;
};

/// Stores Value under ValueName: type 1 as text (Empty as ""), type 4 as a 32-bit number;
/// any other type writes nothing. 0 on success, else the error number.
int SetRegistryValue(const RegistryKey& Key, const std::string& ValueName, std::int32_t ValueType,
                     const RegistryValue& Value);

/// Reads ValueName into Value: 0 on success, -1 for a missing value (Value left as it was).
int QueryRegistryValue(const RegistryKey& Key, const std::string& ValueName, RegistryValue& Value);

/// Creates the key; an existing key is kept. Failures are not reported.
void CreateRegistryKey(const RegistryStore& Root, const std::string& KeyPath);

/// Creates the key when missing and stores the value. Failures are not reported.
void SetKeyValue(const RegistryStore& Root, const std::string& KeyPath, const std::string& ValueName,
                 const RegistryValue& Value, std::int32_t ValueType);

/// The value (a string without one trailing NUL, or a number), or Empty.
RegistryValue QueryKeyValue(const RegistryStore& Root, const std::string& KeyPath,
                            const std::string& ValueName);

}  // namespace quillmere::platform
