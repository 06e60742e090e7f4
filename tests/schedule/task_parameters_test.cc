/*
 * Checks that SplitParameters and JoinParameters turn a parameter string into its arguments and
 * back, and that HasSwitch finds a switch the way the program reads its command line.
 */
#include "schedule/task_parameters.h"

#include <gtest/gtest.h>

namespace quillmere::schedule {
namespace {

using Arguments = std::vector<std::string>;

TEST(TaskParametersTest, SplitAndJoinAreReverse) {
  struct Case {
    std::string text;
    Arguments arguments;
  };
  // Double quotes group an argument and are dropped on splitting; joining puts them back only
  // around arguments that hold a space, so each text here survives both ways.
  const Case cases[] = {
      {"/P:Nightly", {"/P:Nightly"}},
      {"/P:\"Nightly Backup\"", {"/P:Nightly Backup"}},
      {"/P:\"Nightly Backup\" /A", {"/P:Nightly Backup", "/A"}},
      {"\"a b\"", {"a b"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitParameters(c.text), c.arguments) << c.text;
    EXPECT_EQ(JoinParameters(c.arguments), c.text) << c.text;
  }
  // Runs of spaces and leading or trailing spaces are not kept, so this text splits correctly but
  // would not join back to itself.
  EXPECT_EQ(SplitParameters("  /A   \"/SRC:x y\"  "), (Arguments{"/A", "/SRC:x y"}));
}

TEST(TaskParametersTest, HasSwitchFindsTheSwitchAsTheProgramWould) {
  // A switch matches as "/A" or as "/A:value", without regard to case, but not as the start of a
  // longer switch such as "/AB".
  EXPECT_TRUE(HasSwitch("/SRC:a /DST:b /A", "A"));
  // The "/A" inside the quoted /SRC value is only text; the match here comes from the lowercase
  // "/a".
  EXPECT_TRUE(HasSwitch("/a /SRC:\"x /A y\"", "A"));
  EXPECT_TRUE(HasSwitch("/A:1", "A"));
  EXPECT_FALSE(HasSwitch("/SRC:\"x /A y\" /AB", "A"));
  EXPECT_FALSE(HasSwitch("", "A"));
}

}  // namespace
}  // namespace quillmere::schedule
