#include "app/update_check.h"

#include <gtest/gtest.h>

namespace quillmere::app {
namespace {

TEST(UpdateCheckTest, NamesAndAddress) {
  EXPECT_EQ(InstalledVersion(), "1.5.1");
  EXPECT_EQ(HelpCaption(), "CommandLine Switches - Quillmere v1.5.1");
  EXPECT_EQ(ProductKey(), "quillmere");
  EXPECT_EQ(UpdateAddress(""), "https://brackenfold.example/product/version.ini");
  EXPECT_EQ(UpdateAddress("  "), "https://brackenfold.example/product/version.ini");
  EXPECT_EQ(UpdateAddress("https://127.0.0.1:8443/v.ini"), "https://127.0.0.1:8443/v.ini");
}

// Regression: the versions were compared as texts, so "1.05.1" was offered as an update of
// 1.5.1, and so was the older 1.4.0.
TEST(UpdateCheckTest, ComparesVersionsAsNumbers) {
  struct Case {
    bool has_section;
    const char* available;
    UpdateVerdict verdict;
  };
  const Case cases[] = {
      {true, "1.5.1", UpdateVerdict::kUpToDate},
      {true, "1.05.1", UpdateVerdict::kUpToDate},
      {true, " 1.5.1 ", UpdateVerdict::kUpToDate},
      {true, "1.4.0", UpdateVerdict::kUpToDate},
      {true, "0.9.9", UpdateVerdict::kUpToDate},
      {true, "1.5", UpdateVerdict::kUpToDate},
      {true, "1.5.2", UpdateVerdict::kNewer},
      {true, "1.10.0", UpdateVerdict::kNewer},
      {true, "2", UpdateVerdict::kNewer},
      // Regression: a missing key offered an update with an empty version.
      {true, "", UpdateVerdict::kNoInformation},
      {true, "latest", UpdateVerdict::kNoInformation},
      {true, "1.5.1.0", UpdateVerdict::kNoInformation},
      {true, "1..1", UpdateVerdict::kNoInformation},
      {true, "-1.6.0", UpdateVerdict::kNoInformation},
      {false, "9.9.9", UpdateVerdict::kNoInformation},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JudgeUpdate(c.has_section, c.available, "1.5.1"), c.verdict)
        << c.available << " " << c.has_section;
  }
}

// Regression: the download address came from the network and went to the desktop's opener
// whatever it was, a local file or a program's scheme included.
TEST(UpdateCheckTest, OnlyWebAddressesAreOpened) {
  struct Case {
    const char* address;
    bool web;
  };
  const Case cases[] = {
      {"https://brackenfold.example/download", true},
      {"HTTP://brackenfold.example/", true},
      {" https://host/x ", true},
      {"", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"file:///etc/passwd", false},
      {"/usr/bin/xterm", false},
      {"javascript:alert(1)", false},
      {"ftp://host/file", false},
      {"smb://host/share", false},
      {"httpsx://host", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsWebAddress(c.address), c.web) << c.address;
}

TEST(UpdateCheckTest, Texts) {
  EXPECT_EQ(UpdateQuestion("1.5.1", "1.6.0"),
            "Installed: 1.5.1\r\nAvailable: 1.6.0\r\nA new version is available, would you like "
            "to retrieve it?");
  EXPECT_EQ(UpdateFailureText(408, "The update server did not answer within 20 seconds."),
            "ERROR: Application Update-(408)The update server did not answer within 20 seconds.");
  EXPECT_EQ(RefusedAddressText("file:///x"),
            "The download address \"file:///x\" is not a web address (https: or http:), so it "
            "was not opened.");
}

}  // namespace
}  // namespace quillmere::app
