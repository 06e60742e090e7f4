#pragma once

namespace quillmere::platform {

/// True when the environment names a display that accepts a connection: an X server through
/// DISPLAY (a local one is tried on its socket), a Wayland compositor through WAYLAND_DISPLAY,
/// or a Qt platform that needs no display (QT_QPA_PLATFORM "offscreen" or "minimal"). Opening
/// windows without one would end the process, so a run from cron must learn it first.
bool DisplayAvailable();

}  // namespace quillmere::platform
