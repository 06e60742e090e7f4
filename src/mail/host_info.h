#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quillmere::mail {

/// The domain a greeting carries when the system names none.
inline constexpr const char* kFallbackDomain = "localdomain";

/// `text` trimmed of spaces (in place), returned with every character dropped that is not a
/// digit, an ASCII letter or ".".
std::string FilterHostChars(std::string& text);

/// The first location whose filtered value is not empty, filtered; the fallback domain when
/// every location is empty.
std::string LoadLocalDomain(const std::vector<std::string>& locations);

/// Where this system names its domain, static settings first: the resolver configuration's
/// "domain" line, its first "search" entry, then the domain part of the canonical host name.
std::vector<std::string> LocalDomainLocations(const std::string& resolver_config,
                                              const std::string& canonical_host_name);

/// The local domain, read from the system at most once for the life of the object.
class HostInfo {
 public:
  using LocationSource = std::function<std::vector<std::string>()>;

  /// `source` gives the locations to read; by default the running system's.
  explicit HostInfo(LocationSource source = {});

  /// Reads the local domain unless it was read before.
  void RefreshHostInfo();
  const std::string& LocalDomain() const { return local_domain_; }

 private:
  LocationSource source_;
  bool HostInfoLoaded = false;
  std::string local_domain_;
};

}  // namespace quillmere::mail
