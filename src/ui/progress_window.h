#pragma once

#include <QWidget>

#include "app/progress_window_model.h"

class QPlainTextEdit;
class QPushButton;

namespace quillmere::ui {

/// @brief The small tool window that shows the running text of the current job, over
/// app::ProgressWindowModel: a read-only text without line wrapping, kept at its newest line,
/// and OK, which hides it. Its close box discards the text, as the model says; the main window
/// then shows it afresh beside itself on its next use.
class ProgressWindow : public QWidget {
  Q_OBJECT

 public:
  /// A window over `model` (which must outlive it), kept above `main_window`, hidden.
  ProgressWindow(app::ProgressWindowModel& model, QWidget* main_window);

  QPlainTextEdit* TextArea() const { return text_; }
  QPushButton* OkButton() const { return ok_; }

  /// Shows the model's text with the caret at its end.
  void ShowText();
  /// Sizes the window as created and places it beside `main_window`, on its left when the
  /// right-hand place would begin beyond the screen.
  void PlaceBeside(const QWidget& main_window);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  app::ProgressWindowModel& model_;
  QPlainTextEdit* text_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace quillmere::ui
