/*
 * Makes and recognizes hidden working names: the prefix, sixteen uppercase hex digits and the
 * suffix. The digits come from one generator that lives for the whole process and is seeded once.
 */
#include "platform/working_name.h"

#include <cstdio>
#include <mutex>
#include <random>
#include <string_view>

namespace quillmere::platform {
namespace {

constexpr std::string_view kPrefix = ".quillmere-";
constexpr std::string_view kSuffix = ".partial";

}  // namespace

std::string NewWorkingName() {
  static std::mutex lock;
  static std::mt19937_64 generator{std::random_device{}()};
  unsigned long long number = 0;
  {
    // The generator is shared by every caller, and a mt19937_64 must not be advanced by two
    // threads at once.
    const std::lock_guard<std::mutex> guard(lock);
    number = generator();
  }
  char hex[32];
  // The width is fixed at sixteen digits, so 0x2A becomes 000000000000002A.
  std::snprintf(hex, sizeof hex, "%016llX", number);
  return std::string(kPrefix) + hex + std::string(kSuffix);
}

bool IsWorkingName(const std::string& name) {
  const std::string_view view(name);
  // The strict comparison requires at least one character between prefix and suffix.
  return view.size() > kPrefix.size() + kSuffix.size() && view.starts_with(kPrefix) &&
         view.ends_with(kSuffix);
}

}  // namespace quillmere::platform
