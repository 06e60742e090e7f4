#pragma once

#include <string>

class QWidget;

namespace quillmere::ui {

/// Asks for a directory with a folder dialog that shows directories only, modally, owned by
/// `owner` (the main window when nullptr), with `title` as its caption, opened at
/// `start_directory` (the home directory when empty or missing). Returns the chosen directory
/// without a trailing separator ("/" for the root), or an empty text when cancelled. After
/// SetNextFolderAnswer it returns that answer at once. GUI thread only.
std::string BrowseForFolder(QWidget* owner, const std::string& title,
                            const std::string& start_directory = {});

/// The next BrowseForFolder returns `directory` (empty: cancelled) without a dialog; for tests
/// of the windows that ask.
void SetNextFolderAnswer(const std::string& directory);

}  // namespace quillmere::ui
