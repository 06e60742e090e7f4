#pragma once

#include <optional>
#include <string>

namespace quillmere::app {

/// Where the Version button asks when QUILLMERE_UPDATE_URL is not set.
inline constexpr const char* kDefaultUpdateAddress =
    "https://brackenfold.example/product/version.ini";
/// The answer's file name in the program directory, and its sections.
inline constexpr const char* kVersionFileName = "version.ini";
inline constexpr const char* kVersionSection = "APPVERSION";
inline constexpr const char* kDownloadSection = "APPDOWNLOAD";

inline constexpr const char* kNoVersionInformation =
    "No version information available at this time.";
inline constexpr const char* kMostRecentVersion =
    "You are currently running the most recent version.";
inline constexpr const char* kUpdateCaption = "Update available.";

/// The update address: `configured` (the environment's QUILLMERE_UPDATE_URL) when it is not
/// blank, else kDefaultUpdateAddress.
std::string UpdateAddress(const std::string& configured);

/// This program's version as major.minor.revision in plain decimals: "1.5.1".
std::string InstalledVersion();

/// The help window's caption: "CommandLine Switches - Quillmere v1.5.1".
std::string HelpCaption();

/// The program's key in version.ini: its name in lower case without spaces.
std::string ProductKey();

/// A version as three numbers.
struct VersionNumber {
  long major = 0;
  long minor = 0;
  long revision = 0;
  auto operator<=>(const VersionNumber&) const = default;
};

/// `text` read as major[.minor[.revision]] of decimal numbers (leading zeros allowed, blanks
/// around it ignored, a missing part 0); nothing when it is anything else.
std::optional<VersionNumber> ParseVersion(const std::string& text);

/// What the Version button says about an answer.
enum class UpdateVerdict {
  kNoInformation,  ///< no "[APPVERSION]", no readable version for this program
  kUpToDate,       ///< the available version is not newer than the installed one
  kNewer,          ///< offer the update
};

/// Judges an answer: `has_version_section` when its text holds "[APPVERSION]" (exact case),
/// `available` the version it gives for this program, compared as numbers with `installed`.
UpdateVerdict JudgeUpdate(bool has_version_section, const std::string& available,
                          const std::string& installed);

/// The question that offers the update.
std::string UpdateQuestion(const std::string& installed, const std::string& available);

/// True when `address` is a web address (http: or https:, any case, with a host part): the
/// only kind the answer may make the program open, since it comes from the network.
bool IsWebAddress(const std::string& address);

/// Why a download address that is not a web address is not opened.
std::string RefusedAddressText(const std::string& address);

/// The report of a failed check: "ERROR: Application Update-(<number>)<description>".
std::string UpdateFailureText(int number, const std::string& description);

}  // namespace quillmere::app
