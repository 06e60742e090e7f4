/*
 * Checks the switch table from both sides: the help lines it lists, how the shared context's job
 * options are rendered as switches, whether that text parses back into the same options, and which
 * tokens are reported as unknown. OptionsToCommandLine reads the options held in the test context,
 * and ParseOptions writes into those same options. A round trip therefore renders first, resets
 * the options and only then parses.
 */
#include "app/switch_table.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/parse_options.h"
#include "test_support/context_fixture.h"

namespace quillmere::app {
namespace {

// The fixture gives every test the source "/a/" and destination "/b/", so every expected rendering
// begins with those two quoted switches.
class SwitchTableTest : public testing::ContextTest {
 protected:
  void SetUp() override {
    options().SourceDir = "/a/";
    options().DestDir = "/b/";
  }
};

// Blank entries in the list are group separators, so joining with newlines gives the empty lines
// seen in the expected text.
TEST_F(SwitchTableTest, HelpTextLineByLine) {
  std::string text;
  for (const std::string& line : SwitchHelpLines()) text += line + "\n";
  EXPECT_EQ(text,
            "/?                 Help\n"
            "\n"
            "/SRC:[dir]         SouRCe directory\n"
            "/DST:[dir]         DeSTination directory\n"
            "/IE:[ext],[ext]... Ignore Extensions\n"
            "\n"
            "/A                 Auto sync\n"
            "/S                 Silent mode\n"
            "/X                 eXit program after sync job\n"
            "/O                 copy Older files\n"
            "/2                 2-way sychronization\n"
            "/D                 include subDirectories\n"
            "/H                 Hidden files\n"
            "/C                 Clean destination\n"
            "/COMP              Enable NTFS compression on destination\n"
            "/CR                Recycle on Clean destination\n"
            "/CD                DOD Secure Delete on Clean\n"
            "/CO                Overwrite on Clean\n"
            "/CS:[overwrites]   Secure Shred on Clean\n"
            "/E                 E-Mail Results\n"
            "\n"
            "/N                 use system eveNt log\n"
            "/L                 create Log file\n"
            "/V                 Verbose logging\n"
            "\n"
            "/SC:[cmd]          Success sync Command\n"
            "/SD:[dir]          Success command working Directory\n"
            "/FC:[cmd]          Failed sync Command\n"
            "/FD:[dir]          Failed command working Directory\n"
            "\n"
            "/P:[profile]       Load a saved profile\n");
}

// Each case shows the render order: /SRC, /DST, then /IE, then /A, which is written even for
// default options, and then the other switches. A clean with shredding renders only /CS:3 and no
// /C. The extension list is trimmed. A success directory without a success command renders
// nothing, and a negative pass count is written as it is.
TEST_F(SwitchTableTest, RendersPieceByPiece) {
  struct Case {
    std::function<void(engine::JobOptions&)> set;
    std::string rendered;
  };
  const Case cases[] = {
      {[](engine::JobOptions&) {}, R"( /SRC:"/a/" /DST:"/b/" /A)"},
      {[](engine::JobOptions& o) { o.CleanDest = o.CleanShred = true, o.ShredPasses = 3; },
       R"( /SRC:"/a/" /DST:"/b/" /A /CS:3)"},
      {[](engine::JobOptions& o) { o.CleanDest = true; }, R"( /SRC:"/a/" /DST:"/b/" /A /C)"},
      {[](engine::JobOptions& o) { o.CleanRecycle = true; }, R"( /SRC:"/a/" /DST:"/b/" /A /CR)"},
      {[](engine::JobOptions& o) { o.IgnoreExtensions = "  tmp,bak  "; },
       R"( /SRC:"/a/" /DST:"/b/" /IE:tmp,bak /A)"},
      {[](engine::JobOptions& o) { o.SuccessDir = "/w"; }, R"( /SRC:"/a/" /DST:"/b/" /A)"},
      {[](engine::JobOptions& o) { o.CleanShred = true, o.ShredPasses = -2; },
       R"( /SRC:"/a/" /DST:"/b/" /A /CS:-2)"},
      {[](engine::JobOptions& o) {
         o.CopyOlder = o.Compress = o.Silent = o.TwoWay = o.SubDirs = o.IncludeHidden = true;
         o.ExitAfter = o.EmailResults = o.LogToFile = o.Verbose = o.UseEventLog = true;
         o.SuccessCommand = "s", o.SuccessDir = "/sd", o.FailCommand = "f", o.FailDir = "/fd";
       },
       R"( /SRC:"/a/" /DST:"/b/" /A /O /COMP /S /2 /D /H /X /E /L /V /N /SC:"s" /SD:"/sd" /FC:"f" /FD:"/fd")"},
  };
  for (const Case& c : cases) {
    engine::JobOptions& o = options();
    // Resetting to defaults keeps one case's flags out of the next. The reset also clears the
    // fixture's directories, so they are set again below.
    o = engine::JobOptions{};
    o.SourceDir = "/a/";
    o.DestDir = "/b/";
    c.set(o);
    EXPECT_EQ(OptionsToCommandLine(*context_), c.rendered);
  }
}

// The paths hold a space and a semicolon, and they survive the round trip only because the
// rendered values are quoted.
TEST_F(SwitchTableTest, RenderedOptionsParseBackToTheSame) {
  engine::JobOptions& o = options();
  o.SourceDir = "/my data/";
  o.DestDir = "/x;/y z";
  o.IgnoreExtensions = "tmp,bak";
  o.CleanDest = o.CleanShred = true;
  o.ShredPasses = 3;
  o.SubDirs = o.Silent = o.ExitAfter = o.Verbose = o.LogToFile = true;
  o.FailCommand = "notify-send failed";
  o.FailDir = "/tmp";
  const engine::JobOptions before = o;
  const std::string text = OptionsToCommandLine(*context_);
  // The options are cleared before parsing, so every value checked below must come from the parsed
  // text.
  o = engine::JobOptions{};
  CommandLine parser;
  ParseOptions(*context_, parser, text);
  EXPECT_EQ(o.SourceDir, before.SourceDir);
  EXPECT_EQ(o.DestDir, before.DestDir);
  EXPECT_EQ(o.IgnoreExtensions, before.IgnoreExtensions);
  EXPECT_TRUE(o.CleanDest && o.CleanShred);
  EXPECT_EQ(o.ShredPasses, 3);
  EXPECT_TRUE(o.SubDirs && o.Silent && o.ExitAfter && o.Verbose && o.LogToFile);
  EXPECT_TRUE(o.AutoSync);  // always written
  EXPECT_EQ(o.FailCommand, before.FailCommand);
  EXPECT_EQ(o.FailDir, before.FailDir);
}

TEST_F(SwitchTableTest, WhatDoesNotRoundTrip) {
  // A blank inside the extension list is written unquoted, so only its first part returns;
  // a command holding quotes loses them.
  options().IgnoreExtensions = "tmp, bak";
  options().SuccessCommand = R"(echo "hi there")";
  const std::string text = OptionsToCommandLine(*context_);
  CommandLine parser;
  ParseOptions(*context_, parser, text);
  // "tmp, bak" renders as /IE:tmp, bak; the parser stops at the blank and keeps "tmp,".
  EXPECT_EQ(options().IgnoreExtensions, "tmp,");
  EXPECT_NE(options().SuccessCommand, R"(echo "hi there")");
}

// The executable's path under Home() is quoted on its own, ahead of the same switches
// OptionsToCommandLine gives.
TEST_F(SwitchTableTest, RunCommandLineQuotesTheExecutable) {
  EXPECT_EQ(RunCommandLine(*context_),
            "\"" + Home() + "/quillmere\"" + R"( /SRC:"/a/" /DST:"/b/" /A)");
}

// Switch names match in any letter case, and a quoted value with spaces stays one token. An
// unquoted space splits "my docs", so "docs" is reported, as are a bare "/" and dash-style
// options.
TEST(UnknownSwitchesTest, NamesEveryTokenThatIsNoSwitch) {
  struct Case {
    const char* text;
    std::vector<std::string> unknown;
  };
  const std::vector<Case> cases = {
      {"/S /X /A /SRC:a /DST:b", {}},
      {"/src:a /comp /cs:3 /Ie:tmp /p:x /?", {}},
      {"/DST:\"a b\" /SC:\"run it\"", {}},
      {"/DSR:b /A", {"/DSR:b"}},
      {"/CX /SRC:my docs /", {"/CX", "docs", "/"}},
      {"-h --help /A", {"-h", "--help"}},
  };
  for (const Case& c : cases) {
    CommandLine parser;
    EXPECT_EQ(UnknownSwitches(parser, c.text), c.unknown) << c.text;
  }
}

}  // namespace
}  // namespace quillmere::app
