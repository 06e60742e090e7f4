#pragma once

class QWidget;

namespace quillmere::ui {

/// Keeps `window`'s top-level window above all windows that are not kept on top, without
/// moving, resizing, hiding or re-showing it. GUI thread only.
void FormOnTop(QWidget& window);

/// Takes that state away again, without moving, resizing, hiding or re-showing the window.
void FormNotOnTop(QWidget& window);

}  // namespace quillmere::ui
