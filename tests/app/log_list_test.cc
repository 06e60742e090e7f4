/*
 * Tests for LogList, which lists the .txt files in the LOGS folder under the fixture's home
 * directory, without their extension. It answers the Delete, Purge, View and Refresh clicks.
 * Messages, their flags, the status text and queued answers to questions go through the fixture's
 * recording UI, `ui_`. Viewing calls the `show_log_viewer` connection when one is set, and
 * otherwise puts a note with the log's path in the status text.
 */
#include "app/log_list.h"

#include <gtest/gtest.h>

#include "test_support/context_fixture.h"

namespace quillmere::app {
namespace {

using testing::Exists;
using testing::WriteFile;

class LogListTest : public testing::ContextTest {
 protected:
  // The list takes form_ by reference, so form_ must be declared before list_ in order to be built
  // first.
  LogListTest() : form_(*context_), list_(*context_, form_) {}

  std::string Logs() const { return Home() + "/LOGS/"; }
  // Selects by the shown name. FAIL() in a void helper marks the test failed but returns only from
  // this helper.
  void Select(const std::string& name) {
    for (std::size_t i = 0; i < list_.Names().size(); ++i) {
      if (list_.Names()[i] == name) return list_.Select(static_cast<int>(i));
    }
    FAIL() << name << " is not listed";
  }

  OptionsForm form_;
  LogList list_;
};

TEST_F(LogListTest, ListsNamesWithoutTheirExtensionSorted) {
  // Only regular, non-hidden .txt files count: notes.log, .hidden.txt and the dir.txt folder are
  // left out. The expected order puts "A" beside "a" and "b" before "LOG", so the sort does not
  // separate names by letter case.
  for (const char* file : {"LOG.quillmere2024-01-31.txt", "b.txt", "A.txt", "a.txt",
                           "nightly.quillmere2024-01-30.txt", "notes.log", ".hidden.txt"}) {
    WriteFile(Logs() + file, "x");
  }
  testing::MakeDirs(Logs() + "dir.txt");
  list_.Refresh();
  EXPECT_EQ(list_.Names(), (std::vector<std::string>{"A", "a", "b", "LOG.quillmere2024-01-31",
                                                     "nightly.quillmere2024-01-30"}));
}

TEST_F(LogListTest, DeleteRemovesExactlyTheSelectedFile) {
  // "day.txt.txt" loses only its last extension and shows as "day.txt". "day" has no .txt
  // extension and is not listed, so selecting "day" must delete day.txt alone.
  for (const char* file : {"day.txt", "day.txt.txt", "day2.txt", "day"}) {
    WriteFile(Logs() + file, "x");
  }
  list_.Refresh();
  Select("day");
  list_.DeleteClicked();
  EXPECT_FALSE(Exists(Logs() + "day.txt"));
  EXPECT_TRUE(Exists(Logs() + "day.txt.txt"));
  EXPECT_TRUE(Exists(Logs() + "day2.txt"));
  EXPECT_TRUE(Exists(Logs() + "day"));
  EXPECT_EQ(list_.Names(), (std::vector<std::string>{"day.txt", "day2"}));
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(LogListTest, DeleteWithoutASelectionSaysSo) {
  WriteFile(Logs() + "day.txt", "x");
  list_.Refresh();
  list_.DeleteClicked();
  // With no selection, an information message (flag 64) is shown and nothing is deleted.
  EXPECT_EQ(ui_.messages, std::vector<std::string>{"You must select a Log first."});
  EXPECT_EQ(ui_.message_flags, std::vector<int>{64});
  EXPECT_TRUE(Exists(Logs() + "day.txt"));
}

TEST_F(LogListTest, PurgeAskedAndAnsweredNoDeletesNothing) {
  WriteFile(Logs() + "one.txt", "x");
  list_.Refresh();
  // The queued No answers the Yes/No question that Purge asks before it deletes anything.
  ui_.QueueAnswer(engine::kResultNo);
  list_.PurgeClicked();
  EXPECT_EQ(ui_.messages, std::vector<std::string>{"Purge ALL logs?"});
  EXPECT_EQ(ui_.message_flags, std::vector<int>{engine::kYesNo});
  EXPECT_TRUE(Exists(Logs() + "one.txt"));
  EXPECT_EQ(list_.Names().size(), 1u);
}

TEST_F(LogListTest, PurgeAnsweredYesDeletesEveryLogAndNothingElse) {
  // Purge deletes only the .txt logs in LOGS: keep.log and a .txt file outside the folder stay.
  for (const char* file : {"one.txt", "two.txt", "keep.log"}) WriteFile(Logs() + file, "x");
  WriteFile(Home() + "/outside.txt", "x");
  list_.Refresh();
  ui_.QueueAnswer(engine::kResultYes);
  list_.PurgeClicked();
  EXPECT_TRUE(list_.Names().empty());
  EXPECT_FALSE(Exists(Logs() + "one.txt"));
  EXPECT_TRUE(Exists(Logs() + "keep.log"));
  EXPECT_TRUE(Exists(Home() + "/outside.txt"));
}

TEST_F(LogListTest, ViewWithoutASelectionDoesNothing) {
  WriteFile(Logs() + "day.txt", "x");
  list_.Refresh();
  int shown = 0;
  // Without a selection the viewer connection is not called, no message is shown and the status
  // text stays empty.
  list_.connections.show_log_viewer = [&](const std::string&, const std::string&) { ++shown; };
  list_.ViewClicked();
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_EQ(ui_.status_text, "");
}

TEST_F(LogListTest, ViewShowsTheLogOrSaysWhereItIs) {
  WriteFile(Logs() + "day.txt", "x");
  list_.Refresh();
  Select("day");
  // With no viewer connected, the status text carries the not-available note and the log's full
  // path. Once a viewer is connected, it gets the shown name as caption and the full path.
  list_.ViewClicked();
  EXPECT_EQ(ui_.status_text,
            NotAvailableNote(PendingWindow::kLogViewer) + " The log is " + Logs() + "day.txt");
  std::string caption, path;
  list_.connections.show_log_viewer = [&](const std::string& name, const std::string& file) {
    caption = name;
    path = file;
  };
  list_.ViewClicked();
  EXPECT_EQ(caption, "day");
  EXPECT_EQ(path, Logs() + "day.txt");
}

TEST_F(LogListTest, RefreshFindsWhatIsOnDisk) {
  list_.Refresh();
  EXPECT_TRUE(list_.Names().empty());
  WriteFile(Logs() + "new.txt", "x");
  // RefreshClicked reads the folder again, so a file written after the first Refresh appears.
  list_.RefreshClicked();
  EXPECT_EQ(list_.Names(), std::vector<std::string>{"new"});
}

}  // namespace
}  // namespace quillmere::app
