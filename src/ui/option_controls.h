#pragma once

#include <QObject>
#include <array>
#include <map>

#include "app/main_window_controls.h"
#include "app/options_form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace quillmere::ui {

/// @brief The main window's option controls over app::OptionsForm: a text box per text field,
/// a push-button check box per switch, the five delete options and the folder buttons. A user
/// edit goes to the form; what the form announces is shown, without running the form again.
/// The main window lays the controls out; this object only creates and binds them.
class OptionControls : public QObject {
  Q_OBJECT

 public:
  /// Creates the controls as children of `owner` (the main window places them), showing what
  /// `form` holds. `form` must outlive this.
  OptionControls(app::OptionsForm& form, QWidget* owner);

  QLineEdit* TextBox(app::FormControl box) const { return text_boxes_.at(box); }
  /// The label in front of a text box, with its caption.
  QLabel* Caption(app::FormControl box) const { return captions_.at(box); }
  QPushButton* CheckBox(app::FormControl box) const { return check_boxes_.at(box); }
  QRadioButton* DeleteOptionButton(app::DeleteOption option) const {
    return delete_options_.at(static_cast<std::size_t>(option));
  }
  QPushButton* FolderButton(app::FolderButton button) const {
    return folder_buttons_.at(static_cast<std::size_t>(button));
  }
  QLabel* OverwritesLabel() const { return overwrites_; }

  /// Shows what the form holds for `control`: text, check mark, selection, enabled state.
  void Show(app::FormControl control);
  /// Shows every control.
  void ShowAll();
  /// Gives each check box the background of its state.
  void Recolour();
  /// Tells the form that the text box holding the focus was left, as if the focus moved on;
  /// Enter presses Sync without moving the focus, and the job must see the box's value.
  void LeaveFocusedBox();

 protected:
  /// Leaving a text box runs the form's leave rule.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildTextBox(app::FormControl box, QWidget* owner);
  void BuildCheckBox(app::FormControl box, QWidget* owner);
  void ChooseFolder(app::FolderButton button);

  app::OptionsForm& form_;
  QWidget* owner_;
  std::map<app::FormControl, QLineEdit*> text_boxes_;
  std::map<app::FormControl, QLabel*> captions_;
  std::map<app::FormControl, QPushButton*> check_boxes_;
  std::array<QRadioButton*, 5> delete_options_{};
  std::array<QPushButton*, 4> folder_buttons_{};
  QLabel* overwrites_ = nullptr;
};

}  // namespace quillmere::ui
