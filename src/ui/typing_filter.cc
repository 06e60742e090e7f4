#include "ui/typing_filter.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "ui/qt_text.h"

namespace quillmere::ui {
namespace {

constexpr int kBackspace = 8;

// Only printable characters and backspace are typed characters; other control codes (Enter,
// Escape, the shortcuts such as Ctrl+V) are commands and always pass.
bool IsTypedCharacter(char32_t code) { return code == kBackspace || (code >= 32 && code != 127); }

}  // namespace

TypingFilter* TypingFilter::Install(QLineEdit& field, AcceptsCode accepts_code,
                                    SettleEdit settle_edit) {
  return new TypingFilter(field, std::move(accepts_code), std::move(settle_edit));
}

TypingFilter::TypingFilter(QLineEdit& field, AcceptsCode accepts_code, SettleEdit settle_edit)
    : QObject(&field),
      field_(field),
      accepts_code_(std::move(accepts_code)),
      settle_edit_(std::move(settle_edit)),
      before_(field.text()) {
  field.installEventFilter(this);
  // textEdited comes before textChanged, so before_ still holds the text before the edit. A
  // settled edit sets the text again inside textEdited; the textChanged that follows still
  // carries the refused text, so the field itself is read.
  connect(&field, &QLineEdit::textChanged, this, [this] { before_ = field_.text(); });
  connect(&field, &QLineEdit::textEdited, this, &TypingFilter::Settle);
}

bool TypingFilter::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &field_ || event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  const bool shortcut =
      key->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (shortcut) return false;
  for (const char32_t code : key->text().toUcs4()) {
    if (IsTypedCharacter(code) && !accepts_code_(static_cast<int>(code))) return true;
  }
  return false;
}

void TypingFilter::Settle(const QString& edited) {
  if (!settle_edit_) return;
  const QString kept = ToQString(settle_edit_(ToStdString(before_), ToStdString(edited)));
  if (kept == edited) return;
  const int cursor = field_.cursorPosition();
  field_.setText(kept);
  field_.setCursorPosition(std::min(cursor, static_cast<int>(kept.size())));
}

}  // namespace quillmere::ui
