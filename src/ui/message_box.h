#pragma once

#include <QDialog>
#include <array>
#include <optional>
#include <string>

#include "app/message_box_rules.h"

class QLabel;
class QPushButton;

namespace quillmere::ui {

/// @brief The program's own message box: a prompt, the desktop theme's icon for the style
/// value and up to three buttons stacked at the right (app/message_box_rules.h decides which).
/// Enter presses the first button; Escape closes the box with the rules' escape result. The
/// box keeps its size whatever the prompt: text beyond the prompt's area is cut.
class MessageBox : public QDialog {
  Q_OBJECT

 public:
  /// What a box answered by SetNextAnswer was asked.
  struct Question {
    std::string prompt;
    int flags = 0;
    std::string caption;
  };

  /// Shows `prompt` under the window caption `caption` with the style value `flags`, modally,
  /// centred over `owner` (the main window when nullptr), and returns the result code of the
  /// clicked button (1 OK ... 7 No), or the escape result. Any busy pointer is taken away first.
  /// After SetNextAnswer it returns that answer at once and shows nothing. GUI thread only.
  static int Show(const std::string& prompt, int flags, const std::string& caption,
                  QWidget* owner = nullptr);

  /// The next Show returns `result` without showing a box; for tests of the windows that ask.
  static void SetNextAnswer(int result);

  /// The question that the last SetNextAnswer answered, if one did.
  static std::optional<Question> LastAnsweredQuestion();

  /// A box for `prompt`, `flags` and `caption`, owned by `owner`; not shown yet.
  MessageBox(const std::string& prompt, int flags, const std::string& caption,
             QWidget* owner = nullptr);

  /// The result code the box was closed with; 0 while it is open.
  int Answer() const { return answer_; }
  /// What the box shows: its icon and button captions.
  const app::MessageBoxLook& Look() const { return look_; }
  /// The button at `index` (0 top, 2 bottom); hidden when the style has no such button.
  QPushButton* Button(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }
  /// The label that shows the prompt.
  QLabel* PromptLabel() const { return prompt_; }
  /// The label that shows the icon; hidden for a style without one.
  QLabel* IconLabel() const { return icon_; }

 protected:
  /// Centres the box over its owner as it appears.
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  /// Escape and the window's close: the escape result of the rules.
  void reject() override;

 private:
  void Finish(int result);

  app::MessageBoxLook look_;
  int answer_ = 0;
  QLabel* icon_ = nullptr;
  QLabel* prompt_ = nullptr;
  std::array<QPushButton*, 3> buttons_{};
};

}  // namespace quillmere::ui
