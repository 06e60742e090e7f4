/*
 * Keeps the Profiles panel's names, selected row, details text, tool tip and Schedule state, and
 * raises on_changed after each refresh. Selecting a row rebuilds the details from the profile
 * file. Load parses the stored switch text into the context's options and pushes them into the
 * form. Save, Delete and Schedule each move focus to Sync first and then act on the typed or
 * selected name.
 */
#include "app/profile_list.h"

#include "app/parse_options.h"
#include "app/profiles.h"
#include "base/text.h"
#include "engine/file_support.h"

namespace quillmere::app {
namespace {

constexpr const char* kSelectFirst = "You must select a profile first.";
constexpr const char* kNameFirst = "You must enter a profile name first.";

void EraseAll(std::string& text, const std::string& piece) {
  // The guard matters: find("") always returns 0, so the loop would erase nothing forever.
  // Searching from the start each time also removes a piece that an earlier erasure joined
  // together.
  if (piece.empty()) return;
  for (std::size_t at; (at = text.find(piece)) != std::string::npos;) text.erase(at, piece.size());
}

}  // namespace

std::string ProfileDetailsText(CommandLine& parser, const std::string& profile_text) {
  const std::string src = parser.CommandValue("SRC", profile_text, "");
  const std::string dst = parser.CommandValue("DST", profile_text, "");
  std::string rest = profile_text;
  std::erase(rest, '"');
  EraseAll(rest, "/SRC:" + src);
  EraseAll(rest, "/DST:" + dst);
  // Removing every "/" last turns "/D /H" into "D H" in the Options paragraph.
  std::erase(rest, '/');
  return "Source:\r\n" + src + "\r\n\r\nDestination:\r\n" + dst + "\r\n\r\nOptions:\r\n" + rest;
}

ProfileList::ProfileList(engine::JobContext& context, CommandLine& parser, OptionsForm& form)
    : context_(context), parser_(parser), form_(form) {}

std::string ProfileList::SelectedName() const {
  return selected_ < 0 ? std::string() : names_[static_cast<std::size_t>(selected_)];
}

void ProfileList::Fill() {
  names_.clear();
  for (const std::string& name : ListProfiles(context_)) {
    // Names that trim to nothing are left out of the list.
    if (!base::TrimSpaces(name).empty()) names_.push_back(name);
  }
  selected_ = -1;
  ShowProfileDetails();
}

void ProfileList::Select(int index) {
  // Any index out of range, not only -1, means no selection.
  selected_ = index >= 0 && index < static_cast<int>(names_.size()) ? index : -1;
  ShowProfileDetails();
}

void ProfileList::ApplyPlatformFeatures() {
  if (!context_.NtFeatures && schedule_enabled_) {
    schedule_enabled_ = false;
    Changed();
  }
}

bool ProfileList::LoadProfile(const std::string& name) {
  engine::JobOptions& o = context_.options;
  o.ProfileName = name.empty() ? SelectedName() : name;
  if (o.ProfileName.empty()) {
    context_.ui.ShowMessageBox(kSelectFirst, engine::kOkOnly, "");
    return false;
  }
  // The parse findings are not looked at here; SetOptions then shows the new options and
  // RefreshLayout re-stacks the panels.
  ParseOptions(context_, parser_, ReadProfile(context_, o.ProfileName));
  form_.SetOptions();
  form_.RefreshLayout();
  return true;
}

void ProfileList::LoadClicked() {
  LoadProfile("");
  form_.FocusSync();
}

void ProfileList::SaveClicked() {
  form_.FocusSync();
  const std::string typed = form_.Text(FormControl::kProfileName);
  if (base::TrimSpaces(typed).empty()) {
    context_.ui.ShowMessageBox(kNameFirst, engine::kIconInformation, "");
    return;
  }
  SaveProfile(context_, typed);
  // The list is filled again whatever SaveProfile returned, which also drops the selection.
  Fill();
}

void ProfileList::DeleteClicked() {
  form_.FocusSync();
  if (RefuseWithoutSelection()) return;
  const std::string name = SelectedName();
  DeleteProfile(context_, name);
  // The optional connection is called in addition to DeleteProfile, which already removes the task
  // through the scheduler.
  if (connections.remove_scheduled_task) connections.remove_scheduled_task(name);
  Fill();
}

void ProfileList::ScheduleClicked() {
  form_.FocusSync();
  if (RefuseWithoutSelection()) return;
  if (connections.show_scheduled_tasks) {
    connections.show_scheduled_tasks(SelectedName());
  } else {
    context_.ui.SetStatusText(NotAvailableNote(PendingWindow::kScheduledTasks));
  }
}

void ProfileList::ShowProfileDetails() {
  const std::string name = SelectedName();
  details_.clear();
  // An unsafe name shows no details, but the tool tip below still shows it.
  if (!name.empty() && IsSafeProfileName(name)) {
    const std::string text =
        base::TrimSpaces(engine::ReadWholeFile(context_, ProfilePath(context_, name)));
    details_ = ProfileDetailsText(parser_, text);
  }
  tool_tip_ = name;
  // Schedule is turned back on only where NtFeatures holds, so the disabling done by
  // ApplyPlatformFeatures lasts.
  if (context_.NtFeatures) schedule_enabled_ = true;
  Changed();
}

bool ProfileList::RefuseWithoutSelection() {
  // A name of spaces only counts as no selection.
  if (!base::TrimSpaces(SelectedName()).empty()) return false;
  context_.ui.ShowMessageBox(kSelectFirst, engine::kIconInformation, "");
  return true;
}

void ProfileList::Changed() {
  if (on_changed) on_changed();
}

}  // namespace quillmere::app
