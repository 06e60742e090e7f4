/*
 * Turns the typed registry calls into RegistryStore calls. Setting a value converts the variant to
 * text or to a number according to the type code. A query turns the store's Empty answer for a
 * missing value into ENOENT.
 */
#include "platform/registry.h"

#include <cerrno>
#include <cstdlib>

namespace quillmere::platform {
namespace {

std::int32_t AsNumber(const RegistryValue& value) {
  if (const auto* number = std::get_if<std::int32_t>(&value)) return *number;
  if (const auto* text = std::get_if<std::string>(&value)) {
    // Text is read as a base-10 number up to its first non-digit, so "42" gives 42 and text with
    // no leading digits gives 0.
    return static_cast<std::int32_t>(std::strtol(text->c_str(), nullptr, 10));
  }
  return 0;
}

}  // namespace

OsError SetRegistryValue(const RegistryKey& key, const std::string& value_name,
                         std::int32_t value_type, const RegistryValue& value) {
  if (value_type == kRegString) {
    const auto* text = std::get_if<std::string>(&value);
    const auto* number = std::get_if<std::int32_t>(&value);
    // The number 7 is stored as "7", and Empty as "".
    const std::string data = text ? *text : number ? std::to_string(*number) : std::string();
    return key.store.SetValue(key.path, value_name, data);
  }
  if (value_type == kRegNumber) return key.store.SetValue(key.path, value_name, AsNumber(value));
  // A type code other than 1 or 4 writes nothing yet reports success.
  return {};
}

OsError QueryRegistryValue(const RegistryKey& key, const std::string& value_name,
                           RegistryValue* value) {
  RegistryValue stored;
  if (OsError error = key.store.QueryValue(key.path, value_name, &stored); error.failed()) {
    return error;
  }
  // The store answers a missing key or value with Empty rather than an error. Returning here,
  // before the move, leaves the caller's value untouched.
  if (std::holds_alternative<std::monostate>(stored)) return ErrorFromErrno(ENOENT);
  *value = std::move(stored);
  return {};
}

OsError CreateRegistryKey(const RegistryStore& root, const std::string& key_path) {
  return root.CreateKey(key_path);
}

OsError SetKeyValue(const RegistryStore& root, const std::string& key_path,
                    const std::string& value_name, const RegistryValue& value,
                    std::int32_t value_type) {
  // Storing a value creates its key in the same locked rewrite of the file.
  return SetRegistryValue(RegistryKey{root, key_path}, value_name, value_type, value);
}

RegistryValue QueryKeyValue(const RegistryStore& root, const std::string& key_path,
                            const std::string& value_name) {
  RegistryValue value;
  if (QueryRegistryValue(RegistryKey{root, key_path}, value_name, &value).failed()) return {};
  // Only one trailing NUL is dropped: "ab\0\0" comes back as "ab\0".
  if (auto* text = std::get_if<std::string>(&value);
      text && !text->empty() && text->back() == '\0') {
    text->pop_back();
  }
  return value;
}

}  // namespace quillmere::platform
