/*
 * Builds and runs the program's modal message box. Show either hands back an answer queued by
 * SetNextAnswer, recording what was asked, or builds a box, runs it with exec and returns the code
 * that Finish stored. The constructor takes the icon and button captions from app::LookOfFlags and
 * lays out an icon column, a prompt column and a button column, with every size converted from
 * twips. Because the layout has a fixed size, every box has the same size. Enter goes to the
 * rules' default button index, and Escape or the close box go through reject, so these closes all
 * set answer_ through Finish.
 */
#include "ui/message_box.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/dialog_owner.h"
#include "ui/qt_text.h"
#include "ui/twips_metrics.h"

namespace quillmere::ui {
namespace {

using Measures = app::MessageBoxMeasures;

// The space the box keeps around its content, in twips: the buttons' and the text's distance
// from the top edge, and the same below them.
constexpr int kMarginTwips = 150;
// The grey frame drawn around the content: 3 pixels at the standard resolution.
constexpr int kFrameTwips = 45;
constexpr QRgb kFrameColour = 0x808080;

// A process-wide test hook. When next_answer is set, the next Show consumes it. last_answered
// keeps what that Show was asked. Nothing guards it across threads, since Show runs on the GUI
// thread only.
struct Hook {
  std::optional<int> next_answer;
  std::optional<MessageBox::Question> last_answered;
};

Hook& TheHook() {
  static Hook hook;
  return hook;
}

// kInformation and kNone both fall through to the information pixmap. The constructor never asks
// for kNone, because it hides the icon label instead.
QStyle::StandardPixmap PixmapOf(app::MessageIcon icon) {
  switch (icon) {
    case app::MessageIcon::kCritical:
      return QStyle::SP_MessageBoxCritical;
    case app::MessageIcon::kQuestion:
      return QStyle::SP_MessageBoxQuestion;
    case app::MessageIcon::kExclamation:
      return QStyle::SP_MessageBoxWarning;
    case app::MessageIcon::kInformation:
    case app::MessageIcon::kNone:
      break;
  }
  return QStyle::SP_MessageBoxInformation;
}

// A widget that keeps its place in the layout while hidden, so every box has one size.
void KeepPlaceWhenHidden(QWidget& widget) {
  QSizePolicy policy = widget.sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  widget.setSizePolicy(policy);
}

}  // namespace

int MessageBox::Show(const std::string& prompt, int flags, const std::string& caption,
                     QWidget* owner) {
  Hook& hook = TheHook();
  if (hook.next_answer) {
    const int answer = *hook.next_answer;
    // The queued answer is used once, so the Show after it displays a real box unless
    // SetNextAnswer is called again.
    hook.next_answer.reset();
    hook.last_answered = Question{prompt, flags, caption};
    return answer;
  }
  // A busy pointer left by a long operation would say the box is not waiting for the user.
  while (QGuiApplication::overrideCursor() != nullptr) QGuiApplication::restoreOverrideCursor();

  // exec blocks in a nested event loop until Finish calls done. Answer then reads the code that
  // Finish stored.
  MessageBox box(prompt, flags, caption, owner);
  box.exec();
  return box.Answer();
}

void MessageBox::SetNextAnswer(int result) { TheHook().next_answer = result; }

std::optional<MessageBox::Question> MessageBox::LastAnsweredQuestion() {
  return TheHook().last_answered;
}

// Qt::CustomizeWindowHint turns off the default title-bar hints, leaving only what
// Qt::WindowTitleHint asks for.
MessageBox::MessageBox(const std::string& prompt, int flags, const std::string& caption,
                       QWidget* owner)
    : QDialog(OwnerOrMainWindow(owner), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      look_(app::LookOfFlags(flags)) {
  setWindowTitle(ToQString(caption));
  setModal(true);

  const int icon_size = PixelsForTwips(*this, Measures::kIconSize);
  icon_ = new QLabel(this);
  icon_->setFixedSize(icon_size, icon_size);
  // A hidden icon still takes up its column, so the prompt starts at the same x whether or not
  // there is an icon.
  KeepPlaceWhenHidden(*icon_);
  if (look_.icon == app::MessageIcon::kNone) {
    icon_->hide();
  } else {
    const QIcon icon = style()->standardIcon(PixmapOf(look_.icon), nullptr, this);
    icon_->setPixmap(icon.pixmap(QSize(icon_size, icon_size), devicePixelRatioF()));
  }

  prompt_ = new QLabel(ToQString(prompt), this);
  prompt_->setTextFormat(Qt::PlainText);
  prompt_->setWordWrap(true);
  prompt_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  prompt_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  prompt_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // A fixed size: a long prompt is cut and the box never grows. The cut falls between two
  // lines, never through one.
  const QSize area = PixelSize(*this, Measures::kTextWidth, Measures::kTextHeight);
  // The height is rounded down to whole lines. For example, a 100-pixel area with 15-pixel line
  // spacing gives 100/15 = 6 lines, so 90 pixels. The max keeps one line when the area is shorter
  // than a line.
  const int line = prompt_->fontMetrics().lineSpacing();
  prompt_->setFixedSize(area.width(), std::max(area.height() / line, 1) * line);

  auto* button_column = new QVBoxLayout;
  // The spacing is the gap between the tops of the first two button slots minus one button's
  // height, which is the free space between two buttons.
  button_column->setSpacing(PixelsForTwips(
      *this, Measures::kButtonTops[1] - Measures::kButtonTops[0] - Measures::kButtonHeight));
  // All three buttons are always created. Those the style lacks are hidden but keep their place,
  // so the column never shifts.
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    auto* button = new QPushButton(this);
    // Enter always presses the first button, wherever the focus is: no button becomes the
    // default by taking the focus.
    button->setAutoDefault(false);
    button->setFixedWidth(PixelsForTwips(*this, Measures::kButtonWidth));
    button->setMinimumHeight(PixelsForTwips(*this, Measures::kButtonHeight));
    KeepPlaceWhenHidden(*button);
    if (i < look_.buttons.size()) {
      const std::string caption_text = look_.buttons[i];
      button->setText(ToQString(caption_text));
      // The result code is taken once per caption and captured in the lambda, so a click ends the
      // box with that code.
      const int result = app::ResultOfCaption(caption_text);
      connect(button, &QPushButton::clicked, this, [this, result] { Finish(result); });
    } else {
      button->hide();
    }
    buttons_[i] = button;
    button_column->addWidget(button);
  }
  button_column->addStretch();
  // Button 0 takes the default look and the focus only when the rules name it. keyPressEvent
  // handles Enter on its own either way.
  if (app::DefaultButtonIndex(look_) == 0) {
    buttons_[0]->setDefault(true);
    buttons_[0]->setFocus();
  }

  auto* icon_column = new QVBoxLayout;
  // The row's top margin already holds kMarginTwips, so only the rest of the icon's distance from
  // the top is added here.
  icon_column->addSpacing(PixelsForTwips(*this, Measures::kIconTop - kMarginTwips));
  icon_column->addWidget(icon_);
  icon_column->addStretch();

  auto* text_column = new QVBoxLayout;
  text_column->addSpacing(PixelsForTwips(*this, Measures::kTextTop - kMarginTwips));
  text_column->addWidget(prompt_);
  text_column->addStretch();

  auto* row = new QHBoxLayout(this);
  row->setSpacing(0);
  // SetFixedSize makes the dialog take the layout's size hint and stops it from being resized.
  row->setSizeConstraint(QLayout::SetFixedSize);
  const int margin = PixelsForTwips(*this, kMarginTwips);
  // The left margin is the icon's left offset, and the right margin is what is left of kWidth past
  // the button column.
  row->setContentsMargins(
      PixelsForTwips(*this, Measures::kIconLeft), margin,
      PixelsForTwips(*this, Measures::kWidth - Measures::kButtonLeft - Measures::kButtonWidth),
      margin);
  row->addLayout(icon_column);
  row->addSpacing(
      PixelsForTwips(*this, Measures::kTextLeft - Measures::kIconLeft - Measures::kIconSize));
  row->addLayout(text_column);
  row->addSpacing(
      PixelsForTwips(*this, Measures::kButtonLeft - Measures::kTextLeft - Measures::kTextWidth));
  row->addLayout(button_column);
}

void MessageBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Placing the box after the base showEvent means its final size is known when it is centred.
  PlaceCentredOver(*this, parentWidget());
}

void MessageBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // The index comes from the rules, not from Qt's default button. A negative index means no
    // default, so Enter is swallowed without closing the box.
    const int index = app::DefaultButtonIndex(look_);
    if (index >= 0) buttons_[static_cast<std::size_t>(index)]->click();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void MessageBox::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter painter(this);
  // The frame is at least one pixel, so a low resolution that rounds 45 twips to zero still draws
  // it.
  const int line = std::max(PixelsForTwips(*this, kFrameTwips), 1);
  const QColor grey(kFrameColour);
  // Four strips along the edges are painted over the dialog's own painting.
  painter.fillRect(0, 0, width(), line, grey);
  painter.fillRect(0, height() - line, width(), line, grey);
  painter.fillRect(0, 0, line, height(), grey);
  painter.fillRect(width() - line, 0, line, height(), grey);
}

void MessageBox::reject() { Finish(app::EscapeResult(look_)); }

void MessageBox::Finish(int result) {
  // answer_ is stored before done ends exec, so Show's Answer call sees it.
  answer_ = result;
  done(result);
}

}  // namespace quillmere::ui
