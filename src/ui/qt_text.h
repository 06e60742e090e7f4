#pragma once

#include <QString>
#include <string>

namespace quillmere::ui {

/// The core's text (UTF-8 bytes) as a Qt string; invalid bytes become replacement characters.
QString ToQString(const std::string& text);

/// A Qt string as the core's text: UTF-8 bytes.
std::string ToStdString(const QString& text);

}  // namespace quillmere::ui
