#pragma once

#include <string>

#include "engine/job_context.h"

namespace quillmere::app {

/// Where the program lives: $QUILLMERE_HOME when set, else the executable's directory; the
/// executable name is the one it was started under (`invoked_as`), without an extension.
engine::ProgramLocation LocateProgram(const std::string& invoked_as);

}  // namespace quillmere::app
