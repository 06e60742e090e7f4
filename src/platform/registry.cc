#include "platform/registry.h"

#include <cstdlib>

namespace quillmere::platform {
namespace {

std::int32_t AsNumber(const RegistryValue& value) {
  if (const auto* number = std::get_if<std::int32_t>(&value)) return *number;
  if (const auto* text = std::get_if<std::string>(&value)) {
    return static_cast<std::int32_t>(std::strtol(text->c_str(), nullptr, 10));
  }
  return 0;
}

}  // namespace

int SetRegistryValue(const RegistryKey& Key, const std::string& ValueName, std::int32_t ValueType,
                     const RegistryValue& Value) {
  if (ValueType == kRegString) {
    const auto* text = std::get_if<std::string>(&Value);
    const auto* number = std::get_if<std::int32_t>(&Value);
    const std::string data = text ? *text : number ? std::to_string(*number) : std::string();
    return Key.store.SetValue(Key.path, ValueName, data);
  }
  if (ValueType == kRegNumber) return Key.store.SetValue(Key.path, ValueName, AsNumber(Value));
  return 0;
}

int QueryRegistryValue(const RegistryKey& Key, const std::string& ValueName, RegistryValue& Value) {
  RegistryValue stored = Key.store.QueryValue(Key.path, ValueName);
  if (std::holds_alternative<std::monostate>(stored)) return -1;
  Value = std::move(stored);
  return 0;
}

void CreateRegistryKey(const RegistryStore& Root, const std::string& KeyPath) {
  Root.CreateKey(KeyPath);
}

void SetKeyValue(const RegistryStore& Root, const std::string& KeyPath, const std::string& ValueName,
                 const RegistryValue& Value, std::int32_t ValueType) {
  // Storing a value creates its key in the same locked rewrite of the file.
  SetRegistryValue(RegistryKey{Root, KeyPath}, ValueName, ValueType, Value);
}

RegistryValue QueryKeyValue(const RegistryStore& Root, const std::string& KeyPath,
                            const std::string& ValueName) {
  RegistryValue value;
  if (QueryRegistryValue(RegistryKey{Root, KeyPath}, ValueName, value) != 0) return {};
  if (auto* text = std::get_if<std::string>(&value); text && !text->empty() && text->back() == '\0') {
    text->pop_back();
  }
  return value;
}

}  // namespace quillmere::platform
