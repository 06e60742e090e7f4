/*
 * Shows the running text of a job in a tool window kept above the main window, with only a title
 * and a close box. ShowText copies the model's text in; OK tells the model through HideByOk and
 * hides the window, while the close box calls CloseBox and clears the text. Every resize hands the
 * controls' current geometry to app::LayoutProgressControls, and PlaceBeside sizes the window
 * afresh and moves it where app::PlaceBesideMain says.
 */
#include "ui/progress_window.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include "ui/qt_text.h"
#include "ui/twips_metrics.h"

namespace quillmere::ui {

ProgressWindow::ProgressWindow(app::ProgressWindowModel& model, QWidget* main_window)
    : QWidget(main_window,
              Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      model_(model) {
  setWindowTitle(QString::fromUtf8(app::ProgressWindowModel::kCaption));
  text_ = new QPlainTextEdit(this);
  text_->setObjectName(QStringLiteral("txtProgress"));
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  ok_ = new QPushButton(QString::fromUtf8(app::ProgressWindowModel::kOkCaption), this);
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, [this] {
    model_.HideByOk();
    hide();
  });
  // The text's starting place and OK's size are set before the first resize, since resizeEvent
  // starts from the controls' current geometry.
  const int margin = PixelsForTwips(*this, 100);
  text_->move(margin, margin);
  ok_->resize(ok_->sizeHint());
  resize(PixelSize(*this, app::ProgressWindowModel::kCreatedWidth,
                   app::ProgressWindowModel::kCreatedHeight));
}

void ProgressWindow::ShowText() {
  QString text = ToQString(model_.Text());
  // Line ends become single newlines and one trailing newline is cut, so "a\r\nb\r\n" shows as
  // "a\nb" and the caret ends on the last line, not on an empty one below it.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  text_->setPlainText(text);
  text_->moveCursor(QTextCursor::End);
  // Moving to the end may scroll sideways to the end of the last line; resetting the bar shows
  // every line from its start.
  text_->horizontalScrollBar()->setValue(0);
}

void ProgressWindow::PlaceBeside(const QWidget& main_window) {
  // Resizing first drops any size the user gave it, so each placement starts from the created
  // size.
  resize(PixelSize(*this, app::ProgressWindowModel::kCreatedWidth,
                   app::ProgressWindowModel::kCreatedHeight));
  const QRect frame = main_window.frameGeometry();
  const QScreen* screen = main_window.screen();
  // QRect::right() is the last pixel inside, so a screen from x 0 that is 1920 wide gives 1919 + 1
  // = 1920. Without a screen, the edge is taken as just far enough for the window to fit right of
  // the main window.
  const int screen_right =
      screen != nullptr ? screen->availableGeometry().right() + 1 : frame.right() + width();
  const app::Rect place =
      app::PlaceBesideMain(ToRect(frame), frameGeometry().width(), screen_right);
  // place.height is the outer height; the frame's extra height is taken off to get the inner
  // height, so 600 with a 30-pixel title bar gives 570.
  resize(width(), place.height - (frameGeometry().height() - height()));
  move(place.left, place.top);
}

void ProgressWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const double dpi = logicalDpiY();
  const app::ProgressControls current{ToRect(text_->geometry()), ToRect(ok_->geometry())};
  const app::ProgressControls placed =
      app::LayoutProgressControls(width(), height(), current, app::ProgressSpacing::ForDpi(dpi));
  text_->setGeometry(ToQRect(placed.text));
  ok_->setGeometry(ToQRect(placed.ok));
}

void ProgressWindow::closeEvent(QCloseEvent* event) {
  // The model hears of the close before the text is cleared; QWidget::closeEvent then accepts the
  // event and the window hides.
  model_.CloseBox();
  text_->clear();
  QWidget::closeEvent(event);
}

}  // namespace quillmere::ui
