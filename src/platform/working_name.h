#pragma once

#include <string>

namespace quillmere::platform {

/// A new hidden name for a file the program is working on inside the user's tree: a copy being
/// written, or a file being overwritten before its removal. Such a name is never taken for the
/// user's own file, and what an interrupted job leaves under it is removed by a later run.
std::string NewWorkingName();

/// True when `name` is one made by NewWorkingName.
bool IsWorkingName(const std::string& name);

}  // namespace quillmere::platform
