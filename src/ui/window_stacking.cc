#include "ui/window_stacking.h"

#include <QWidget>
#include <QWindow>

namespace quillmere::ui {
namespace {

void SetStaysOnTop(QWidget& widget, bool on) {
  QWidget& window = *widget.window();
  Qt::WindowFlags flags = window.windowFlags();
  flags.setFlag(Qt::WindowStaysOnTopHint, on);
  if (flags == window.windowFlags()) return;
  if (QWindow* handle = window.windowHandle()) {
    // QWidget::setWindowFlags re-creates a native window, which hides it (and ends a modal
    // dialog's wait); the native window takes the new hint in place.
    window.overrideWindowFlags(flags);
    handle->setFlags(flags);
  } else {
    window.setWindowFlags(flags);
  }
}

}  // namespace

void FormOnTop(QWidget& window) { SetStaysOnTop(window, true); }

void FormNotOnTop(QWidget& window) { SetStaysOnTop(window, false); }

}  // namespace quillmere::ui
