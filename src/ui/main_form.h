#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <memory>

#include "app/command_line.h"
#include "app/main_window_model.h"
#include "engine/job_context.h"

class QLabel;
class QPushButton;

namespace quillmere::app {
class WindowJob;
}

namespace quillmere::ui {

class BusyIndicatorWidget;
class CollapsiblePanelWidget;
class JobThread;
class LogPanel;
class OptionControls;
class ProfilePanel;
class ProgressWindow;
class QtUserInterface;

/// @brief The program's working window over app::MainWindowModel: the directories, the
/// folding Options, Delete Options, Post Job Commands, Log Functions and Profiles panels, the
/// status line and the command buttons. Sync runs the job on a worker thread with a copy of the
/// options and a context of its own, so the window stays usable throughout; the busy light
/// stands in Sync's place and a click on it offers to stop the job. Enter presses Sync; Escape,
/// Exit and the close box end the process at once.
class MainForm : public QDialog, public app::OptionsFormListener, public app::CommandHost {
  Q_OBJECT

 public:
  /// A hidden window over `context` (the windows' own, on this thread), whose engine calls go
  /// through `ui`. Both must outlive the window. The load handler has run: panels folded,
  /// lists filled; the controls show the context's options.
  MainForm(engine::JobContext& context, QtUserInterface& ui);
  ~MainForm() override;

  app::MainWindowModel& Model() { return model_; }
  OptionControls& Controls() { return *controls_; }
  CollapsiblePanelWidget& Panel(app::MainPanel panel) const;
  ProfilePanel& Profiles() const { return *profiles_; }
  LogPanel& Logs() const { return *logs_; }
  QLabel* StatusLine() const { return status_; }
  QPushButton* SyncButton() const { return sync_; }
  QPushButton* ExitButton() const { return exit_; }
  QPushButton* HelpButton() const { return help_; }
  QPushButton* ConfigEmailButton() const { return config_email_; }
  QPushButton* ProgressButton() const { return progress_button_; }
  QPushButton* CmdLineButton() const { return cmd_line_; }
  BusyIndicatorWidget* BusyIndicator() const { return busy_; }
  /// The progress window; nullptr until it is first shown.
  ProgressWindow* Progress() const { return progress_window_; }
  /// True while a job runs on the worker thread.
  bool JobRunning() const;
  /// True unless the last job started from Sync failed or its report could not be mailed.
  bool LastJobSucceeded() const { return last_job_succeeded_; }

  /// What ends the process (with its exit status); tests replace it.
  std::function<void(int status)> end_process;

  /// Re-colours the check boxes and re-stacks the panels, the status line and the buttons,
  /// setting the window's height.
  void RefreshLayout();
  /// Centres the window on its screen and shows it.
  void ShowCentred();

  // app::OptionsFormListener
  void ControlChanged(app::FormControl control) override;
  void LayoutRefreshRequested() override { RefreshLayout(); }
  void FocusSyncRequested() override;

  // app::CommandHost
  void StartJob(const engine::JobOptions& options) override;
  void CancelJob() override;
  void PutOnClipboard(const std::string& text) override;
  void ShowProgressWindow(bool created) override;
  void EndProcess(int status) override;

 Q_SIGNALS:
  /// A job started from Sync has ended and the window has taken it back.
  void JobEnded();

 protected:
  /// Escape: Exit.
  void reject() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildTopArea();
  void BuildPanels();
  void BuildButtons();
  void FitPanels();
  void ConnectModel();
  void SetTabOrder();
  void ShowCommands();
  void ProgressArrived(const std::string& text);
  void JobThreadFinished();

  engine::JobContext& context_;
  QtUserInterface& ui_;
  app::CommandLine parser_;
  app::MainWindowModel model_;
  OptionControls* controls_ = nullptr;
  QWidget* top_area_ = nullptr;
  std::array<CollapsiblePanelWidget*, 5> panels_{};
  ProfilePanel* profiles_ = nullptr;
  LogPanel* logs_ = nullptr;
  QLabel* status_ = nullptr;
  QWidget* buttons_ = nullptr;
  QPushButton* help_ = nullptr;
  QPushButton* config_email_ = nullptr;
  QPushButton* progress_button_ = nullptr;
  QPushButton* cmd_line_ = nullptr;
  QPushButton* sync_ = nullptr;
  QPushButton* exit_ = nullptr;
  BusyIndicatorWidget* busy_ = nullptr;
  ProgressWindow* progress_window_ = nullptr;
  bool progress_placed_ = false;
  bool last_job_succeeded_ = true;
  JobThread* job_thread_ = nullptr;
  std::unique_ptr<app::WindowJob> job_;
};

}  // namespace quillmere::ui
