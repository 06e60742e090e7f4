#pragma once

class QWidget;

namespace quillmere::ui {

/// Makes `window` the owner of dialogs opened without one (the main window); nullptr forgets
/// it. The window is not owned; a destroyed window is forgotten by itself. GUI thread only.
void SetMainWindow(QWidget* window);

/// The window set by SetMainWindow, or nullptr.
QWidget* MainWindow();

/// `owner` when it is given, else the main window (which may be nullptr).
QWidget* OwnerOrMainWindow(QWidget* owner);

/// Moves `dialog` so that its frame is centred over `owner`'s frame, without keeping it on the
/// screen; without an owner, centred on the screen it is on. Call it again once the dialog is
/// shown, when its frame is known.
void PlaceCentredOver(QWidget& dialog, const QWidget* owner);

}  // namespace quillmere::ui
