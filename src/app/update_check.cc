/*
 * Produces the texts and judgements of the Version button's update check: the address to ask, this
 * program's version and key, the parsed and compared version in the answer, and the screening of
 * its download address. ParseVersion feeds JudgeUpdate, which compares major, then minor, then
 * revision through VersionNumber's defaulted comparison, so "1.10" is newer than "1.9.9".
 */
#include "app/update_check.h"

#include "base/program_version.h"
#include "base/text.h"

namespace quillmere::app {
namespace {

// Nine decimal digits stay below 1,000,000,000, so building the number cannot overflow a long even
// where long is 32 bits.
constexpr std::size_t kMostDigits = 9;

// Only ASCII A to Z are changed, so the result does not depend on the locale.
std::string LowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::optional<long> PartNumber(const std::string& part) {
  if (part.empty() || part.size() > kMostDigits) return std::nullopt;
  long value = 0;
  for (const char c : part) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::string UpdateAddress(const std::string& configured) {
  const std::string trimmed = base::TrimSpaces(configured);
  return trimmed.empty() ? kDefaultUpdateAddress : trimmed;
}

std::string InstalledVersion() {
  return std::to_string(base::kVersionMajor) + "." + std::to_string(base::kVersionMinor) + "." +
         std::to_string(base::kVersionRevision);
}

std::string HelpCaption() {
  return std::string("CommandLine Switches - ") + base::kProductName + " v" + InstalledVersion();
}

std::string ProductKey() {
  std::string key;
  for (const char c : std::string(base::kProductName)) {
    if (c != ' ') key += c;
  }
  return LowerAscii(key);
}

std::optional<VersionNumber> ParseVersion(const std::string& text) {
  const std::vector<std::string> parts = base::SplitText(base::TrimSpaces(text), '.');
  // More than three parts makes the text unreadable. Fewer parts leave the rest at 0, so "2" reads
  // as 2.0.0.
  if (parts.empty() || parts.size() > 3) return std::nullopt;
  long numbers[3] = {0, 0, 0};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::optional<long> number = PartNumber(parts[i]);
    if (!number) return std::nullopt;
    numbers[i] = *number;
  }
  return VersionNumber{numbers[0], numbers[1], numbers[2]};
}

UpdateVerdict JudgeUpdate(bool has_version_section, const std::string& available,
                          const std::string& installed) {
  if (!has_version_section) return UpdateVerdict::kNoInformation;
  const std::optional<VersionNumber> offered = ParseVersion(available);
  const std::optional<VersionNumber> running = ParseVersion(installed);
  // A missing key, or a text that is no version, says nothing about this program.
  if (!offered || !running) return UpdateVerdict::kNoInformation;
  // Equal versions count as up to date; only a strictly greater offer is newer.
  return *offered > *running ? UpdateVerdict::kNewer : UpdateVerdict::kUpToDate;
}

std::string UpdateQuestion(const std::string& installed, const std::string& available) {
  return "Installed: " + installed + base::kCrLf + "Available: " + available + base::kCrLf +
         "A new version is available, would you like to retrieve it?";
}

bool IsWebAddress(const std::string& address) {
  const std::string lower = LowerAscii(base::TrimSpaces(address));
  for (const char* scheme : {"https://", "http://"}) {
    const std::string prefix = scheme;
    if (lower.rfind(prefix, 0) == 0 && lower.size() > prefix.size() &&
        lower[prefix.size()] != '/') {
      return true;
    }
  }
  return false;
}

std::string RefusedAddressText(const std::string& address) {
  return "The download address \"" + address +
         "\" is not a web address (https: or http:), so it was not opened.";
}

std::string UpdateFailureText(int number, const std::string& description) {
  return "ERROR: Application Update-(" + std::to_string(number) + ")" + description;
}

}  // namespace quillmere::app
