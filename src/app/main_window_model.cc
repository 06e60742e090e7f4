/*
 * Ties the window-independent parts together around one JobContext and runs the load and
 * first-show steps in the order the window needs.
 */
#include "app/main_window_model.h"

#include "base/program_version.h"

namespace quillmere::app {

// Members are built in declaration order, not list order, so form and progress exist before the
// parts that keep references to them.
MainWindowModel::MainWindowModel(engine::JobContext& context, CommandLine& parser,
                                 CommandHost& host, const MainPanelSizes& sizes)
    : form(context),
      panels(sizes, form),
      profiles(context, parser, form),
      logs(context, form),
      commands(context, form, logs, progress, host),
      context_(context) {}

const char* MainWindowModel::Caption() { return base::kProductName; }

void MainWindowModel::Connect(const PendingConnections& connections) {
  profiles.connections = connections;
  logs.connections = connections;
  commands.connections = connections;
}

void MainWindowModel::Load() {
  panels.CollapseAll();
  form.ApplyPlatformFeatures();
  profiles.ApplyPlatformFeatures();
  profiles.Fill();
  logs.Refresh();
  // Runs last, so the stack is built from the folded panel heights.
  form.RefreshLayout();
}

void MainWindowModel::ShownAfterSplash() {
  // A job that is already running makes SyncClicked do nothing.
  if (context_.options.AutoSync) commands.SyncClicked();
}

}  // namespace quillmere::app
