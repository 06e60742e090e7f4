#pragma once

#include <string>
#include <vector>

class QListWidget;

namespace quillmere::ui {

/// Makes `list` show `names` in order and select row `selected` (-1: none), without raising
/// its signals; items are rebuilt only when the names differ, so a refresh keeps the scroll
/// position. With `checkable` every new item carries an unchecked check box.
void ShowNames(QListWidget& list, const std::vector<std::string>& names, int selected,
               bool checkable = false);

}  // namespace quillmere::ui
