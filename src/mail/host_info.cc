/*
 * Works out the local mail domain for the SMTP greeting. LocalDomainLocations gathers candidates
 * from the resolver configuration text and from the canonical host name. LoadLocalDomain keeps the
 * first candidate that still has characters left after FilterHostChars, or kFallbackDomain if none
 * does. HostInfo runs this chain once through its location source, and SystemLocations feeds it
 * the running system's data when no source is given.
 */
#include "mail/host_info.h"

#include <cstring>
#include <sstream>

#include "base/text.h"
#include "platform/file_system.h"
#include "platform/host_name.h"

namespace quillmere::mail {
namespace {

constexpr char kHostNameAlphabet[] =
    "01234567890.ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

std::vector<std::string> SystemLocations() {
  // Either may be missing; the other locations, or the fallback, serve then.
  std::string resolver_config;
  platform::ReadFileBytes(platform::kResolverConfigPath, &resolver_config);
  std::string host_name;
  platform::CanonicalHostName(&host_name);
  return LocalDomainLocations(resolver_config, host_name);
}

}  // namespace

std::string FilterHostChars(std::string& text) {
  text = base::TrimSpaces(text);
  std::string kept;
  for (const char c : text) {
    // NUL is tested first because strchr also matches the string's terminator. Example: "
    // my.host-1 " is trimmed, and then "-" is dropped, giving "my.host1".
    if (c != '\0' && std::strchr(kHostNameAlphabet, c) != nullptr) kept += c;
  }
  return kept;
}

std::string LoadLocalDomain(const std::vector<std::string>& locations) {
  // Each location is copied because FilterHostChars trims its argument in place.
  for (std::string location : locations) {
    const std::string filtered = FilterHostChars(location);
    if (!filtered.empty()) return filtered;
  }
  return kFallbackDomain;
}

std::vector<std::string> LocalDomainLocations(const std::string& resolver_config,
                                              const std::string& canonical_host_name) {
  std::string domain_line;
  std::string first_search;
  std::istringstream lines(resolver_config);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string keyword;
    std::string value;
    // A line needs both a keyword and a value; "search a.com b.com" gives only "a.com".
    if (!(words >> keyword >> value)) continue;
    if (value == ".") continue;  // the root: no domain
    // Only the first "domain" line and the first "search" line count; later ones are ignored.
    if (keyword == "domain" && domain_line.empty()) domain_line = value;
    if (keyword == "search" && first_search.empty()) first_search = value;
  }
  const std::size_t dot = canonical_host_name.find('.');
  // Example: "mail.example.org" gives "example.org"; a name without a dot gives "", which
  // LoadLocalDomain passes over.
  const std::string host_domain =
      dot == std::string::npos ? "" : canonical_host_name.substr(dot + 1);
  return {domain_line, first_search, host_domain};
}

// An empty source function is replaced by SystemLocations.
HostInfo::HostInfo(LocationSource source)
    : source_(source ? std::move(source) : LocationSource(SystemLocations)) {}

void HostInfo::RefreshHostInfo() {
  if (HostInfoLoaded) return;
  // The flag is set before loading, so a result that fell back to the default domain is never
  // reread.
  HostInfoLoaded = true;
  local_domain_ = LoadLocalDomain(source_());
}

}  // namespace quillmere::mail
