/*
 * Shows the frames of app::BusyIndicator and turns timer ticks, resizes and user input into calls
 * on it. SetRunning switches the model and the QTimer together; each timeout runs Step, which
 * advances the model and asks for a repaint. The model is given the widget's pixel size at
 * construction and on every resize, and paintEvent draws each entry of Columns as a one-pixel-wide
 * column at the same x position. Clicked is emitted for a left click that is pressed and released
 * inside, or for Space.
 */
#include "ui/busy_indicator_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace quillmere::ui {
namespace {

QColor ToColour(app::Rgb colour) { return {colour.red, colour.green, colour.blue}; }

}  // namespace

BusyIndicatorWidget::BusyIndicatorWidget(QWidget* parent) : QWidget(parent) {
  // paintEvent fills the whole rectangle first, so Qt need not erase the background beforehand.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::TabFocus);
  setCursor(Qt::PointingHandCursor);
  timer_.setInterval(app::BusyIndicator::kTickMilliseconds);
  connect(&timer_, &QTimer::timeout, this, &BusyIndicatorWidget::Step);
  // Gives the model a size before the first resize event arrives.
  model_.Resize(width(), height());
}

void BusyIndicatorWidget::SetRunning(bool running) {
  model_.SetEnabled(running);
  if (running) {
    timer_.start();
  } else {
    timer_.stop();
  }
  update();
}

std::optional<app::PropertyError> BusyIndicatorWidget::SetEffect(int effect) {
  // The repaint happens even when the value is refused.
  const auto refused = model_.SetEffect(effect);
  update();
  return refused;
}

std::optional<app::PropertyError> BusyIndicatorWidget::SetSpeed(int speed) {
  return model_.SetSpeed(speed);
}

void BusyIndicatorWidget::SetTail(int tail) { model_.SetTail(tail); }

void BusyIndicatorWidget::SetColours(app::Rgb back, app::Rgb fore) {
  model_.SetForeColour(fore);
  model_.SetBackColour(back);
  update();
}

void BusyIndicatorWidget::Step() {
  model_.Tick();
  update();
}

QSize BusyIndicatorWidget::sizeHint() const { return {75, 23}; }

void BusyIndicatorWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), ToColour(model_.BackColour()));
  // The picture is one colour per column; neighbouring columns of one colour are one rectangle.
  const std::vector<app::Rgb>& columns = model_.Columns();
  const int count = static_cast<int>(columns.size());
  // For columns A A B this draws a rectangle at x 0, 2 wide, then one at x 2, 1 wide.
  for (int first = 0; first < count;) {
    int end = first + 1;
    while (end < count &&
           columns[static_cast<std::size_t>(end)] == columns[static_cast<std::size_t>(first)]) {
      ++end;
    }
    painter.fillRect(QRect(first, 0, end - first, height()),
                     ToColour(columns[static_cast<std::size_t>(first)]));
    first = end;
  }
  if (hasFocus()) {
    painter.setPen(QPen(ToColour(model_.ForeColour()), 1, Qt::DotLine));
    // Shrinking by one pixel keeps the right and bottom lines of a one-pixel pen inside the
    // widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void BusyIndicatorWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  model_.Resize(width(), height());
}

void BusyIndicatorWidget::mousePressEvent(QMouseEvent* event) {
  // A press with another button clears the flag, so a later left release alone is not a click.
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void BusyIndicatorWidget::mouseReleaseEvent(QMouseEvent* event) {
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  if (click) Q_EMIT Clicked();
}

void BusyIndicatorWidget::keyPressEvent(QKeyEvent* event) {
  // Auto-repeat is ignored, so holding Space emits Clicked once.
  if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
    event->accept();
    Q_EMIT Clicked();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace quillmere::ui
