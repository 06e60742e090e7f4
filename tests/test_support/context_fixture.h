#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/headless_ui.h"
#include "engine/job_context.h"
#include "test_support/fixed_clock.h"
#include "test_support/temp_dir.h"

namespace quillmere::testing {

/// A job context over a fresh program directory, with a quiet headless interface.
class ContextTest : public ::testing::Test {
 protected:
  // No test reaches the crontab of whoever runs it: a stand-in that always fails.
  ContextTest()
      : tmp_env_("TMPDIR", dir_ / "tmp"), crontab_env_("QUILLMERE_CRONTAB", "/bin/false") {
    MakeDirs(dir_ / "home");
    MakeDirs(dir_ / "home/LOGS");
    MakeDirs(dir_ / "tmp");
    ui_.echo_messages = false;
    context_ = std::make_unique<engine::JobContext>(
        engine::ProgramLocation{dir_ / "home", "quillmere", dir_ / "home/quillmere"}, ui_, clock_);
    context_->StartDir = dir_.path() + "/";
  }

  std::string Home() const { return dir_ / "home"; }
  /// Everything the daily logs in the program directory hold.
  std::string DailyLogs() const {
    std::string logs;
    RunCommand("cat '" + Home() + "'/LOGS/*.txt 2>/dev/null", &logs);
    return logs;
  }
  engine::JobOptions& options() { return context_->options; }

  /// The lines reported to the progress text so far, without their CR LF.
  std::vector<std::string> ProgressLines() const {
    std::vector<std::string> lines;
    std::string text = ui_.progress_text;
    for (std::size_t end; (end = text.find("\r\n")) != std::string::npos; text.erase(0, end + 2)) {
      lines.push_back(text.substr(0, end));
    }
    return lines;
  }

  TempDir dir_;
  ScopedEnv tmp_env_;
  ScopedEnv crontab_env_;
  engine::HeadlessUi ui_;
  FixedClock clock_{1706700000};  // 2024-01-31 11:20:00 UTC
  std::unique_ptr<engine::JobContext> context_;
};

}  // namespace quillmere::testing
