/*
 * Tests for the log viewer's print and close rules. PrintPieces cuts text at line breaks.
 * PrintedLines frames the log between start and end lines, leaves out empty lines, indents each
 * line by five spaces and wraps at 70 characters without splitting a UTF-8 character. The close
 * test maps the job's AutoSync and ExitAfter options to the steps taken when the viewer closes.
 */
#include "app/log_viewer_rules.h"

#include <gtest/gtest.h>

namespace quillmere::app {
namespace {

// Checks the two frame lines and returns the printed lines between them.
std::vector<std::string> Body(const std::vector<std::string>& lines) {
  EXPECT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.front(), "START OF DIRECTORY SYNCHRONIZATION LOG");
  EXPECT_EQ(lines.back(), "END OF DIRECTORY SYNCHRONIZATION LOG");
  return {lines.begin() + 1, lines.end() - 1};
}

TEST(LogViewerRulesTest, CutsTheTextIntoPieces) {
  struct Case {
    std::string text;
    std::vector<std::string> pieces;
  };
  // Every CR and every LF up to the last LF separates pieces, so "one\r\ntwo\r\n" gives five
  // pieces. Empty text still gives one empty piece.
  const Case cases[] = {
      {"", {""}},
      {"one", {"one"}},
      {"one\r\ntwo\r\n", {"one", "", "two", "", ""}},
      {"one\ntwo", {"one", "two"}},
      {"a\rb\nc", {"a", "b", "c"}},
      // After the last LF the rest is one piece, CR and all.
      {"a\nb\rc", {"a", "b\rc"}},
      {"\r\n\r\n", {"", "", "", "", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(PrintPieces(c.text), c.pieces) << c.text;
}

TEST(LogViewerRulesTest, PrintsFiveSpacesAndAtMostSeventyCharactersPerLine) {
  const std::string a70(70, 'a');
  const std::string b70(70, 'b');
  const std::string c10(10, 'c');
  const std::string indent = "     ";
  struct Case {
    const char* label;
    std::string text;
    std::vector<std::string> printed;
  };
  const Case cases[] = {
      {"a 150-character line is three lines of 70, 70 and 10",
       a70 + b70 + c10 + "\r\n",
       {indent + a70, indent + b70, indent + c10}},
      {"exactly 70 characters stay one line", a70, {indent + a70}},
      {"blank lines are left out",
       "first\r\n\r\n\r\nsecond\r\n",
       {indent + "first", indent + "second"}},
      {"an empty log prints only the frame lines", "", {}},
      {"a line of spaces is not empty", "   \r\n", {indent + "   "}},
      {"a bare LF ends a line as CR LF does", "x\ny", {indent + "x", indent + "y"}},
      // 69 ASCII characters and then a two-byte character: the 70th character is whole.
      {"characters are never cut through",
       std::string(69, 'd') + "\xC3\xA9" + "f",
       {indent + std::string(69, 'd') + "\xC3\xA9", indent + "f"}},
  };
  // In the multibyte case, 69 ASCII characters plus the two-byte "é" make 70 characters in 71
  // bytes. The line break comes after the "é", so the count is in characters, not bytes.
  for (const Case& c : cases) EXPECT_EQ(Body(PrintedLines(c.text)), c.printed) << c.label;
}

TEST(LogViewerRulesTest, FailureTextAndCloseSteps) {
  // The failure text is "Error #" followed by the number and " while printing log", then a newline
  // and the description.
  EXPECT_EQ(PrintFailureText(482, "No default printer is set up on this computer."),
            "Error #482 while printing log\nNo default printer is set up on this computer.");

  struct Case {
    bool auto_sync;
    bool exit_after;
    LogViewerCloseSteps steps;
  };
  // Without AutoSync the viewer only unloads. With AutoSync it runs the post-job command instead,
  // and it also ends the program only when ExitAfter is set too.
  const Case cases[] = {
      {false, false, {true, false, false}},
      {false, true, {true, false, false}},
      {true, false, {false, true, false}},
      {true, true, {false, true, true}},
  };
  for (const Case& c : cases) {
    engine::JobOptions options;
    options.AutoSync = c.auto_sync;
    options.ExitAfter = c.exit_after;
    const LogViewerCloseSteps steps = CloseStepsFor(options);
    EXPECT_EQ(steps.unload, c.steps.unload) << c.auto_sync << c.exit_after;
    EXPECT_EQ(steps.run_post_job_command, c.steps.run_post_job_command) << c.auto_sync;
    EXPECT_EQ(steps.end_program, c.steps.end_program) << c.auto_sync << c.exit_after;
  }
}

}  // namespace
}  // namespace quillmere::app
