#include "app/profiles.h"

#include "app/switch_table.h"
#include "base/text.h"
#include "engine/file_support.h"
#include "platform/file_system.h"
#include "platform/path_text.h"
#include "schedule/task_scheduler.h"
#include "schedule/task_window_model.h"

namespace quillmere::app {
namespace {

constexpr const char* kExtension = ".profile";
constexpr std::size_t kExtensionLength = 8;

// One pass, copying: erasing each pair in place moved the rest of the text every time, which
// took half a minute on a profile of a few megabytes of line ends. A pair that only forms once
// another is gone ("\r\r\n\n") stays: each pair of the text is removed, not every pair until
// none is left.
std::string RemoveCrLf(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
    } else {
      result += text[i];
    }
  }
  return result;
}

}  // namespace

bool IsSafeProfileName(const std::string& name) {
  return name.find(platform::kPathSeparator) == std::string::npos && name != "." && name != ".." &&
         name.find('\0') == std::string::npos;
}

std::string ProfilePath(const engine::JobContext& context, const std::string& name) {
  return context.program.directory + platform::kPathSeparator + name + kExtension;
}

bool ProfileExists(const engine::JobContext& context, const std::string& name) {
  const std::string trimmed = base::TrimSpaces(name);
  if (!IsSafeProfileName(trimmed)) return false;
  platform::FileStatus status;
  return !platform::GetFileStatus(ProfilePath(context, trimmed), &status).failed() &&
         status.kind == platform::EntryKind::kFile;
}

std::string ReadProfile(engine::JobContext& context, const std::string& name) {
  const std::string trimmed = base::TrimSpaces(name);
  if (!IsSafeProfileName(trimmed)) return {};
  return RemoveCrLf(
      base::TrimSpaces(engine::ReadWholeFile(context, ProfilePath(context, trimmed))));
}

SaveOutcome SaveProfile(engine::JobContext& context, const std::string& name) {
  if (name.empty()) {
    context.ui.ShowMessageBox("You must enter a profile name before it can be saved.",
                              engine::kOkOnly, "");
    return SaveOutcome::kNoName;
  }
  if (!IsSafeProfileName(name)) return SaveOutcome::kUnsafe;
  const std::string path = ProfilePath(context, name);
  if (engine::FileExists(path) &&
      context.ui.ShowMessageBox("Profile exists, overwrite?", engine::kYesNo, "") ==
          engine::kResultNo) {
    return SaveOutcome::kDeclined;
  }
  engine::WriteTextToFile(path, OptionsToCommandLine(context) + "\r\n");
  return SaveOutcome::kSaved;
}

std::vector<std::string> ListProfiles(const engine::JobContext& context) {
  std::vector<std::string> names;
  for (const std::string& file : engine::ListFileNames(context.program.directory, "*.profile")) {
    names.push_back(file.substr(0, file.size() - kExtensionLength));
  }
  return names;
}

bool DeleteProfile(engine::JobContext& context, const std::string& name) {
  if (!IsSafeProfileName(name)) return false;
  const bool removed = !platform::RemoveFile(ProfilePath(context, name)).failed();
  // A task left behind would start a job on the default directories every day.
  const schedule::TaskScheduler scheduler(
      schedule::DefaultSchedulerSettings(context.program.directory), context.clock);
  schedule::KillScheduledTaskByName(scheduler, name);
  return removed;
}

}  // namespace quillmere::app
