#pragma once

#include <QWidget>

#include "app/log_list.h"

class QListWidget;
class QPushButton;

namespace quillmere::ui {

/// @brief The body of the Log Functions panel over app::LogList: the sorted log names and the
/// Refresh, View, Delete and Purge buttons; a double click on a name views it.
class LogPanel : public QWidget {
  Q_OBJECT

 public:
  /// A body showing `list`, which must outlive it.
  explicit LogPanel(app::LogList& list, QWidget* parent = nullptr);

  QListWidget* List() const { return list_; }
  QPushButton* RefreshButton() const { return refresh_; }
  QPushButton* ViewButton() const { return view_; }
  QPushButton* DeleteButton() const { return delete_; }
  QPushButton* PurgeButton() const { return purge_; }

  /// Shows what the list holds: names and selection.
  void ShowModel();

 private:
  app::LogList& model_;
  QListWidget* list_ = nullptr;
  QPushButton* refresh_ = nullptr;
  QPushButton* view_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* purge_ = nullptr;
};

}  // namespace quillmere::ui
