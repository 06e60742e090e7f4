/*
 * Keeps the owner for dialogs in a function-local static QPointer, so a destroyed main window
 * reads back as nullptr, and centres dialogs with app::CentreOver over an owner's frame or a
 * screen's available area.
 */
#include "ui/dialog_owner.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include "app/window_geometry.h"
#include "ui/twips_metrics.h"

namespace quillmere::ui {
namespace {

QPointer<QWidget>& MainWindowPointer() {
  static QPointer<QWidget> window;
  return window;
}

}  // namespace

void SetMainWindow(QWidget* window) { MainWindowPointer() = window; }

QWidget* MainWindow() { return MainWindowPointer().data(); }

QWidget* OwnerOrMainWindow(QWidget* owner) { return owner != nullptr ? owner : MainWindow(); }

void PlaceCentredOver(QWidget& dialog, const QWidget* owner) {
  QRect area;
  if (owner != nullptr) {
    // window() makes a child widget given as owner stand for its top-level frame.
    area = owner->window()->frameGeometry();
  } else if (const QScreen* screen =
                 dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen()) {
    area = screen->availableGeometry();
  }
  // The frame's size once the window has one; before, the size of its inside.
  const QSize size = dialog.frameGeometry().size();
  const app::Rect place = app::CentreOver(ToRect(area), size.width(), size.height());
  dialog.move(place.left, place.top);
}

}  // namespace quillmere::ui
