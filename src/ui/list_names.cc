/*
 * Fills a QListWidget from a list of names, rebuilding its items only when the texts differ row by
 * row, then sets the current row; signals are blocked for the whole call.
 */
#include "ui/list_names.h"

#include <QListWidget>
#include <QSignalBlocker>

#include "ui/qt_text.h"

namespace quillmere::ui {

void ShowNames(QListWidget& list, const std::vector<std::string>& names, int selected,
               bool checkable) {
  // The blocker holds until return, so neither clear nor setCurrentRow reaches slots such as a
  // model's Select.
  const QSignalBlocker quiet(&list);
  bool same = list.count() == static_cast<int>(names.size());
  for (int row = 0; same && row < list.count(); ++row) {
    same = list.item(row)->text() == ToQString(names[static_cast<std::size_t>(row)]);
  }
  if (!same) {
    list.clear();
    for (const std::string& name : names) {
      auto* item = new QListWidgetItem(ToQString(name), &list);
      if (checkable) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
      }
    }
  }
  list.setCurrentRow(selected);
}

}  // namespace quillmere::ui
