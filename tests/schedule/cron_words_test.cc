/*
 * Checks that quoted words read back unchanged through a shell and through SplitCronCommand, and
 * that a crontab command is split into words only when it needs no shell features.
 */
#include "schedule/cron_words.h"

#include <gtest/gtest.h>

#include "platform/run_program.h"

namespace quillmere::schedule {
namespace {

// Each word holds something a shell or cron would change: quotes, expansions, globs, separators,
// %, backslashes, whitespace, an empty word, a leading # or ~, or non-ASCII text.
const std::vector<std::string> kAwkwardWords = {"/usr/bin/quillmere",
                                                "/P:Nightly Backup",
                                                "it's",
                                                "50%",
                                                "a\\%b",
                                                "back\\slash",
                                                "$HOME",
                                                "`date`",
                                                "*",
                                                "a;b",
                                                "\"quoted\"",
                                                "",
                                                " ",
                                                "tab\tin",
                                                "~user",
                                                "#not a comment",
                                                "'",
                                                "%%",
                                                "\\",
                                                "ünïcödé/ß"};

// The shell itself must hand each quoted word to the program unchanged.
TEST(CronWordsTest, ShellReadsQuotedWordsBackUnchanged) {
  for (const std::string& word : kAwkwardWords) {
    platform::ProgramResult result;
    // The fixed '%s' format prints the argument as given, so any % or backslash in the word is not
    // read as a printf escape.
    const std::string script = "printf '%s' " + QuoteShellWord(word);
    ASSERT_FALSE(platform::RunProgram({"/bin/sh", "-c", script}, "", 5000, &result).failed());
    EXPECT_EQ(result.output, word) << script;
  }
}

// What the crontab line holds reads back as the same words, and cron's "%" rule is honoured:
// every "%" is escaped, and never right after a backslash of the word (cron would take that
// backslash as the escape).
TEST(CronWordsTest, CronWordsSplitBackIntoTheSameWords) {
  std::string command;
  for (const std::string& word : kAwkwardWords) command += QuoteCronWord(word) + " ";
  std::vector<CronWord> words;
  ASSERT_TRUE(SplitCronCommand(command, &words)) << command;
  ASSERT_EQ(words.size(), kAwkwardWords.size());
  for (std::size_t i = 0; i < words.size(); ++i) EXPECT_EQ(words[i].value, kAwkwardWords[i]);

  EXPECT_EQ(QuoteCronWord("50%"), "'50\\%'");
  // The word's backslash ends the first quoted part and the escape for % opens the next, so a
  // closing quote stands between them.
  EXPECT_EQ(QuoteCronWord("a\\%b"), "'a\\''\\%b'");
  EXPECT_EQ(QuoteCronWord("/usr/bin/quillmere"), "/usr/bin/quillmere");
  // A line end cannot sit in one crontab line, so the result is empty, unlike the empty word in
  // the list, which must split back as a word.
  EXPECT_EQ(QuoteCronWord("line\nend"), "");
}

TEST(CronWordsTest, CommandsThatNeedTheShellAreNotSplit) {
  for (const std::string command :
       {"echo a; rm -rf x", "echo $HOME", "echo `date`", "echo a > f", "echo 'open", "echo \"open",
        "date +%Y", "echo a | logger", "echo \"$PATH\"", "echo *"}) {
    std::vector<CronWord> words;
    EXPECT_FALSE(SplitCronCommand(command, &words)) << command;
  }
  std::vector<CronWord> words;
  // Accepted forms: an assignment kept as raw text, double quotes, a backslash-escaped space,
  // adjacent single-quoted pieces joined into one value, and cron's escaped %, which unquotes to a
  // plain %.
  ASSERT_TRUE(SplitCronCommand("A=1 \"b c\" d\\ e 'f''g' date\\ +\\%Y", &words));
  ASSERT_EQ(words.size(), 5u);
  EXPECT_EQ(words[0].raw, "A=1");
  EXPECT_EQ(words[1].value, "b c");
  EXPECT_EQ(words[2].value, "d e");
  EXPECT_EQ(words[3].value, "fg");
  EXPECT_EQ(words[4].value, "date +%Y");
}

}  // namespace
}  // namespace quillmere::schedule
