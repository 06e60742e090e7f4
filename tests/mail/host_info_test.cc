/*
 * Tests how the local mail domain is found. FilterHostChars cleans one candidate, and
 * LocalDomainLocations lists candidates from resolver configuration text and a host name.
 * LoadLocalDomain picks the first usable candidate or kFallbackDomain, and HostInfo caches what
 * its reader returns.
 */
#include "mail/host_info.h"

#include <gtest/gtest.h>

namespace quillmere::mail {
namespace {

TEST(HostInfoTest, FilterHostCharsTrimsAndKeepsHostCharacters) {
  // The argument is trimmed in place, while the returned text also loses the hyphen, so a value
  // made only of dropped characters returns empty.
  std::string text = "  my-office.example.org  ";
  EXPECT_EQ(FilterHostChars(text), "myoffice.example.org");
  EXPECT_EQ(text, "my-office.example.org");
  std::string dashes = "--";
  EXPECT_EQ(FilterHostChars(dashes), "");
}

TEST(HostInfoTest, FirstLocationWithAHostNameWins) {
  struct Case {
    std::vector<std::string> locations;
    std::string domain;
  };
  // An entry of "--" filters to nothing and is passed over like an empty one; surrounding spaces
  // do not rule an entry out; with no usable entry, or no entries at all, the fallback domain is
  // used.
  const Case cases[] = {{{"", "dhcp.example", "x.example"}, "dhcp.example"},
                        {{"--", "second.example", ""}, "second.example"},
                        {{" static.example ", "dhcp.example", ""}, "static.example"},
                        {{"", "", ""}, kFallbackDomain},
                        {{}, kFallbackDomain}};
  for (const Case& c : cases) EXPECT_EQ(LoadLocalDomain(c.locations), c.domain);
}

TEST(HostInfoTest, ResolverConfigurationBeforeTheHostName) {
  // The domain line comes first and the first search entry second, whatever their order in the
  // text, then the host name after its first dot; comment and nameserver lines add nothing.
  EXPECT_EQ(LocalDomainLocations("# comment\nnameserver 10.0.0.1\nsearch lan.example b.example\n"
                                 "domain office.example\n",
                                 "host.corp.example"),
            (std::vector<std::string>{"office.example", "lan.example", "corp.example"}));
  // A position whose source gives nothing stays as an empty string: a search entry of "." and a
  // host name without a dot both yield empty text here.
  EXPECT_EQ(LocalDomainLocations("search .\n", "bare-host"),
            (std::vector<std::string>{"", "", ""}));
}

TEST(HostInfoTest, ReadOnceForTheLifeOfTheObject) {
  int reads = 0;
  HostInfo info([&] {
    ++reads;
    return std::vector<std::string>{"first.example"};
  });
  // The second refresh does not call the reader again, so a changed configuration is not seen
  // while the object lives.
  info.RefreshHostInfo();
  info.RefreshHostInfo();
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(info.LocalDomain(), "first.example");
}

}  // namespace
}  // namespace quillmere::mail
