#pragma once

#include <string>

namespace quillmere::app {

/// The texts of the splash window.
struct SplashTexts {
  std::string product;    ///< "Quillmere"
  std::string platform;   ///< "Linux"
  std::string version;    ///< "Version " and major.minor.revision
  std::string copyright;  ///< the legal line
  std::string company;    ///< the maker
  std::string notice;     ///< the short legal notice at the bottom
};

/// The splash window's texts for this build.
SplashTexts SplashContent();

/// "Version " followed by major.minor.revision.
std::string VersionLabel(int major, int minor, int revision);

/// When the splash closes, as a state machine over its one-second timer: on the fifth tick,
/// or at once on any key press or click.
class SplashModel {
 public:
  static constexpr int kTickMilliseconds = 1000;
  static constexpr int kClosingTick = 5;

  /// One timer tick; true when the splash closes now.
  bool Tick();
  /// `milliseconds` pass; true when the splash is closed afterwards.
  bool Elapse(int milliseconds);
  /// A key press anywhere in the splash, or a click on its picture, labels or frame.
  void KeyOrClick() { closed_ = true; }

  bool Closed() const { return closed_; }
  int TickCount() const { return tick_count_; }

 private:
  int tick_count_ = 0;
  int pending_milliseconds_ = 0;
  bool closed_ = false;
};

}  // namespace quillmere::app
