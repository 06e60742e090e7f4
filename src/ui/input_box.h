#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "app/input_box_rules.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace quillmere::ui {

/// @brief The program's own input box: a prompt, one line of text and the buttons Ok, Cancel
/// and (when help is offered) Help, over app/input_box_rules.h. Enter presses Ok; the field
/// can be kept to digits. Escape does nothing while the field has the focus.
class InputBox : public QDialog {
  Q_OBJECT

 public:
  /// Asks for one line of text as `request` says, modally, placed at its position or centred
  /// over `owner` (the main window when nullptr). Returns the text for Ok and an empty text
  /// for Cancel or a closed box. After SetNextAnswer it returns that text at once and shows
  /// nothing. GUI thread only.
  static std::string Ask(const app::InputBoxRequest& request, QWidget* owner = nullptr);

  /// The next Ask returns `text` without showing a box; for tests of the windows that ask.
  static void SetNextAnswer(const std::string& text);

  /// The request that the last SetNextAnswer answered, if one did.
  static std::optional<app::InputBoxRequest> LastAnsweredRequest();

  /// A box for `request` owned by `owner`; not shown yet.
  InputBox(const app::InputBoxRequest& request, QWidget* owner = nullptr);

  /// What the box returns: the field's text after Ok, empty otherwise.
  const std::string& Entered() const { return entered_; }
  QLineEdit* Field() const { return field_; }
  QPushButton* Button(app::InputBoxButton button) const;
  QLabel* PromptLabel() const { return prompt_; }

 protected:
  /// Places the box as it appears: at the requested position, or centred over its owner.
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  /// The window's close: as Cancel.
  void reject() override;

 private:
  void Finish(app::InputBoxButton button);

  int x_twips_;
  int y_twips_;
  std::string entered_;
  QLabel* prompt_ = nullptr;
  QLineEdit* field_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_ = nullptr;
};

}  // namespace quillmere::ui
