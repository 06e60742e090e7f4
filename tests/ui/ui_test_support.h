#pragma once

#include <QWidget>
#include <functional>

namespace quillmere::testing {

/// Lets events run until `condition` holds or `timeout_ms` pass; true when it
/// holds.
bool WaitFor(const std::function<bool()>& condition, int timeout_ms = 5000);

/// Once a modal window is open (within a few seconds), runs `action` on it from
/// the event loop: the way a test answers a dialog that a call under test shows
/// and waits for.
void WhenModalOpens(std::function<void(QWidget& modal)> action);

/// Shows `window` and waits until it is exposed and active, so keys reach its
/// focus.
void ShowAndActivate(QWidget& window);

}  // namespace quillmere::testing
