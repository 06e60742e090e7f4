/*
 * Checks that an ignore list is built upper-cased and wrapped in commas, and that a name is
 * ignored only when everything after its first point is one whole entry, in any letter case.
 */
#include "engine/ignore_list.h"

#include <gtest/gtest.h>

namespace quillmere::engine {
namespace {

TEST(IgnoreListTest, ExtensionAfterTheFirstPointMatchesWholeEntries) {
  EXPECT_EQ(BuildIgnoreList("tmp, bak"), ",TMP, BAK,");
  EXPECT_EQ(BuildIgnoreList(""), "");
  struct Case {
    std::string name;
    bool ignored;
  };
  const Case cases[] = {{"x.tmp", true}, {"x.TMP", true},    {"x.tmp.bak", false},
                        {"tmp", true},   {"a.b.tmp", false}, {"x.bak", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(IsIgnored(BuildIgnoreList("tmp"), c.name), c.ignored) << c.name;
  }
  // The space after the comma stays part of the entry, so the list holds " BAK" and the extension
  // "BAK" does not match it.
  EXPECT_FALSE(IsIgnored(BuildIgnoreList("tmp, bak"), "x.bak"));
}

}  // namespace
}  // namespace quillmere::engine
