/*
 * Checks MainWindowModel, which holds the panels, form, profile list, log list and commands built
 * on one test context. Model() builds the model on first use, so a test can first write profile
 * and log files and set NtFeatures and have the model see them at construction and Load. The host
 * only counts started jobs, which is all these tests need to see of Sync. Connect hands one set of
 * callbacks to every list, and the last test shows each list reaching its own callback.
 */
#include "app/main_window_model.h"

#include <gtest/gtest.h>

#include "test_support/context_fixture.h"

namespace quillmere::app {
namespace {

using testing::WriteFile;

struct StartedJobs : CommandHost {
  void StartJob(const engine::JobOptions&) override { ++started; }
  void CancelJob() override {}
  void PutOnClipboard(const std::string&) override {}
  void ShowProgressWindow(bool) override {}
  void EndProcess(int) override {}
  int started = 0;
};

class MainWindowModelTest : public testing::ContextTest {
 protected:
  MainWindowModel& Model() {
    if (!model_) {
      model_ = std::make_unique<MainWindowModel>(*context_, parser_, host_,
                                                 MainPanelSizes{.header = 375,
                                                                .options = 3000,
                                                                .delete_options_top = 1400,
                                                                .delete_options = 1600,
                                                                .post_job = 1500,
                                                                .logs = 2000,
                                                                .profiles = 2500});
    }
    return *model_;
  }

  CommandLine parser_;
  StartedJobs host_;
  std::unique_ptr<MainWindowModel> model_;
};

TEST_F(MainWindowModelTest, LoadingFoldsThePanelsAndFillsTheLists) {
  // A profile file in the home folder is listed by its name without the extension, and a log under
  // LOGS is listed without ".txt".
  WriteFile(Home() + "/nightly.profile", " /A\r\n");
  WriteFile(Home() + "/LOGS/LOG.quillmere2024-01-31.txt", "x");
  // With platform features on, both the event log box and scheduling are enabled after Load.
  context_->NtFeatures = true;
  Model().Load();
  EXPECT_STREQ(MainWindowModel::Caption(), "Quillmere");
  EXPECT_EQ(Model().panels.Panel(MainPanel::kProfiles).Height(), 375);
  EXPECT_EQ(Model().panels.Panel(MainPanel::kOptions).State(), 1);
  EXPECT_EQ(Model().profiles.Names(), std::vector<std::string>{"nightly"});
  EXPECT_EQ(Model().logs.Names(), std::vector<std::string>{"LOG.quillmere2024-01-31"});
  EXPECT_TRUE(Model().form.Enabled(FormControl::kEventLog));
  EXPECT_TRUE(Model().profiles.ScheduleEnabled());
}

TEST_F(MainWindowModelTest, WithoutPlatformFeaturesEventLogAndScheduleAreDisabled) {
  context_->NtFeatures = false;
  Model().Load();
  EXPECT_FALSE(Model().form.Enabled(FormControl::kEventLog));
  EXPECT_FALSE(Model().profiles.ScheduleEnabled());
}

// The first ShownAfterSplash starts nothing; only after AutoSync is set and the form refilled does
// showing the window start a job, and the busy indicator then shows.
TEST_F(MainWindowModelTest, AutoSyncPressesSyncOnceTheWindowShows) {
  Model().Load();
  Model().ShownAfterSplash();
  EXPECT_EQ(host_.started, 0);
  context_->options.AutoSync = true;
  Model().form.SetOptions();
  Model().ShownAfterSplash();
  EXPECT_EQ(host_.started, 1);
  EXPECT_TRUE(Model().commands.BusyIndicatorVisible());
}

// Files are written after Load, so Refresh and Fill must run before Select(0) can pick them; mail
// settings, the log viewer and scheduled tasks each count once, giving 3.
TEST_F(MainWindowModelTest, ConnectionsReachEveryList) {
  Model().Load();
  int opened = 0;
  PendingConnections connections;
  connections.open_mail_settings = [&] { ++opened; };
  connections.show_log_viewer = [&](const std::string&, const std::string&) { ++opened; };
  connections.show_scheduled_tasks = [&](const std::string&) { ++opened; };
  Model().Connect(connections);
  WriteFile(Home() + "/LOGS/day.txt", "x");
  WriteFile(Home() + "/p.profile", " /A\r\n");
  Model().logs.Refresh();
  Model().profiles.Fill();
  Model().logs.Select(0);
  Model().profiles.Select(0);
  Model().commands.ConfigEmailClicked();
  Model().logs.ViewClicked();
  Model().profiles.ScheduleClicked();
  EXPECT_EQ(opened, 3);
}

}  // namespace
}  // namespace quillmere::app
