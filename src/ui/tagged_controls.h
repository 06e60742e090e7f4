#pragma once

#include <QString>

class QWidget;

namespace quillmere::ui {

/// The name of the widget property that holds a control's tag text.
inline constexpr const char* kTagProperty = "quillmereTag";

/// Gives `control` the tag text `tag`, which groups controls for EnableTaggedControls.
void SetTag(QWidget& control, const QString& tag);

/// The tag text of `control`; empty when it has none.
QString Tag(const QWidget& control);

/// Enables or disables every control inside `form` whose tag contains `tag_word` (case
/// matters). Text and combo boxes among them also take the window-background colour when
/// enabled, and their container's background when disabled. GUI thread only.
void EnableTaggedControls(QWidget& form, const QString& tag_word, bool enabled);

}  // namespace quillmere::ui
