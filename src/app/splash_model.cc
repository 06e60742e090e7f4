/*
 * Builds the splash window's texts and counts its one-second timer ticks until the splash closes.
 */
#include "app/splash_model.h"

#include "base/program_version.h"

namespace quillmere::app {

std::string VersionLabel(int major, int minor, int revision) {
  return "Version " + std::to_string(major) + "." + std::to_string(minor) + "." +
         std::to_string(revision);
}

SplashTexts SplashContent() {
  return {base::kProductName,
          "Linux",
          VersionLabel(base::kVersionMajor, base::kVersionMinor, base::kVersionRevision),
          "Copyright (C) Brackenfold",
          "Brackenfold",
          "Quillmere comes without any warranty. Cleaning and secure deletion remove files for "
          "good: check the options of a job before you run it. You may copy and share this "
          "program only whole and unchanged."};
}

bool SplashModel::Tick() {
  // Once closed, further ticks leave the count as it is.
  if (closed_) return true;
  ++tick_count_;
  if (tick_count_ >= kClosingTick) closed_ = true;
  return closed_;
}

bool SplashModel::Elapse(int milliseconds) {
  pending_milliseconds_ += milliseconds;
  // Whole seconds are drained one tick at a time and the remainder carries over. Elapse(2500)
  // ticks twice and keeps 500, so a later Elapse(500) ticks a third time. The loop stops when the
  // splash closes and leaves any surplus pending.
  for (; !closed_ && pending_milliseconds_ >= kTickMilliseconds;
       pending_milliseconds_ -= kTickMilliseconds) {
    Tick();
  }
  return closed_;
}

}  // namespace quillmere::app
