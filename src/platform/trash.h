#pragma once

#include <string>

#include "platform/directory.h"
#include "platform/os_error.h"

namespace quillmere::platform {

/// Moves entry `name` of `directory` (whose absolute path is `directory_path`) to the user's
/// trash as the freedesktop.org trash standard describes: the home trash when the entry
/// lives on the same file system, otherwise $topdir/.Trash/$uid or $topdir/.Trash-$uid of its
/// own file system. Writes the .trashinfo record first, then moves the entry. Directories are
/// refused (EISDIR). Fails, leaving the entry where it was, when any step fails.
OsError MoveToTrash(const Directory& directory, const std::string& directory_path,
                    const std::string& name);

/// The home trash directory: $XDG_DATA_HOME/Trash, or ~/.local/share/Trash.
std::string HomeTrashDirectory();

}  // namespace quillmere::platform
