/*
 * Keeps the Log Functions list in step with the ".txt" files in the log directory. Refresh reads
 * the directory afresh, strips the extension, sorts with LogNameBefore, clears the selection and
 * raises on_changed. The button handlers first return focus to the form's Sync control, then act
 * on the selected name, and Delete and Purge refresh afterwards. Every path is LogDirectory plus
 * name plus extension.
 */
#include "app/log_list.h"

#include <algorithm>

#include "base/text.h"
#include "engine/file_support.h"
#include "platform/file_system.h"

namespace quillmere::app {
namespace {

constexpr const char* kExtension = ".txt";
// Must equal the length of kExtension, since Refresh cuts this many characters off each file name.
constexpr std::size_t kExtensionLength = 4;

// Folds only ASCII letters; every other byte compares unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool LogNameBefore(const std::string& a, const std::string& b) {
  const auto folded_less = [](char x, char y) {
    return static_cast<unsigned char>(Lower(x)) < static_cast<unsigned char>(Lower(y));
  };
  // For "apr" and "Apr" neither folded comparison holds, so the byte order decides and "Apr" ('A'
  // < 'a') comes first, with both before "May".
  if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), folded_less)) {
    return true;
  }
  if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), folded_less)) {
    return false;
  }
  // The final byte comparison keeps the order strict and fixed for std::sort.
  return a < b;
}

LogList::LogList(engine::JobContext& context, OptionsForm& form) : context_(context), form_(form) {}

std::string LogList::SelectedName() const {
  return selected_ < 0 ? std::string() : names_[static_cast<std::size_t>(selected_)];
}

void LogList::Refresh() {
  names_.clear();
  for (const std::string& file :
       engine::ListFileNames(context_.log.LogDirectory(), std::string("*") + kExtension)) {
    if (!base::TrimSpaces(file).empty()) {
      names_.push_back(file.substr(0, file.size() - kExtensionLength));
    }
  }
  std::sort(names_.begin(), names_.end(), LogNameBefore);
  // Old row numbers mean nothing after a reread and re-sort.
  selected_ = -1;
  Changed();
}

void LogList::Select(int index) {
  // An out-of-range row clears the selection, e.g. 5 in a three-name list gives -1.
  selected_ = index >= 0 && index < static_cast<int>(names_.size()) ? index : -1;
  Changed();
}

std::string LogList::LogPath(const std::string& name) const {
  return context_.log.LogDirectory() + name + kExtension;
}

void LogList::RefreshClicked() {
  Refresh();
  form_.FocusSync();
}

void LogList::ViewClicked() {
  form_.FocusSync();
  const std::string name = SelectedName();
  if (name.empty()) return;
  if (connections.show_log_viewer) {
    connections.show_log_viewer(name, LogPath(name));
  } else {
    context_.ui.SetStatusText(NotAvailableNote(PendingWindow::kLogViewer) + " The log is " +
                              LogPath(name));
  }
}

void LogList::DeleteClicked() {
  form_.FocusSync();
  const std::string name = SelectedName();
  // A name of only spaces counts as no selection.
  if (base::TrimSpaces(name).empty()) {
    context_.ui.ShowMessageBox("You must select a Log first.", engine::kIconInformation, "");
    return;
  }
  // The list is reread afterwards, so it shows what is left on disk.
  platform::RemoveFile(LogPath(name));
  Refresh();
}

void LogList::PurgeClicked() {
  form_.FocusSync();
  // Only an explicit No cancels; every other answer purges.
  if (context_.ui.ShowMessageBox("Purge ALL logs?", engine::kYesNo, "") == engine::kResultNo) {
    return;
  }
  const std::string directory = context_.log.LogDirectory();
  // The directory is listed again rather than using names_, so files added since the last refresh
  // are deleted too.
  for (const std::string& file : engine::ListFileNames(directory, std::string("*") + kExtension)) {
    platform::RemoveFile(directory + file);
  }
  Refresh();
}

void LogList::Changed() {
  if (on_changed) on_changed();
}

}  // namespace quillmere::app
