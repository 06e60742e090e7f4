/*
 * Converts text between the core's UTF-8 std::string and Qt's QString.
 */
#include "ui/qt_text.h"

namespace quillmere::ui {

QString ToQString(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToStdString(const QString& text) { return text.toStdString(); }

}  // namespace quillmere::ui
