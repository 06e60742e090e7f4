/*
 * Shows the program's splash, a frameless modal dialog of twip-sized measures. ShowModal builds
 * one on the stack, shows it and runs a local event loop until its finished signal. The
 * constructor lays the icon beside a column of texts inside a raised frame, fixes the window's
 * size, keeps it on top and centres it. Once shown, the timer asks model_.Tick on each tick and
 * closes when it returns true; a key, a click or a close request reports KeyOrClick to the model
 * and closes at once. CloseNow stops the timer, drops the on-top state and ends the dialog, which
 * quits the waiting loop.
 */
#include "ui/splash_window.h"

#include <QEventLoop>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "ui/dialog_owner.h"
#include "ui/program_icon.h"
#include "ui/qt_text.h"
#include "ui/twips_metrics.h"
#include "ui/window_stacking.h"

namespace quillmere::ui {
namespace {

// Measures of the splash, in twips.
constexpr int kWidthTwips = 4650;
constexpr int kLogoLeftTwips = 270;
constexpr int kLogoTopTwips = 600;
constexpr int kLogoSizeTwips = 945;
constexpr int kTextLeftTwips = 1560;
constexpr int kTextTopTwips = 420;
// The platform's right edge stands this far left of the version's.
constexpr int kPlatformIndentTwips = 3765 - 3525;
constexpr int kNoticeMarginTwips = 60;
constexpr int kNoticeGapTwips = 180;

QLabel* MakeLabel(const std::string& text, double point_size, bool bold, QWidget* parent) {
  auto* label = new QLabel(ToQString(text), parent);
  // Plain text, so a text with markup characters is shown as written.
  label->setTextFormat(Qt::PlainText);
  QFont font = label->font();
  font.setPointSizeF(point_size);
  font.setBold(bold);
  label->setFont(font);
  return label;
}

}  // namespace

void SplashWindow::ShowModal(QWidget* parent) {
  SplashWindow splash(parent);
  QEventLoop wait;
  // done() emits finished, so CloseNow ends this loop whichever way the splash closes.
  connect(&splash, &QDialog::finished, &wait, &QEventLoop::quit);
  splash.show();
  // Before the program's event loop runs, showing a splash window lets pending events run, so
  // a key pressed during start-up can close it before show() returns; QDialog::exec would then
  // wait for ever.
  if (splash.isVisible()) wait.exec(QEventLoop::DialogExec);
}

SplashWindow::SplashWindow(QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setModal(true);
  const app::SplashTexts texts = app::SplashContent();
  setWindowTitle(ToQString(texts.product));

  auto* frame = new QFrame(this);
  frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
  frame->setLineWidth(2);

  auto* logo = new QLabel(frame);
  const int logo_size = PixelsForTwips(*this, kLogoSizeTwips);
  logo->setFixedSize(logo_size, logo_size);
  // The icon is painted at the screen's device pixel ratio, so it stays sharp on high-density
  // screens.
  logo->setPixmap(ProgramIcon().pixmap(QSize(logo_size, logo_size), devicePixelRatioF()));

  product_ = MakeLabel(texts.product, 14.25, true, frame);
  platform_ = MakeLabel(texts.platform, 12, true, frame);
  version_ = MakeLabel(texts.version, 9.75, true, frame);
  auto* copyright = MakeLabel(texts.copyright, 8.25, false, frame);
  auto* company = MakeLabel(texts.company, 8.25, false, frame);
  notice_ = MakeLabel(texts.notice, 8.25, false, frame);
  // Wrapping makes the notice's height depend on the width, which is why the height is later taken
  // from heightForWidth.
  notice_->setWordWrap(true);

  auto* platform_row = new QHBoxLayout;
  platform_row->addStretch();
  platform_row->addWidget(platform_);
  platform_row->addSpacing(PixelsForTwips(*this, kPlatformIndentTwips));

  auto* texts_column = new QVBoxLayout;
  texts_column->setSpacing(0);
  texts_column->addSpacing(PixelsForTwips(*this, kTextTopTwips));
  texts_column->addWidget(product_);
  texts_column->addLayout(platform_row);
  texts_column->addWidget(version_, 0, Qt::AlignRight);
  texts_column->addSpacing(PixelsForTwips(*this, 90));
  texts_column->addWidget(copyright);
  texts_column->addWidget(company);

  auto* logo_column = new QVBoxLayout;
  logo_column->addSpacing(PixelsForTwips(*this, kLogoTopTwips));
  logo_column->addWidget(logo);
  logo_column->addStretch();

  auto* top_row = new QHBoxLayout;
  top_row->setSpacing(0);
  // The frame's left margin is kNoticeMarginTwips, so 270 - 60 = 210 twips of space puts the logo
  // 270 twips from the frame's edge.
  top_row->addSpacing(PixelsForTwips(*this, kLogoLeftTwips - kNoticeMarginTwips));
  top_row->addLayout(logo_column);
  // The space from the logo's right edge to the texts: 1560 - 270 - 945 = 345 twips.
  top_row->addSpacing(PixelsForTwips(*this, kTextLeftTwips - kLogoLeftTwips - kLogoSizeTwips));
  top_row->addLayout(texts_column, 1);

  const int margin = PixelsForTwips(*this, kNoticeMarginTwips);
  auto* frame_column = new QVBoxLayout(frame);
  frame_column->setSpacing(PixelsForTwips(*this, kNoticeGapTwips));
  // Left 60, top 0, right 180 and bottom 180 twips.
  frame_column->setContentsMargins(margin, 0, margin * 3, margin * 3);
  frame_column->addLayout(top_row);
  frame_column->addWidget(notice_);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(frame);
  setFixedWidth(PixelsForTwips(*this, kWidthTwips));
  // The width is fixed first so that the height is measured at it; heightForWidth gives -1 when
  // the layout has no height-for-width, and then the size hint's height is used.
  setFixedHeight(heightForWidth(width()) > 0 ? heightForWidth(width()) : sizeHint().height());

  timer_.setInterval(app::SplashModel::kTickMilliseconds);
  connect(&timer_, &QTimer::timeout, this, &SplashWindow::TimerTick);

  FormOnTop(*this);
  PlaceCentredOver(*this, nullptr);
}

void SplashWindow::TimerTick() {
  if (model_.Tick()) CloseNow();
}

void SplashWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The timer starts when the window appears, so the ticks count from the moment the splash is
  // seen.
  timer_.start();
}

void SplashWindow::keyPressEvent(QKeyEvent* event) {
  // The key is accepted so that it goes no further; any key closes the splash, Escape included.
  event->accept();
  model_.KeyOrClick();
  CloseNow();
}

void SplashWindow::mousePressEvent(QMouseEvent* event) {
  event->accept();
  model_.KeyOrClick();
  CloseNow();
}

// QDialog reaches reject on a close request from the window system; it is handled like a key.
void SplashWindow::reject() {
  model_.KeyOrClick();
  CloseNow();
}

void SplashWindow::CloseNow() {
  // The timer is stopped first so that a pending tick cannot close the splash a second time.
  timer_.stop();
  FormNotOnTop(*this);
  done(Accepted);
}

}  // namespace quillmere::ui
