/*
 * Asks for a directory with a directories-only QFileDialog unless a test queued an answer with
 * SetNextFolderAnswer. The queued answer sits in a function-local optional and is used by exactly
 * one call.
 */
#include "ui/folder_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <optional>

#include "ui/dialog_owner.h"
#include "ui/qt_text.h"

namespace quillmere::ui {
namespace {

std::optional<std::string>& NextAnswer() {
  static std::optional<std::string> answer;
  return answer;
}

}  // namespace

std::string BrowseForFolder(QWidget* owner, const std::string& title,
                            const std::string& start_directory) {
  if (NextAnswer()) {
    // The answer is taken and the slot emptied, so only the next call gets it; a queued empty text
    // comes back as a cancel.
    std::string answer = std::move(*NextAnswer());
    NextAnswer().reset();
    return answer;
  }
  const QString start = ToQString(start_directory);
  QFileDialog dialog(OwnerOrMainWindow(owner), ToQString(title),
                     !start.isEmpty() && QDir(start).exists() ? start : QDir::homePath());
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList chosen = dialog.selectedFiles();
  // An accepted dialog with no selection also counts as cancelled.
  if (chosen.isEmpty()) return {};
  // cleanPath drops a trailing separator but keeps the root's.
  return ToStdString(QDir::cleanPath(chosen.first()));
}

void SetNextFolderAnswer(const std::string& directory) { NextAnswer() = directory; }

}  // namespace quillmere::ui
