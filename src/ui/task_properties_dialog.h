#pragma once

#include <QDialog>
#include <string>

#include "schedule/task_window_model.h"

class QCheckBox;
class QDialogButtonBox;
class QLineEdit;
class QTimeEdit;

namespace quillmere::ui {

/// @brief The small dialog that changes a scheduled task: its time of day, its day interval
/// (digits only, 1 to the largest interval a trigger takes), its comment and whether it is
/// disabled. OK (and Enter) keeps the values when the interval is valid; Cancel, Escape and
/// the window's close keep nothing. It stores nothing itself.
class TaskPropertiesDialog : public QDialog {
  Q_OBJECT

 public:
  /// The window caption of the dialog for task `task_name`.
  static std::string Caption(const std::string& task_name);

  /// Shows the dialog for task `task_name` modally, centred over `owner`, starting from
  /// `*properties`. True when the user pressed OK; `*properties` then holds the new values and
  /// is left alone otherwise. GUI thread only.
  static bool Edit(const std::string& task_name, schedule::TaskProperties* properties,
                   QWidget* owner);

  /// A dialog showing `properties` of task `task_name`, owned by `owner`; not shown yet.
  TaskPropertiesDialog(const std::string& task_name, const schedule::TaskProperties& properties,
                       QWidget* owner = nullptr);

  /// The values the dialog holds now; the interval is 0 when its field is empty.
  schedule::TaskProperties Values() const;

  QTimeEdit* TimeField() const { return time_; }
  QLineEdit* IntervalField() const { return interval_; }
  QLineEdit* CommentField() const { return comment_; }
  QCheckBox* DisabledBox() const { return disabled_; }
  QDialogButtonBox* Buttons() const { return buttons_; }

  /// OK: an interval outside its range is refused with a message, and the dialog stays open
  /// with the interval field selected.
  void accept() override;

 protected:
  /// Centres the dialog over its owner as it appears.
  void showEvent(QShowEvent* event) override;

 private:
  QTimeEdit* time_ = nullptr;
  QLineEdit* interval_ = nullptr;
  QLineEdit* comment_ = nullptr;
  QCheckBox* disabled_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace quillmere::ui
