#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "schedule/task_scheduler.h"
#include "schedule/task_window_model.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace quillmere::engine {
struct JobContext;
}

namespace quillmere::ui {

/// What the task window reaches of the main window: its profile-name box and the profiles.
struct ProfileBoxAccess {
  /// What the main window's profile-name box holds as the window opens.
  std::string text;
  /// Writes the box (Add New writes "default" into an empty one); may be empty.
  std::function<void(const std::string& text)> set_text;
  /// The switch text stored in the profile of that name; nullopt when there is no such
  /// profile. May be empty: every profile then counts as missing.
  std::function<std::optional<std::string>(const std::string& name)> read_switches;
};

/// @brief The scheduled-task window, "Task Scheduler": the program's tasks in the user's
/// crontab, the selected task's run times, status and schedule, and Add New, Properties,
/// Delete and OK. The right-hand column (comments, flags, program, creator, "Re&fresh" and
/// "&Run Now!") lies beyond the window's narrowed width: the window can be widened to show
/// it, and it widens by itself when the focus moves there. A thin shell over
/// schedule::TaskWindowModel; nothing here shows an error. GUI thread only.
class TaskWindow : public QDialog {
  Q_OBJECT

 public:
  /// The window over `scheduler`, making tasks that start `program`, for the main window's
  /// profile box `profiles`; owned by `owner` (the main window when nullptr). The list and
  /// the fields are filled at once; the window is not shown yet.
  TaskWindow(schedule::TaskScheduler& scheduler, schedule::TaskProgram program,
             ProfileBoxAccess profiles, QWidget* owner = nullptr);

  /// "&Add New": replaces the profile's task by a new one that runs every day from now on at
  /// this time of day, warns when the profile cannot run unattended, then shows the new
  /// task's properties. The list is not refreshed.
  void AddNewClicked();
  /// "&Properties": the selected task's properties dialog; then the list is read again
  /// (keeping the position) and the fields are filled.
  void PropertiesClicked();
  /// "&Delete": removes the selected task, reads the list again and fills the fields.
  void DeleteClicked();
  /// "&Run Now!": starts the selected task's command now, detached.
  void RunNowClicked();
  /// "Re&fresh": reads the list again, selecting nothing.
  void RefreshClicked();

  /// What the profile-name box holds now, as far as this window knows.
  const std::string& ProfileBoxText() const { return profiles_.text; }
  const schedule::TaskWindowModel& Model() const { return model_; }

  QListWidget* TaskList() const { return list_; }
  QPushButton* AddNewButton() const { return add_new_; }
  QPushButton* PropertiesButton() const { return properties_; }
  QPushButton* DeleteButton() const { return delete_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* RefreshButton() const { return refresh_; }
  QPushButton* RunNowButton() const { return run_now_; }
  QLabel* LastRuntime() const { return last_runtime_; }
  QLabel* NextRuntime() const { return next_runtime_; }
  QLabel* Status() const { return status_; }
  QPlainTextEdit* Schedule() const { return schedule_; }
  QPlainTextEdit* Comments() const { return comments_; }
  QPlainTextEdit* Flags() const { return flags_; }
  QLabel* ProgramFile() const { return program_file_; }
  QLabel* Creator() const { return creator_; }
  QLabel* Options() const { return options_; }
  /// Everything the window holds, beyond its narrowed width too.
  QWidget* Form() const { return form_; }

 protected:
  /// Centres the window over its owner as it appears.
  void showEvent(QShowEvent* event) override;
  /// The form keeps its size; only the part the window shows changes.
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildForm();
  void SizeWindow();
  /// Shows the properties dialog of task `task_name` and stores what it gives.
  void ShowProperties(const std::string& task_name);
  /// The list as the model holds it, with its selection.
  void FillList();
  /// ShowTaskInfo, and the fields as the model filled them.
  void ShowTaskInfo();
  /// Widens the window to its whole form when `widget`, inside the form, is out of view.
  void RevealFocus(QWidget* widget);

  schedule::TaskWindowModel model_;
  ProfileBoxAccess profiles_;

  QWidget* form_ = nullptr;
  QWidget* left_ = nullptr;
  QListWidget* list_ = nullptr;
  QPushButton* add_new_ = nullptr;
  QPushButton* properties_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* refresh_ = nullptr;
  QPushButton* run_now_ = nullptr;
  QLabel* last_runtime_ = nullptr;
  QLabel* next_runtime_ = nullptr;
  QLabel* status_ = nullptr;
  QPlainTextEdit* schedule_ = nullptr;
  QPlainTextEdit* comments_ = nullptr;
  QPlainTextEdit* flags_ = nullptr;
  QLabel* program_file_ = nullptr;
  QLabel* creator_ = nullptr;
  QLabel* options_ = nullptr;
};

/// Shows the task window modally over `owner` for the user's crontab and the profiles of
/// `context`'s program directory, creating tasks that start `context.program.executable_path`
/// (with the program directory when $QUILLMERE_HOME gave it). `profile_box_text` is what the
/// main window's profile-name box holds; `set_profile_box` writes the box again (Add New puts
/// "default" into an empty one) and may be empty. Returns when the window closes.
void ShowScheduledTaskWindow(QWidget* owner, engine::JobContext& context,
                             const std::string& profile_box_text,
                             const std::function<void(const std::string&)>& set_profile_box = {});

}  // namespace quillmere::ui
