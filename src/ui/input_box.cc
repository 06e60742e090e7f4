/*
 * Builds and runs the modal one-line input box. Ask either hands back an answer queued in a
 * process-wide hook or builds an InputBox, runs exec and returns Entered. The constructor lays out
 * the icon, the prompt, the Ok/Cancel/Help column and the field in twips converted to pixels, and
 * adds a digit filter when the request is numeric. showEvent places the box only once it is shown,
 * when its layout size is known. The buttons, Enter, Escape and reject all end in Finish, which
 * lets app::InputBoxResult decide the returned text and closes the dialog as Accepted only for Ok.
 */
#include "ui/input_box.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/dialog_owner.h"
#include "ui/qt_text.h"
#include "ui/twips_metrics.h"
#include "ui/typing_filter.h"

namespace quillmere::ui {
namespace {

using Measures = app::InputBoxMeasures;

// The layout's spacing in twips: the field's margin at the left and right edges, the icon's
// distance from the prompt, the prompt's from the buttons, and the buttons' width.
constexpr int kSideMarginTwips = Measures::kField.left;
// The gap is what lies between the icon's right edge and the prompt's left edge: the icon starts
// at kIconLeft and is 480 twips wide, the same size used for icon_size in the constructor.
constexpr int kIconGapTwips = Measures::kPrompt.left - Measures::kIconLeft - 480;
constexpr int kButtonGapTwips = 105;
constexpr int kButtonWidthTwips = 1020;
constexpr int kButtonSpacingTwips = 45;
constexpr int kBottomMarginTwips = 90;

// State shared by every Ask in the process: an answer queued for the next Ask, and the request
// that such an answer was last given to.
struct Hook {
  std::optional<std::string> next_answer;
  std::optional<app::InputBoxRequest> last_answered;
};

// A function-local static is built on the first call, so the hook exists before any Ask or
// SetNextAnswer uses it, whatever order they run in.
Hook& TheHook() {
  static Hook hook;
  return hook;
}

}  // namespace

std::string InputBox::Ask(const app::InputBoxRequest& request, QWidget* owner) {
  Hook& hook = TheHook();
  // A queued answer is used once: it is moved out and reset, so the following Ask shows a real box
  // again unless SetNextAnswer is called anew.
  if (hook.next_answer) {
    std::string answer = std::move(*hook.next_answer);
    hook.next_answer.reset();
    hook.last_answered = request;
    return answer;
  }
  // The box lives on the stack. exec runs a nested event loop until Finish calls done, and Entered
  // is read after exec returns, while the box still exists.
  InputBox box(request, owner);
  box.exec();
  return box.Entered();
}

void InputBox::SetNextAnswer(const std::string& text) { TheHook().next_answer = text; }

std::optional<app::InputBoxRequest> InputBox::LastAnsweredRequest() {
  return TheHook().last_answered;
}

// The request's x and y are only stored here; showEvent applies them once the box has its final
// size. The flags ask for a title bar without the default set of title-bar buttons.
InputBox::InputBox(const app::InputBoxRequest& request, QWidget* owner)
    : QDialog(OwnerOrMainWindow(owner), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      x_twips_(request.x),
      y_twips_(request.y) {
  setWindowTitle(ToQString(request.title));
  setModal(true);

  // The icon is 480 twips square. The pixmap is requested at the device pixel ratio so it is not
  // scaled up on high-density screens.
  const int icon_size = PixelsForTwips(*this, 480);
  auto* icon = new QLabel(this);
  icon->setFixedSize(icon_size, icon_size);
  icon->setPixmap(style()
                      ->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this)
                      .pixmap(QSize(icon_size, icon_size), devicePixelRatioF()));

  prompt_ = new QLabel(ToQString(request.prompt), this);
  prompt_->setTextFormat(Qt::PlainText);
  prompt_->setWordWrap(true);
  prompt_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // A fixed prompt area: a long prompt wraps inside it and does not make the box grow.
  prompt_->setFixedSize(PixelSize(*this, Measures::kPrompt.width, Measures::kPrompt.height));

  field_ = new QLineEdit(ToQString(request.default_text), this);
  field_->setMinimumHeight(PixelsForTwips(*this, Measures::kField.height));
  // The default text starts selected, so the first key typed replaces it.
  field_->selectAll();
  // Two filters are installed, both in numeric mode. The first judges each key code; the second
  // reduces the text as edited and ignores the text from before the edit.
  if (request.numeric_only) {
    TypingFilter::Install(
        *field_, [](int code) { return app::InputBoxAcceptsKey(true, code); },
        [](const std::string&, const std::string& edited) {
          return app::FilterInputText(true, edited);
        });
  }

  auto* button_column = new QVBoxLayout;
  button_column->setSpacing(PixelsForTwips(*this, kButtonSpacingTwips));
  // Each button calls Finish with its own InputBoxButton. The captions come from the rules, so the
  // window shows the same words that app::InputBoxCaption gives.
  const auto make_button = [&](app::InputBoxButton which) {
    auto* button = new QPushButton(ToQString(app::InputBoxCaption(which)), this);
    // Enter presses Ok wherever the focus is.
    button->setAutoDefault(false);
    button->setFixedWidth(PixelsForTwips(*this, kButtonWidthTwips));
    connect(button, &QPushButton::clicked, this, [this, which] { Finish(which); });
    button_column->addWidget(button);
    return button;
  };
  ok_ = make_button(app::InputBoxButton::kOk);
  cancel_ = make_button(app::InputBoxButton::kCancel);
  help_ = make_button(app::InputBoxButton::kHelp);
  // Help is built in every case but only shown when app::ShowsHelpButton says so, so Button(kHelp)
  // never returns nullptr.
  help_->setVisible(app::ShowsHelpButton(request));
  button_column->addStretch();
  ok_->setDefault(true);

  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  // The row should start kIconLeft from the window's edge. The column's left margin already
  // supplies kSideMarginTwips, so only the difference is added here.
  row->addSpacing(PixelsForTwips(*this, Measures::kIconLeft - kSideMarginTwips));
  row->addWidget(icon, 0, Qt::AlignTop);
  row->addSpacing(PixelsForTwips(*this, kIconGapTwips));
  row->addWidget(prompt_, 0, Qt::AlignTop);
  row->addSpacing(PixelsForTwips(*this, kButtonGapTwips));
  row->addLayout(button_column);

  auto* column = new QVBoxLayout(this);
  column->setSpacing(PixelsForTwips(*this, kButtonGapTwips));
  // SetFixedSize holds the box at its layout's size hint, so it cannot be resized and always fits
  // its contents.
  column->setSizeConstraint(QLayout::SetFixedSize);
  const int side = PixelsForTwips(*this, kSideMarginTwips);
  column->setContentsMargins(side, PixelsForTwips(*this, Measures::kPrompt.top), side,
                             PixelsForTwips(*this, kBottomMarginTwips));
  column->addLayout(row);
  column->addWidget(field_);
  // The field takes the focus, so the box opens ready for typing, with the default text selected.
  field_->setFocus();
}

void InputBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Where the box stands: a coordinate that is given is screen twips; one that is negative is
  // taken from the box centred over its owner.
  PlaceCentredOver(*this, parentWidget());
  // PlaceCentredOver supplies the default position. Each coordinate of the request that is not
  // negative then replaces its own axis. For example, x = 1440 and y = -1 put the left edge at
  // 1440 twips in pixels and keep the centred vertical position.
  QPoint place = pos();
  if (x_twips_ >= 0) place.setX(PixelsForTwips(*this, x_twips_));
  if (y_twips_ >= 0) place.setY(PixelsForTwips(*this, y_twips_));
  move(place);
}

QPushButton* InputBox::Button(app::InputBoxButton button) const {
  // The switch covers every enumerator; the nullptr after it only covers a value outside the enum.
  switch (button) {
    case app::InputBoxButton::kOk:
      return ok_;
    case app::InputBoxButton::kCancel:
      return cancel_;
    case app::InputBoxButton::kHelp:
      return help_;
  }
  return nullptr;
}

void InputBox::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    // Enter is handled here so that it presses Ok even when Cancel or Help has the focus, because
    // their autoDefault is off.
    case Qt::Key_Return:
    case Qt::Key_Enter:
      ok_->click();
      event->accept();
      return;
    case Qt::Key_Escape:
      // The field keeps Escape to itself; on a button, Escape is Cancel.
      if (!field_->hasFocus()) Finish(app::InputBoxButton::kCancel);
      event->accept();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

// The title bar's close and QDialog's own Escape handling both arrive here, so they go through the
// same rules as the Cancel button.
void InputBox::reject() { Finish(app::InputBoxButton::kCancel); }

void InputBox::Finish(app::InputBoxButton button) {
  // Help would hand a request to the help viewer; no caller offers help, and the box returns
  // what it held before, as the rules say.
  entered_ = app::InputBoxResult(button, ToStdString(field_->text()), entered_);
  // Only Ok makes exec report Accepted; Cancel and Help both report Rejected, and the text
  // entered_ holds comes from InputBoxResult in every case.
  done(button == app::InputBoxButton::kOk ? Accepted : Rejected);
}

}  // namespace quillmere::ui
