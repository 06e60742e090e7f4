/*
 * Covers the profile store under Home(). SaveProfile writes the current options() as one CR
 * LF-terminated command line to "<name>.profile", asking through ui_ before it overwrites.
 * ReadProfile trims the name and returns the line trimmed, with CR LF pairs removed.
 * ProfileExists, ListProfiles and DeleteProfile refuse names that would leave the directory, and
 * deleting also removes the profile's scheduled task.
 */
#include "app/profiles.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "schedule/private_crontab.h"
#include "schedule/task_scheduler.h"
#include "test_support/context_fixture.h"

namespace quillmere::app {
namespace {

using testing::Exists;
using testing::ReadFile;
using testing::WriteFile;

class ProfilesTest : public testing::ContextTest {
 protected:
  // Gives the saved line its /SRC: and /DST: parts, which every save writes.
  void SetUp() override {
    options().SourceDir = "/a/";
    options().DestDir = "/b/";
  }
};

// The saved line starts with a space, which ReadProfile trims away along with the spaces around
// the name.
TEST_F(ProfilesTest, SaveWritesOneLineAndReadTrimsIt) {
  options().SubDirs = true;
  EXPECT_EQ(SaveProfile(*context_, "nightly"), SaveOutcome::kSaved);
  EXPECT_EQ(ReadFile(Home() + "/nightly.profile"), " /SRC:\"/a/\" /DST:\"/b/\" /A /D\r\n");
  EXPECT_EQ(ReadProfile(*context_, "  nightly "), "/SRC:\"/a/\" /DST:\"/b/\" /A /D");
}

// A No answer gives kDeclined and keeps the file, while Yes overwrites it.
TEST_F(ProfilesTest, OverwriteAsksAndNoKeepsTheFile) {
  WriteFile(Home() + "/a.profile", "old\r\n");
  ui_.QueueAnswer(engine::kResultNo);
  EXPECT_EQ(SaveProfile(*context_, "a"), SaveOutcome::kDeclined);
  EXPECT_EQ(ReadFile(Home() + "/a.profile"), "old\r\n");
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0], "Profile exists, overwrite?");
  ui_.QueueAnswer(engine::kResultYes);
  EXPECT_EQ(SaveProfile(*context_, "a"), SaveOutcome::kSaved);
  EXPECT_NE(ReadFile(Home() + "/a.profile"), "old\r\n");
}

TEST_F(ProfilesTest, EmptyNameIsRefusedWithAMessage) {
  EXPECT_EQ(SaveProfile(*context_, ""), SaveOutcome::kNoName);
  EXPECT_EQ(ui_.messages,
            std::vector<std::string>{"You must enter a profile name before it can be saved."});
}

// Relative escapes, absolute paths, ".." and "." are refused by save, read and delete alike. The
// file one level up survives, and no "..profile" appears beside it.
TEST_F(ProfilesTest, NamesThatLeaveTheProgramDirectoryAreRefused) {
  WriteFile(dir_ / "outside.profile", " /D\r\n");
  for (const std::string name : {"../outside", "/tmp/x", "..", "."}) {
    EXPECT_EQ(SaveProfile(*context_, name), SaveOutcome::kUnsafe) << name;
    EXPECT_EQ(ReadProfile(*context_, name), "") << name;
    EXPECT_FALSE(DeleteProfile(*context_, name)) << name;
  }
  EXPECT_TRUE(Exists(dir_ / "outside.profile"));
  EXPECT_FALSE(Exists(dir_ / "..profile"));
}

TEST_F(ProfilesTest, ReadRemovesCrLfButNotLoneLineFeeds) {
  WriteFile(Home() + "/multi.profile", " /D\r\n/S\r\n/A\n/X\r\n");
  // Only CR LF pairs are removed, so the lone LF stays. A missing profile reads as an empty
  // string.
  EXPECT_EQ(ReadProfile(*context_, "multi"), "/D/S/A\n/X");
  EXPECT_EQ(ReadProfile(*context_, "missing"), "");
}

// Removing each CR LF with an in-place erase moved the rest of the text every time: a 2 MB
// profile of line ends took half a minute to load.
TEST_F(ProfilesTest, ReadOfATwoMegabyteProfileOfLineEnds) {
  // A million line ends, a switch after every 64 of them; the last pair only forms once the
  // pair inside it is gone, so it stays.
  std::string content = " /SRC:a";
  std::string expected = "/SRC:a";
  for (int i = 0; i < 16384; ++i) {
    for (int j = 0; j < 64; ++j) content += "\r\n";
    content += " /D";
    expected += " /D";
  }
  content += "\r\r\n\n /DST:b\r\n";
  expected += "\r\n /DST:b";
  // 16384 groups of 64 CR LF pairs plus " /D" come to 16384 × 131 = 2,146,304 bytes, already above
  // 2u << 20 = 2,097,152.
  ASSERT_GT(content.size(), 2u << 20);
  WriteFile(Home() + "/big.profile", content);
  EXPECT_EQ(ReadProfile(*context_, "big"), expected);
}

// A directory named folder.profile does not count. The name is trimmed, so " there " finds
// "there", and an empty name is refused.
TEST_F(ProfilesTest, ExistsOnlyForAPlainFileOfASafeName) {
  WriteFile(Home() + "/there.profile", "");
  testing::MakeDirs(Home() + "/folder.profile");
  WriteFile(dir_ / "outside.profile", " /D\r\n");
  EXPECT_TRUE(ProfileExists(*context_, "there"));
  EXPECT_TRUE(ProfileExists(*context_, " there "));
  for (const std::string name : {"missing", "folder", "../outside", ""}) {
    EXPECT_FALSE(ProfileExists(*context_, name)) << name;
  }
}

TEST_F(ProfilesTest, SpacesAreKeptOnSaveButTrimmedOnRead) {
  EXPECT_EQ(SaveProfile(*context_, " padded "), SaveOutcome::kSaved);
  EXPECT_TRUE(Exists(Home() + "/ padded .profile"));
  // Saving keeps the spaces in the file name, but reading trims the name to "padded", finds no
  // such file and returns "".
  EXPECT_EQ(ReadProfile(*context_, " padded "), "");
}

TEST_F(ProfilesTest, ListAndDelete) {
  WriteFile(Home() + "/one.profile", "x");
  WriteFile(Home() + "/two,three.profile", "x");
  WriteFile(Home() + "/note.txt", "x");
  std::vector<std::string> names = ListProfiles(*context_);
  // ListProfiles promises no order, hence the sort. A comma in a name is allowed.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"one", "two,three"}));
  EXPECT_TRUE(DeleteProfile(*context_, "one"));
  EXPECT_FALSE(Exists(Home() + "/one.profile"));
  EXPECT_EQ(ListProfiles(*context_), std::vector<std::string>{"two,three"});
}

TEST_F(ProfilesTest, DeleteRemovesTheProfilesScheduledTaskAndNoOther) {
  // A task left behind would start a job on the default directories every day.
  testing::PrivateCrontab crontab;
  const testing::ScopedEnv command("QUILLMERE_CRONTAB", crontab.command());
  crontab.Install("MAILTO=\"\"\n");
  const schedule::TaskScheduler scheduler(crontab.Settings(), context_->clock);
  // The tasks are named "quillmere_" plus the profile name without spaces, so deleting "Nightly
  // Backup" must remove only quillmere_NightlyBackup.
  for (const std::string name : {"quillmere_NightlyBackup", "quillmere_Other"}) {
    schedule::ScheduledTask task = scheduler.Create(name);
    task.SetApplicationName("/usr/bin/quillmere");
    task.AddTrigger() = schedule::DailyTrigger{{2026, 12, 13}, 4, 0};
    ASSERT_FALSE(task.Save().failed()) << name;
  }
  options().SourceDir = dir_ / "src";
  ASSERT_EQ(SaveProfile(*context_, "Nightly Backup"), SaveOutcome::kSaved);
  EXPECT_TRUE(DeleteProfile(*context_, "Nightly Backup"));
  const std::string left = crontab.List();
  EXPECT_EQ(left.find("quillmere_NightlyBackup"), std::string::npos) << left;
  EXPECT_NE(left.find("quillmere_Other"), std::string::npos) << left;
  // The crontab's MAILTO line also has to survive the removal.
  EXPECT_TRUE(left.starts_with("MAILTO=\"\"\n")) << left;
}

}  // namespace
}  // namespace quillmere::app
