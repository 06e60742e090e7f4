/*
 * Checks how ParseOptions turns a command-line string into the JobOptions held by the test
 * context, and what ParseFindings it reports. Each test parses through the fixture, which writes
 * into the shared options() object and hands it back. Those options carry over from one parse to
 * the next within a test, so a test that needs a clean start resets options() itself.
 */
#include "app/parse_options.h"

#include <gtest/gtest.h>

#include "test_support/context_fixture.h"

namespace quillmere::app {
namespace {

class ParseOptionsTest : public testing::ContextTest {
 protected:
  // Returns the parsed options and drops the ParseFindings. Only the destination test calls
  // ParseOptions directly to inspect the findings.
  engine::JobOptions& Parse(const std::string& text) {
    ParseOptions(*context_, parser_, text);
    return options();
  }
  CommandLine parser_;
};

// With no switches, every directory falls back to context_->StartDir, every flag stays off and the
// shred count stays 0.
TEST_F(ParseOptionsTest, NoArgumentsGiveDefaults) {
  const engine::JobOptions& o = Parse("");
  const std::string start = context_->StartDir;
  EXPECT_EQ(o.SourceDir, start);
  EXPECT_EQ(o.DestDir, start);
  EXPECT_EQ(o.SuccessDir, start);
  EXPECT_EQ(o.FailDir, start);
  EXPECT_EQ(o.IgnoreExtensions, "");
  EXPECT_FALSE(o.AutoSync || o.TwoWay || o.CleanDest || o.Silent || o.LogToFile || o.SubDirs);
  EXPECT_EQ(o.ShredPasses, 0);
}

// A quoted value keeps its spaces and semicolons, while an unquoted one ends at the next space.
// FailDir is never given here, so it still falls back to StartDir.
TEST_F(ParseOptionsTest, FlagsAndValues) {
  const engine::JobOptions& o =
      Parse(R"(/X /A /COMP /O /D /H /S /E /N /SRC:/a /DST:"/b c;/d" /SC:"echo ok" /SD:/w /FC:x)");
  EXPECT_TRUE(o.ExitAfter && o.AutoSync && o.Compress && o.CopyOlder && o.SubDirs &&
              o.IncludeHidden && o.Silent && o.EmailResults && o.UseEventLog);
  EXPECT_FALSE(o.TwoWay);
  EXPECT_EQ(o.SourceDir, "/a");
  EXPECT_EQ(o.DestDir, "/b c;/d");
  EXPECT_EQ(o.SuccessCommand, "echo ok");
  EXPECT_EQ(o.SuccessDir, "/w");
  EXPECT_EQ(o.FailCommand, "x");
  EXPECT_EQ(o.FailDir, context_->StartDir);
}

TEST_F(ParseOptionsTest, CleanMethodsAndShredCount) {
  struct Case {
    std::string text;
    bool clean, recycle, overwrite, shred, dod;
    short passes;
  };
  // A shred count rounds to the nearest whole number, with halves going to the even one (2.5 gives
  // 2, 3.5 gives 4). An exponent is read (1e2 gives 100), trailing junk is ignored (4x gives 4),
  // text that is not a number gives 0, and negatives are kept.
  const Case cases[] = {
      {"/C", true, false, false, false, false, 0},
      {"/CR", true, true, false, false, false, 0},
      {"/CO", true, false, true, false, false, 0},
      {"/CD", true, false, false, false, true, 0},
      {"/CS", true, false, false, true, false, 0},
      {"/CS:7", true, false, false, true, false, 7},
      {"/CS:2.5", true, false, false, true, false, 2},
      {"/CS:3.5", true, false, false, true, false, 4},
      {"/CS:abc", true, false, false, true, false, 0},
      {"/CS:250", true, false, false, true, false, 250},
      {"/CS:-3", true, false, false, true, false, -3},
      {"/CS:1e2", true, false, false, true, false, 100},
      {"/CS:4x", true, false, false, true, false, 4},
  };
  for (const Case& c : cases) {
    // Without this reset, the CleanShred and ShredPasses left by an earlier case would still be
    // set.
    options() = engine::JobOptions{};
    const engine::JobOptions& o = Parse(c.text);
    EXPECT_EQ(o.CleanDest, c.clean) << c.text;
    EXPECT_EQ(o.CleanRecycle, c.recycle) << c.text;
    EXPECT_EQ(o.CleanOverwrite, c.overwrite) << c.text;
    EXPECT_EQ(o.CleanShred, c.shred) << c.text;
    EXPECT_EQ(o.CleanDod, c.dod) << c.text;
    EXPECT_EQ(o.ShredPasses, c.passes) << c.text;
  }
}

// 40000 does not fit in a short, so the earlier 9 survives; 32767, the largest short, is accepted.
TEST_F(ParseOptionsTest, ShredCountOutsideSixteenBitsKeepsTheOldValue) {
  options().ShredPasses = 9;
  EXPECT_EQ(Parse("/CS:40000").ShredPasses, 9);
  EXPECT_EQ(Parse("/CS:32767").ShredPasses, 32767);
}

// With /2, every cleaning switch is cleared, /A is turned off and exactly one message is shown.
// Under /S the same text goes to the progress text instead of a message.
TEST_F(ParseOptionsTest, TwoWayWithCleaningIsRefused) {
  for (const std::string text : {"/2 /C /A", "/2 /CR /A"}) {
    ui_.messages.clear();
    const engine::JobOptions& o = Parse(text);
    EXPECT_TRUE(o.TwoWay);
    EXPECT_FALSE(o.CleanDest || o.CleanRecycle || o.CleanOverwrite || o.CleanShred || o.CleanDod);
    EXPECT_FALSE(o.AutoSync);
    ASSERT_EQ(ui_.messages.size(), 1u) << text;
    EXPECT_EQ(ui_.messages[0], kTwoWayCleanConflict);
  }
  ui_.messages.clear();
  Parse("/2 /C /S");
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_NE(ui_.progress_text.find(kTwoWayCleanConflict), std::string::npos);
}

// Every point is removed, not only the leading ones, so "a.b" becomes "ab".
TEST_F(ParseOptionsTest, IgnoreExtensionsLoseTheirPoints) {
  EXPECT_EQ(Parse("/IE:.tmp,.bak").IgnoreExtensions, "tmp,bak");
  EXPECT_EQ(Parse("/IE:a.b").IgnoreExtensions, "ab");
}

// A later switch never clears logging that an earlier one turned on. /L turns on the log file and
// log activity but not Verbose.
TEST_F(ParseOptionsTest, LoggingSwitchesOnlyTurnLoggingOn) {
  Parse("/V");
  EXPECT_TRUE(options().Verbose && options().LogToFile && context_->log.LogActivity);
  Parse("/D");
  EXPECT_TRUE(options().Verbose && options().LogToFile && context_->log.LogActivity);
  options() = engine::JobOptions{};
  // Log activity lives in the context, not in JobOptions, so resetting options() alone would leave
  // it on.
  context_->log.LogActivity = false;
  Parse("/L");
  EXPECT_TRUE(options().LogToFile && context_->log.LogActivity);
  EXPECT_FALSE(options().Verbose);
}

// A clean job whose /DST: was lost to an unclosed quote (or never given) fell back to the
// start directory and cleaned it; the caller must be able to tell a named destination apart.
TEST_F(ParseOptionsTest, FindingsTellWhetherTheDestinationWasNamed) {
  struct Case {
    std::string text;
    bool named, unclosed;
  };
  // An empty /DST: counts as not named. A quote opened before /DST:x and never closed swallows the
  // switch, so it is both unnamed and unclosed. A stray quote after a closed one is unclosed, yet
  // the destination still counts as named, as "." does.
  const Case cases[] = {
      {"/S /X /A /C /SRC:src", false, false},
      {"/S /X /A /C /SRC:src /DST:", false, false},
      {R"(/S /X /A /C /SRC:src "/DST:x)", false, true},
      {R"(/S /X /A /C /SRC:src "/DST:x" ")", true, true},
      {R"(/S /X /A /C /SRC:src "/DST:x")", true, false},
      {"/DST:.", true, false},
  };
  for (const Case& c : cases) {
    const ParseFindings findings = ParseOptions(*context_, parser_, c.text);
    EXPECT_EQ(findings.destination_named, c.named) << c.text;
    EXPECT_EQ(findings.unclosed_quote, c.unclosed) << c.text;
    // Only unnamed destinations have a fallback to check.
    if (!c.named) {
      EXPECT_EQ(options().DestDir, context_->StartDir) << c.text;
    }
  }
}

// An empty value after the colon means StartDir, for /SD: and /SRC: alike.
TEST_F(ParseOptionsTest, EmptyDirectoryValueMeansStartDir) {
  EXPECT_EQ(Parse("/SD: /SRC:").SuccessDir, context_->StartDir);
  EXPECT_EQ(options().SourceDir, context_->StartDir);
}

}  // namespace
}  // namespace quillmere::app
