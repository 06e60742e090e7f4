/*
 * Drives ProfileList, the profile picker wired to an OptionsForm and a CommandLine parser over the
 * shared test context. Fill lists the .profile files under Home() and Select picks one by index.
 * The Load, Save, Delete and Schedule handlers then act on that selection: loading parses the file
 * into options() and shows them on the form. Scheduled-task actions go out through the list's
 * connections callbacks, which tests replace to watch them. Fill has to run before anything is
 * selected.
 */
#include "app/profile_list.h"

#include <gtest/gtest.h>

#include "app/parse_options.h"
#include "app/profiles.h"
#include "test_support/context_fixture.h"

namespace quillmere::app {
namespace {

using testing::Exists;
using testing::ReadFile;
using testing::WriteFile;

class ProfileListTest : public testing::ContextTest {
 protected:
  // form_ is declared before list_ and is therefore built first, which matters because list_ keeps
  // a reference to it. NtFeatures starts on so that Schedule is available unless a test turns it
  // off.
  ProfileListTest() : form_(*context_), list_(*context_, parser_, form_) {
    context_->NtFeatures = true;
  }

  // Looks the name up in Names() instead of assuming its position, and fails the test when it is
  // absent.
  void SelectName(const std::string& name) {
    for (std::size_t i = 0; i < list_.Names().size(); ++i) {
      if (list_.Names()[i] == name) return list_.Select(static_cast<int>(i));
    }
    FAIL() << name << " is not listed";
  }

  // Writes the single CR LF-terminated line that SaveProfile would produce.
  void Profile(const std::string& name, const std::string& line) {
    WriteFile(Home() + "/" + name + ".profile", line + "\r\n");
  }

  CommandLine parser_;
  OptionsForm form_;
  ProfileList list_;
};

// Load, Delete and Schedule each give the same message when nothing is selected.
TEST_F(ProfileListTest, WithoutProfilesEveryCommandAsksForASelection) {
  list_.Fill();
  EXPECT_TRUE(list_.Names().empty());
  EXPECT_EQ(list_.Details(), "");
  list_.LoadClicked();
  list_.DeleteClicked();
  list_.ScheduleClicked();
  EXPECT_EQ(ui_.messages, std::vector<std::string>(3, "You must select a profile first."));
  // Load asks without an icon, Delete and Schedule with the information icon.
  EXPECT_EQ(ui_.message_flags, (std::vector<int>{0, 64, 64}));
}

// Only .profile files are listed. The details drop the quotes around the directories, and the
// options line lists the remaining switches without their slashes.
TEST_F(ProfileListTest, DetailsOfAProfile) {
  Profile("nightly", R"( /SRC:"/data/in" /DST:"/mnt/out;/mnt/two" /A /D /L)");
  WriteFile(Home() + "/notes.txt", "not a profile");
  list_.Fill();
  EXPECT_EQ(list_.Names(), std::vector<std::string>{"nightly"});
  EXPECT_EQ(list_.Details(), "");  // nothing selected yet
  SelectName("nightly");
  EXPECT_EQ(list_.Details(),
            "Source:\r\n/data/in\r\n\r\nDestination:\r\n/mnt/out;/mnt/two\r\n\r\nOptions:\r\n"
            "  A D L\r\n");
  EXPECT_EQ(list_.ToolTip(), "nightly");
}

// The name stays listed after its file is gone. Reselecting then shows empty sections, and loading
// still succeeds: both directories fall back to StartDir and ProfileName becomes the selected
// name.
TEST_F(ProfileListTest, DetailsOfAProfileRemovedBehindTheProgramsBack) {
  Profile("gone", R"( /SRC:"/a" /DST:"/b" /A)");
  list_.Fill();
  SelectName("gone");
  std::remove((Home() + "/gone.profile").c_str());
  list_.Select(0);
  EXPECT_EQ(list_.Details(), "Source:\r\n\r\n\r\nDestination:\r\n\r\n\r\nOptions:\r\n");
  ASSERT_TRUE(list_.LoadProfile(""));
  EXPECT_EQ(options().SourceDir, context_->StartDir);
  EXPECT_EQ(options().DestDir, context_->StartDir);
  EXPECT_EQ(options().ProfileName, "gone");
}

// "plain" has no /L or /V, yet both boxes stay checked from "logged". Its /CS:4 selects shredding
// with 4 passes on the form.
TEST_F(ProfileListTest, LoadingFillsTheFormButNeverTurnsLoggingOff) {
  Profile("logged", R"( /SRC:"/a" /DST:"/b" /A /L /V)");
  Profile("plain", R"( /SRC:"/c" /DST:"/d" /A /CS:4)");
  list_.Fill();
  SelectName("logged");
  list_.DoubleClicked();
  EXPECT_TRUE(form_.Checked(FormControl::kLog));
  EXPECT_EQ(form_.Text(FormControl::kProfileName), "logged");
  SelectName("plain");
  list_.LoadClicked();
  EXPECT_EQ(options().SourceDir, "/c");
  EXPECT_EQ(form_.Text(FormControl::kSourceDir), "/c");
  EXPECT_TRUE(form_.Checked(FormControl::kLog));
  EXPECT_TRUE(form_.Checked(FormControl::kVerbose));
  EXPECT_TRUE(form_.Checked(FormControl::kAutoSync));
  EXPECT_EQ(form_.SelectedDeleteOption(), DeleteOption::kShred);
  EXPECT_EQ(form_.Text(FormControl::kShredPasses), "4");
  EXPECT_EQ(options().ProfileName, "plain");
}

// With no selection, LoadProfile fails and clears ProfileName in options(). The form keeps showing
// the old name until it is refreshed.
TEST_F(ProfileListTest, LoadingWithNothingSelectedClearsTheActiveProfile) {
  options().ProfileName = "before";
  form_.SetOptions();
  list_.Fill();
  EXPECT_FALSE(list_.LoadProfile(""));
  EXPECT_EQ(options().ProfileName, "");
  EXPECT_EQ(form_.Text(FormControl::kProfileName), "before");  // until the next SetOptions
  form_.SetOptions();
  EXPECT_EQ(form_.Text(FormControl::kProfileName), "");
}

// A profile saved with both /2 and /C gives the conflict message and loads as two-way, with
// cleaning and auto sync off.
TEST_F(ProfileListTest, ATwoWayCleanProfileSaysSoAndLoadsTwoWay) {
  Profile("both", R"( /SRC:"/a" /DST:"/b" /A /2 /C)");
  list_.Fill();
  SelectName("both");
  list_.LoadClicked();
  EXPECT_EQ(ui_.messages, std::vector<std::string>{kTwoWayCleanConflict});
  EXPECT_TRUE(form_.Checked(FormControl::kTwoWay));
  EXPECT_FALSE(form_.Checked(FormControl::kCleanDest));
  EXPECT_FALSE(options().AutoSync);
}

// An empty name and a name of only spaces are both refused with the same message. A typed name
// saves the current options, and the list is refilled to show the new profile.
TEST_F(ProfileListTest, SaveUsesTheTypedNameAndTheListFollows) {
  options().SourceDir = "/s/";
  options().DestDir = "/d/";
  list_.Fill();
  list_.SaveClicked();
  EXPECT_EQ(ui_.messages, std::vector<std::string>{"You must enter a profile name first."});
  EXPECT_EQ(ui_.message_flags, std::vector<int>{64});
  form_.SetText(FormControl::kProfileName, "   ");
  list_.SaveClicked();
  EXPECT_EQ(ui_.messages.size(), 2u);

  form_.SetText(FormControl::kProfileName, "typed");
  list_.SaveClicked();
  EXPECT_EQ(ReadFile(Home() + "/typed.profile"), R"( /SRC:"/s/" /DST:"/d/" /A)"
                                                 "\r\n");
  EXPECT_EQ(list_.Names(), std::vector<std::string>{"typed"});
  // Saving does not make the profile active: the next SetOptions shows ProfileName again.
  EXPECT_EQ(options().ProfileName, "");
  // Changing the delete option refreshes the form, so its name box now shows the still-empty
  // ProfileName.
  form_.SelectDeleteOption(DeleteOption::kRecycle);
  EXPECT_EQ(form_.Text(FormControl::kProfileName), "");
}

TEST_F(ProfileListTest, SavingOverAProfileAnsweredNoChangesNothing) {
  Profile("keep", "old");
  list_.Fill();
  form_.SetText(FormControl::kProfileName, "keep");
  // The queued No answers the overwrite question, so the old file and the list stay as they were.
  ui_.QueueAnswer(engine::kResultNo);
  list_.SaveClicked();
  EXPECT_EQ(ReadFile(Home() + "/keep.profile"), "old\r\n");
  EXPECT_EQ(list_.Names(), std::vector<std::string>{"keep"});
}

// Delete asks no question. It passes the profile name to remove_scheduled_task, refills the list
// and leaves nothing selected (-1).
TEST_F(ProfileListTest, DeleteRemovesTheFileAndItsScheduledTaskUnasked) {
  Profile("a", " /A");
  Profile("b", " /A");
  std::vector<std::string> removed_tasks;
  list_.connections.remove_scheduled_task = [&](const std::string& name) {
    removed_tasks.push_back(name);
  };
  list_.Fill();
  SelectName("b");
  list_.DeleteClicked();
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_FALSE(Exists(Home() + "/b.profile"));
  EXPECT_TRUE(Exists(Home() + "/a.profile"));
  EXPECT_EQ(removed_tasks, std::vector<std::string>{"b"});
  EXPECT_EQ(list_.Names(), std::vector<std::string>{"a"});
  EXPECT_EQ(list_.Selected(), -1);
}

// With no show_scheduled_tasks connection, the status line gives the not-available note; once one
// is connected, it receives the selected name.
TEST_F(ProfileListTest, ScheduleOpensItsWindowOrSaysItIsNotThere) {
  Profile("daily", " /A");
  list_.Fill();
  SelectName("daily");
  list_.ScheduleClicked();
  EXPECT_EQ(ui_.status_text, NotAvailableNote(PendingWindow::kScheduledTasks));
  std::string scheduled;
  list_.connections.show_scheduled_tasks = [&](const std::string& name) { scheduled = name; };
  list_.ScheduleClicked();
  EXPECT_EQ(scheduled, "daily");
}

// ScheduleEnabled follows NtFeatures as it stands when a profile is selected, so selecting again
// after turning it on enables Schedule.
TEST_F(ProfileListTest, ScheduleNeedsPlatformFeatures) {
  Profile("daily", " /A");
  context_->NtFeatures = false;
  list_.ApplyPlatformFeatures();
  list_.Fill();
  SelectName("daily");
  EXPECT_FALSE(list_.ScheduleEnabled());
  context_->NtFeatures = true;
  list_.Select(0);
  EXPECT_TRUE(list_.ScheduleEnabled());
}

// Slashes are stripped inside option values too, so /SC:"/bin/run" shows as SC:binrun. The spaces
// left where /SRC: and /DST: stood stay before the options, so "/D" alone has none.
TEST_F(ProfileListTest, DetailsTextRemovesQuotesDirectoriesAndSlashes) {
  EXPECT_EQ(ProfileDetailsText(parser_, R"(/SRC:"/a b/" /DST:"/c/" /A /SC:"/bin/run")"),
            "Source:\r\n/a b/\r\n\r\nDestination:\r\n/c/\r\n\r\nOptions:\r\n  A SC:binrun");
  EXPECT_EQ(ProfileDetailsText(parser_, "/D"),
            "Source:\r\n\r\n\r\nDestination:\r\n\r\n\r\nOptions:\r\nD");
}

}  // namespace
}  // namespace quillmere::app
