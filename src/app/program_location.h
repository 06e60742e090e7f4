#pragma once

#include <string>

#include "engine/job_context.h"

namespace quillmere::app {

/// Where the program lives: $QUILLMERE_HOME when set, else the executable's directory when this
/// user may write there (a build tree, a portable copy), else UserDataDirectory(). The
/// executable name is the one it was started under (`invoked_as`), without an extension.
engine::ProgramLocation LocateProgram(const std::string& invoked_as);

/// The program directory of an installed copy: ${XDG_DATA_HOME:-~/.local/share}/quillmere.
std::string UserDataDirectory();

}  // namespace quillmere::app
