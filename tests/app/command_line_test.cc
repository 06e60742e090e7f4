/*
 * Tests for CommandLine, which splits a switch string into tokens at spaces and removes double
 * quotes. CommandFlag reports whether `/KEY` is present, and CommandValue returns the text after
 * `/KEY:`; both ignore letter case. The parser keeps the tokens of the last text it split and
 * splits again when it is given different text. HasUnclosedQuote reports text whose last quote is
 * never closed. JoinArguments builds text that splits back into the same arguments.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace quillmere::app {
namespace {

TEST(CommandLineTest, ValuesAndFlags) {
  // The key must match a switch's whole name: "/CS:3" and "/COMP" give nothing for "C". Quotes are
  // dropped wherever they stand, so `/SRC:/my" "files` keeps its space. A backslash before a quote
  // stays as written. An empty value after the colon gives the default, although the flag is set.
  // The first of two equal switches wins. A tab does not separate tokens. Text without a leading
  // slash matches nothing. An unclosed quote swallows the rest of the line.
  struct Case {
    std::string text, key, value;
    bool flag;
  };
  const Case cases[] = {
      {"", "SRC", "<default>", false},
      {R"(/src:"/home/a b/x")", "SRC", "/home/a b/x", true},
      {R"(/SRC:"C:\Data\")", "SRC", R"(C:\Data\)", true},
      {R"("/SRC:/my files")", "SRC", "/my files", true},
      {R"(/SRC:/my" "files)", "SRC", "/my files", true},
      {"/SRC:C:\\x", "SRC", "C:\\x", true},
      {"/SRC: /D", "SRC", "<default>", true},
      {"/SRC", "SRC", "<default>", true},
      {R"(/D /SRC:"C:\x)", "SRC", "<default>", false},
      {R"(/D /SRC:"C:\x)", "D", "<default>", true},
      {"/cs:5", "CS", "5", true},
      {"/SRC:one /SRC:two", "SRC", "one", true},
      {"/CR /CO /CD /CS:3 /COMP", "C", "<default>", false},
      {"/SC:x /SD:x /SRC:x", "S", "<default>", false},
      {"/A\t/D", "A", "<default>", false},
      {"/A\t/D", "D", "<default>", false},
      {"SRC:x", "SRC", "<default>", false},
  };
  for (const Case& c : cases) {
    CommandLine parser;
    EXPECT_EQ(parser.CommandValue(c.key, c.text, "<default>"), c.value) << c.text;
    EXPECT_EQ(parser.CommandFlag(c.key, c.text), c.flag) << c.text;
  }
}

TEST(CommandLineTest, SeveralSpacesSeparateLikeOne) {
  CommandLine parser;
  // Leading, trailing and repeated spaces produce no empty tokens.
  parser.CommandFlag("A", "   /A    /D  ");
  EXPECT_EQ(parser.Commands(), (std::vector<std::string>{"/A", "/D"}));
}

// The cached tokens alternate between texts a and b, so each change of text must split again, or
// b's answers would come from a.
TEST(CommandLineTest, CachedTokensFollowTheText) {
  CommandLine parser;
  const std::string a = "/SRC:one /D";
  const std::string b = "/SRC:two";
  EXPECT_EQ(parser.CommandValue("SRC", a, ""), "one");
  EXPECT_EQ(parser.CommandValue("SRC", b, ""), "two");
  EXPECT_FALSE(parser.CommandFlag("D", b));
  EXPECT_EQ(parser.CommandValue("SRC", a, ""), "one");
  EXPECT_TRUE(parser.CommandFlag("D", a));
}

// An unclosed quote took the /DST: switch with it, and the caller could not tell: the job then
// cleaned the current directory. The token is still lost, but the loss can be asked about.
TEST(CommandLineTest, UnclosedQuoteIsReported) {
  struct Case {
    std::string text;
    bool unclosed;
  };
  // Closing depends on the number of quotes: `""` closes, and `"""` leaves one quote open.
  const Case cases[] = {
      {"", false},
      {R"(/S /X /A /C /SRC:src "/DST:x)", true},
      {R"(/SRC:"/a b" /DST:"/c")", false},
      {R"(/SRC:/my" "files)", false},
      {R"(/D ")", true},
      {R"(/D """)", true},
      {R"(/D "" /A)", false},
  };
  for (const Case& c : cases) {
    CommandLine parser;
    EXPECT_EQ(parser.HasUnclosedQuote(c.text), c.unclosed) << c.text;
  }
  CommandLine parser;
  const std::string lost = R"(/S /X /A /C /SRC:src "/DST:x)";
  // The swallowed /DST: falls back to the default. A call with other text in between does not
  // change the answer for the lost text.
  EXPECT_EQ(parser.CommandValue("DST", lost, "<default>"), "<default>");
  EXPECT_TRUE(parser.HasUnclosedQuote(lost));
  EXPECT_FALSE(parser.HasUnclosedQuote("/DST:x"));
  EXPECT_TRUE(parser.HasUnclosedQuote(lost));
}

TEST(CommandLineTest, JoinArgumentsQuotesEmptyAndSpaced) {
  // Arguments that are empty or hold a space are quoted, and an empty list gives an empty string.
  // The round trip through CommandValue shows the quoting splits back correctly.
  EXPECT_EQ(JoinArguments({"/S", "/SRC:/a b", "", "/D"}), R"(/S "/SRC:/a b" "" /D)");
  EXPECT_EQ(JoinArguments({}), "");
  CommandLine parser;
  EXPECT_EQ(parser.CommandValue("SRC", JoinArguments({"/SRC:/a b", "/D"}), ""), "/a b");
}

}  // namespace
}  // namespace quillmere::app
