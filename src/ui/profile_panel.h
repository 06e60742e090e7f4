#pragma once

#include <QWidget>

#include "app/profile_list.h"

class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace quillmere::ui {

/// @brief The body of the Profiles panel over app::ProfileList: the profile names (items with
/// check boxes that nothing reads), the selected profile's details and the Run Sel. (always
/// disabled), Schedule, Load, Delete and Save buttons. The active-profile box belongs to the
/// option controls; the main window puts it at the top of this body.
class ProfilePanel : public QWidget {
  Q_OBJECT

 public:
  /// A body showing `list`, which must outlive it; `name_row` (the caption and box of the
  /// active profile) goes on top.
  ProfilePanel(app::ProfileList& list, QWidget* name_row, QWidget* parent = nullptr);

  QListWidget* List() const { return list_; }
  QPlainTextEdit* Details() const { return details_; }
  QPushButton* RunSelectedButton() const { return run_selected_; }
  QPushButton* ScheduleButton() const { return schedule_; }
  QPushButton* LoadButton() const { return load_; }
  QPushButton* DeleteButton() const { return delete_; }
  QPushButton* SaveButton() const { return save_; }

  /// Shows what the list holds: names, selection, details, tool tip, Schedule's state.
  void ShowModel();

 private:
  app::ProfileList& model_;
  QListWidget* list_ = nullptr;
  QPlainTextEdit* details_ = nullptr;
  QPushButton* run_selected_ = nullptr;
  QPushButton* schedule_ = nullptr;
  QPushButton* load_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* save_ = nullptr;
};

}  // namespace quillmere::ui
