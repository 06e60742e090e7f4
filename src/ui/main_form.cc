/*
 * Builds and runs the program's main window: a top area of folder boxes, five collapsible panels
 * (Options with Delete Options nested inside it, Post Job Commands, Logs, Profiles), a status
 * label and a grid of command buttons, all placed by hand in pixels worked out from twips. The
 * widgets show a MainWindowModel, which calls back through the form listener and the on_changed
 * hooks, while the buttons pass their clicks to model_.commands. A job runs on a JobThread:
 * StartJob makes a WindowJob, and JobThreadFinished reads its outcome into the context and the
 * commands model before dropping it. The constructor's order matters: build, connect, measure
 * panels, load the model, then RefreshLayout places everything.
 */
#include "ui/main_form.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "app/main_window_layout.h"
#include "app/twips.h"
#include "app/window_job.h"
#include "platform/process.h"
#include "ui/busy_indicator_widget.h"
#include "ui/collapsible_panel_widget.h"
#include "ui/job_thread.h"
#include "ui/log_panel.h"
#include "ui/option_controls.h"
#include "ui/pending_window_openers.h"
#include "ui/profile_panel.h"
#include "ui/progress_window.h"
#include "ui/qt_text.h"
#include "ui/qt_user_interface.h"
#include "ui/twips_metrics.h"

namespace quillmere::ui {

namespace {

using app::FormControl;
using app::MainPanel;

// The window's fixed width and its margins, in twips.
constexpr int kWindowWidthTwips = 7200;
constexpr int kMarginTwips = 120;

// The panels in the order every loop walks them; Panel() reaches only panels created from this
// list in BuildPanels.
constexpr std::array<MainPanel, 5> kPanels = {MainPanel::kOptions, MainPanel::kDeleteOptions,
                                              MainPanel::kPostJob, MainPanel::kLogs,
                                              MainPanel::kProfiles};

// The enum's value is used directly as the position in panels_.
std::size_t Index(MainPanel panel) { return static_cast<std::size_t>(panel); }

// Auto-default is off so a button with focus does not take Enter; Sync is the one default button.
QPushButton* CommandButton(const char* caption, QWidget* parent) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setAutoDefault(false);
  return button;
}

// The label's own font is copied so only its weight changes.
QLabel* BoldLabel(const char* caption, QWidget* parent) {
  auto* label = new QLabel(QString::fromUtf8(caption), parent);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

}  // namespace

// The fixed-size hint and the lack of a maximise hint keep the window's size fixed; end_process is
// a function member that EndProcess calls, set here to end the process.
MainForm::MainForm(engine::JobContext& context, QtUserInterface& ui)
    : QDialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                           Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint),
      end_process([](int status) { platform::EndProcess(status); }),
      context_(context),
      ui_(ui),
      model_(context, parser_, *this, app::MainPanelSizes{}) {
  setWindowTitle(QString::fromUtf8(app::MainWindowModel::Caption()));
  setObjectName(QStringLiteral("frmMain"));
  setFixedWidth(PixelsForTwips(*this, kWindowWidthTwips));
  // The option controls are made before any Build step, since those steps take their widgets from
  // controls_.
  controls_ = new OptionControls(model_.form, this);
  BuildTopArea();
  BuildPanels();
  BuildButtons();
  job_thread_ = new JobThread(this);
  connect(job_thread_, &JobThread::Finished, this, &MainForm::JobThreadFinished);
  connect(&ui_, &QtUserInterface::StatusTextChanged, this,
          [this](const std::string& text) { status_->setText(ToQString(text)); });
  connect(&ui_, &QtUserInterface::ProgressTextArrived, this, &MainForm::ProgressArrived);
  ConnectModel();
  SetTabOrder();
  // Panels are measured before the model loads; the loaded values are then pushed into the
  // controls (SetOptions, ShowAll), and only then is everything placed.
  FitPanels();
  model_.Load();
  model_.form.SetOptions();
  controls_->ShowAll();
  RefreshLayout();
}

MainForm::~MainForm() {
  // The listener is cleared first so the model cannot call ControlChanged or FocusSyncRequested on
  // a form being torn down.
  model_.form.SetListener(nullptr);
  // A job still running is left to the process's end: its context must outlive it.
  if (JobRunning()) static_cast<void>(job_.release());
  // The widgets show the model, a member that goes before the base class deletes them.
  while (!children().isEmpty()) delete children().constFirst();
}

CollapsiblePanelWidget& MainForm::Panel(MainPanel panel) const { return *panels_[Index(panel)]; }

bool MainForm::JobRunning() const { return job_thread_->Running(); }

// Each entry adds a caption row and then a box row; for the ignored extensions the box spans both
// columns and the entry's button goes unused, giving rows 0 to 5: source caption, source box and
// button, destination caption, destination box and button, extensions caption, extensions box.
void MainForm::BuildTopArea() {
  top_area_ = new QWidget(this);
  auto* grid = new QGridLayout(top_area_);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setVerticalSpacing(2);
  int row = 0;
  for (const auto& [box, button] :
       {std::pair{FormControl::kSourceDir, app::FolderButton::kSource},
        std::pair{FormControl::kDestDir, app::FolderButton::kDest},
        std::pair{FormControl::kIgnoreExtensions, app::FolderButton::kSource}}) {
    grid->addWidget(controls_->Caption(box), row++, 0, 1, 2);
    if (box == FormControl::kIgnoreExtensions) {
      grid->addWidget(controls_->TextBox(box), row++, 0, 1, 2);
    } else {
      grid->addWidget(controls_->TextBox(box), row, 0);
      grid->addWidget(controls_->FolderButton(button), row++, 1);
    }
  }
  for (const app::FolderButton button : {app::FolderButton::kSource, app::FolderButton::kDest}) {
    // Only the two folder buttons placed above get the fixed width of 420 twips.
    controls_->FolderButton(button)->setFixedWidth(PixelsForTwips(*this, 420));
  }
}

void MainForm::BuildPanels() {
  for (const MainPanel panel : kPanels) {
    panels_[Index(panel)] = new CollapsiblePanelWidget(
        model_.panels.Panel(panel), QString::fromUtf8(app::PanelCaption(panel)), this);
  }

  // Options: three rows of switches, then the nested Delete Options panel.
  CollapsiblePanelWidget& options = Panel(MainPanel::kOptions);
  auto* options_layout = new QVBoxLayout(options.Body());
  options_layout->setSpacing(3);
  for (const std::vector<FormControl>& row : app::CheckBoxRows()) {
    auto* line = new QHBoxLayout;
    for (const FormControl box : row) line->addWidget(controls_->CheckBox(box), 1);
    options_layout->addLayout(line);
  }
  CollapsiblePanelWidget& deletion = Panel(MainPanel::kDeleteOptions);
  // Reparented into the Options body, Delete Options moves and folds with it, which is why
  // FitPanels handles it apart from the others.
  deletion.setParent(options.Body());
  options_layout->addWidget(&deletion);
  // Two rows of three: Normal, Recycle, Overwrite on top; Shred, its passes box with label, and
  // DoD below.
  auto* delete_grid = new QGridLayout(deletion.Body());
  delete_grid->addWidget(controls_->DeleteOptionButton(app::DeleteOption::kNormal), 0, 0);
  delete_grid->addWidget(controls_->DeleteOptionButton(app::DeleteOption::kRecycle), 0, 1);
  delete_grid->addWidget(controls_->DeleteOptionButton(app::DeleteOption::kOverwrite), 0, 2);
  delete_grid->addWidget(controls_->DeleteOptionButton(app::DeleteOption::kShred), 1, 0);
  auto* shred = new QHBoxLayout;
  QLineEdit* passes = controls_->TextBox(FormControl::kShredPasses);
  // Wide enough for four digits plus 8 pixels of room for the box's frame.
  passes->setFixedWidth(passes->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 8);
  shred->addWidget(passes);
  shred->addWidget(controls_->OverwritesLabel());
  shred->addStretch();
  delete_grid->addLayout(shred, 1, 1);
  delete_grid->addWidget(controls_->DeleteOptionButton(app::DeleteOption::kDod), 1, 2);
  // The passes box is named by the overwrites label beside it, so its caption stays hidden.
  controls_->Caption(FormControl::kShredPasses)->hide();

  // Post Job Commands: what runs after a job that succeeded, and after one that failed.
  auto* post = new QGridLayout(Panel(MainPanel::kPostJob).Body());
  post->setVerticalSpacing(2);
  // Each block takes three rows (heading, command, directory), so Success fills rows 0 to 2 and
  // Failure rows 3 to 5.
  int row = 0;
  for (const auto& [heading, command, directory, button] :
       {std::tuple{"Success:", FormControl::kSuccessCommand, FormControl::kSuccessDir,
                   app::FolderButton::kSuccessDir},
        std::tuple{"Failure:", FormControl::kFailCommand, FormControl::kFailDir,
                   app::FolderButton::kFailDir}}) {
    post->addWidget(BoldLabel(heading, this), row++, 0, 1, 3);
    post->addWidget(controls_->Caption(command), row, 0);
    post->addWidget(controls_->TextBox(command), row++, 1, 1, 2);
    post->addWidget(controls_->Caption(directory), row, 0);
    post->addWidget(controls_->TextBox(directory), row, 1);
    post->addWidget(controls_->FolderButton(button), row++, 2);
    controls_->FolderButton(button)->setFixedWidth(PixelsForTwips(*this, 420));
  }

  logs_ = new LogPanel(model_.logs, Panel(MainPanel::kLogs).Body());
  auto* logs_layout = new QVBoxLayout(Panel(MainPanel::kLogs).Body());
  logs_layout->setContentsMargins(0, 0, 0, 0);
  logs_layout->addWidget(logs_);

  // The profile name's caption and box are gathered into one row, which ProfilePanel is given to
  // place.
  auto* name_row = new QWidget(this);
  auto* name_layout = new QHBoxLayout(name_row);
  name_layout->setContentsMargins(0, 0, 0, 0);
  name_layout->addWidget(controls_->Caption(FormControl::kProfileName));
  name_layout->addWidget(controls_->TextBox(FormControl::kProfileName), 1);
  profiles_ = new ProfilePanel(model_.profiles, name_row, Panel(MainPanel::kProfiles).Body());
  auto* profiles_layout = new QVBoxLayout(Panel(MainPanel::kProfiles).Body());
  profiles_layout->setContentsMargins(0, 0, 0, 0);
  profiles_layout->addWidget(profiles_);
}

void MainForm::BuildButtons() {
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("lblStatus"));
  status_->setFrameShape(QFrame::Box);
  QFont status_font(QStringLiteral("Serif"));
  status_font.setPointSizeF(7.5);
  status_font.setBold(true);
  status_->setFont(status_font);
  QPalette grey = status_->palette();
  grey.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
  status_->setPalette(grey);
  // The font's height plus 6 pixels leaves room for the box frame around the text.
  status_->setMinimumHeight(status_->fontMetrics().height() + 6);
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  buttons_ = new QWidget(this);
  auto* grid = new QGridLayout(buttons_);
  grid->setContentsMargins(0, 0, 0, 0);
  help_ = CommandButton("Help", buttons_);
  config_email_ = CommandButton("Cfg Email", buttons_);
  progress_button_ = CommandButton("Progress", buttons_);
  cmd_line_ = CommandButton("CmdLine", buttons_);
  // Made without CommandButton because it is the default button: Enter anywhere in the window
  // clicks Sync.
  sync_ = new QPushButton(QStringLiteral("Sync"), buttons_);
  sync_->setDefault(true);
  exit_ = CommandButton("Exit", buttons_);
  // Help, Cfg Email, Progress, CmdLine and Sync take columns 0 to 4 of the first row; Exit sits
  // under Sync in column 4.
  int column = 0;
  for (QPushButton* button : {help_, config_email_, progress_button_, cmd_line_, sync_}) {
    grid->addWidget(button, 0, column++);
  }
  grid->addWidget(exit_, 1, 4);
  // Hidden until a job runs; ShowCommands then lays it over Sync's place.
  busy_ = new BusyIndicatorWidget(buttons_);
  busy_->setToolTip(QStringLiteral("A job is running; click to stop it"));
  busy_->hide();

  connect(sync_, &QPushButton::clicked, this, [this] {
    // The box with focus is left first, as a click elsewhere would, before the model acts on the
    // form.
    controls_->LeaveFocusedBox();
    model_.commands.SyncClicked();
    // A visible progress window is redrawn so it shows what the model now holds.
    if (progress_window_ != nullptr && progress_window_->isVisible()) progress_window_->ShowText();
  });
  connect(busy_, &BusyIndicatorWidget::Clicked, this, [this] { model_.commands.StopClicked(); });
  connect(help_, &QPushButton::clicked, this, [this] { model_.commands.HelpClicked(); });
  connect(config_email_, &QPushButton::clicked, this,
          [this] { model_.commands.ConfigEmailClicked(); });
  connect(progress_button_, &QPushButton::clicked, this,
          [this] { model_.commands.ProgressClicked(); });
  connect(cmd_line_, &QPushButton::clicked, this, [this] {
    controls_->LeaveFocusedBox();
    model_.commands.CmdLineClicked();
  });
  connect(exit_, &QPushButton::clicked, this, [this] { model_.commands.ExitClicked(); });
}

// Tab walks the window from top to bottom, as it reads; folded panels' controls are hidden and
// so skipped.
void MainForm::SetTabOrder() {
  using app::FolderButton;
  std::vector<QWidget*> order = {
      controls_->TextBox(FormControl::kSourceDir), controls_->FolderButton(FolderButton::kSource),
      controls_->TextBox(FormControl::kDestDir), controls_->FolderButton(FolderButton::kDest),
      controls_->TextBox(FormControl::kIgnoreExtensions)};
  for (const std::vector<FormControl>& row : app::CheckBoxRows()) {
    for (const FormControl box : row) order.push_back(controls_->CheckBox(box));
  }
  for (const app::DeleteOption option :
       {app::DeleteOption::kNormal, app::DeleteOption::kRecycle, app::DeleteOption::kOverwrite,
        app::DeleteOption::kShred}) {
    order.push_back(controls_->DeleteOptionButton(option));
  }
  order.insert(order.end(), std::initializer_list<QWidget*>{
                                controls_->TextBox(FormControl::kShredPasses),
                                controls_->DeleteOptionButton(app::DeleteOption::kDod),
                                controls_->TextBox(FormControl::kSuccessCommand),
                                controls_->TextBox(FormControl::kSuccessDir),
                                controls_->FolderButton(FolderButton::kSuccessDir),
                                controls_->TextBox(FormControl::kFailCommand),
                                controls_->TextBox(FormControl::kFailDir),
                                controls_->FolderButton(FolderButton::kFailDir),
                                logs_->List(),
                                logs_->RefreshButton(),
                                logs_->ViewButton(),
                                logs_->DeleteButton(),
                                logs_->PurgeButton(),
                                controls_->TextBox(FormControl::kProfileName),
                                profiles_->List(),
                                profiles_->Details(),
                                profiles_->ScheduleButton(),
                                profiles_->LoadButton(),
                                profiles_->DeleteButton(),
                                profiles_->SaveButton(),
                                help_,
                                config_email_,
                                progress_button_,
                                cmd_line_,
                                sync_,
                                exit_});
  // Chains each pair in turn, so n widgets take n minus 1 calls.
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

// The form listener and the three on_changed hooks are how the model asks the window to redraw.
void MainForm::ConnectModel() {
  model_.form.SetListener(this);
  model_.profiles.on_changed = [this] { profiles_->ShowModel(); };
  model_.logs.on_changed = [this] { logs_->ShowModel(); };
  model_.commands.on_changed = [this] { ShowCommands(); };
}

// Sizes each panel to what it holds, the nested one first since the Options panel holds it,
// and tells the panels where the nested one stands.
void MainForm::FitPanels() {
  // The switches' style decides their height.
  controls_->Recolour();
  // The panels fill the window less the left and right margins.
  const int inner_width = width() - 2 * PixelsForTwips(*this, kMarginTwips);
  for (const MainPanel panel : kPanels) {
    // Delete Options is left out because its width follows the Options body's layout.
    if (panel != MainPanel::kDeleteOptions) Panel(panel).setFixedWidth(inner_width);
  }
  Panel(MainPanel::kDeleteOptions).FitToContent();
  // The nested panel is the last item of the Options body's column: it starts where the column's
  // natural height less its own and the bottom margin ends.
  CollapsiblePanelWidget& options = Panel(MainPanel::kOptions);
  const QLayout& column = *options.Body()->layout();
  // For example, with the body at y 20, a column hint of 200, a bottom margin of 9 and a nested
  // hint of 60, the nested panel starts at 151 pixels, stored in twips.
  const int nested_top = options.Body()->y() + column.sizeHint().height() -
                         column.contentsMargins().bottom() -
                         Panel(MainPanel::kDeleteOptions).sizeHint().height();
  model_.panels.SetDeleteOptionsTop(TwipsForPixels(*this, nested_top));
  for (const MainPanel panel : kPanels) {
    if (panel != MainPanel::kDeleteOptions) Panel(panel).FitToContent();
  }
}

void MainForm::RefreshLayout() {
  controls_->Recolour();
  // Each panel first takes its folded or open state from the model, so the heights below are
  // current.
  for (CollapsiblePanelWidget* panel : panels_) panel->SyncFromModel();
  const int margin = PixelsForTwips(*this, kMarginTwips);
  const int inner_width = width() - 2 * margin;
  top_area_->setGeometry(margin, margin, inner_width, top_area_->sizeHint().height());
  const app::StackSpacing spacing = app::StackSpacing::ForDpi(logicalDpiY());
  // QRect's bottom() is the last row inside the rectangle, so plus one is the first pixel below
  // the top area.
  const int options_top = top_area_->geometry().bottom() + 1 + spacing.gap;
  const int status_height = status_->minimumHeight();
  const int buttons_height = buttons_->sizeHint().height();
  // The model's heights, in pixels for this DPI, decide where each panel, the status label and the
  // buttons start.
  const app::StackLayout stack = app::StackPanels(
      model_.panels.HeightsInPixels(logicalDpiY(), options_top, status_height, buttons_height),
      spacing);
  Panel(MainPanel::kOptions).move(margin, options_top);
  Panel(MainPanel::kPostJob).move(margin, stack.post_job_top);
  Panel(MainPanel::kLogs).move(margin, stack.logs_top);
  Panel(MainPanel::kProfiles).move(margin, stack.profiles_top);
  status_->setGeometry(margin, stack.status_top, inner_width, status_height);
  buttons_->setGeometry(margin, stack.buttons_top, inner_width, buttons_height);
  // The stack's height counts the frame; a window manager's frame is known once shown, and
  // the buttons keep at least a gap below them whatever its size.
  const int frame = isVisible() ? frameGeometry().height() - height() : 0;
  // For example, an outer height of 600 with a frame of 30 gives 570; buttons at 500, 25 high with
  // a gap of 8 need 533, so the window is 570 high.
  setFixedHeight(
      std::max(stack.outer_height - frame, stack.buttons_top + buttons_height + spacing.gap));
  ShowCommands();
}

// Centres the window on the screen's available area, then shows it and lays it out again.
void MainForm::ShowCentred() {
  if (const QScreen* screen = this->screen(); screen != nullptr) {
    QRect place = rect();
    place.moveCenter(screen->availableGeometry().center());
    move(place.topLeft());
  }
  show();
  // The frame is known now: the height counts it.
  RefreshLayout();
}

// While a job runs, the busy indicator takes Sync's place and geometry.
void MainForm::ShowCommands() {
  const bool running = model_.commands.BusyIndicatorVisible();
  sync_->setVisible(model_.commands.SyncVisible());
  if (running) busy_->setGeometry(sync_->geometry());
  busy_->setVisible(running);
  busy_->SetRunning(running);
}

// The model has changed a control's value; only that control is redrawn.
void MainForm::ControlChanged(FormControl control) { controls_->Show(control); }

// Focus goes to Sync only when it can take it, as it is hidden while a job runs.
void MainForm::FocusSyncRequested() {
  if (sync_->isVisible()) sync_->setFocus();
}

void MainForm::StartJob(const engine::JobOptions& options) {
  // An earlier stop request is cleared so it cannot end the new job.
  ui_.ClearStopRequest();
  job_ = std::make_unique<app::WindowJob>(context_, ui_, options);
  app::WindowJob* job = job_.get();
  // The thread gets a plain pointer, while job_ keeps ownership until JobThreadFinished; if the
  // thread cannot start, the job is dropped at once.
  if (!job_thread_->Start([job] { job->Run(); })) job_.reset();
}

void MainForm::JobThreadFinished() {
  // ui_ is flushed before the job is read or released.
  ui_.Flush();
  const engine::JobOutcome outcome = job_->Outcome();
  const bool mail_failed = job_->MailFailed();
  // A job that succeeded but whose mail failed counts as failed.
  last_job_succeeded_ = outcome == engine::JobOutcome::kSucceeded && !mail_failed;
  // What the log viewer's Close reads of the job that ran, as if it had run in this context.
  context_.state.ChangeCount = job_->State().ChangeCount;
  context_.state.Canceled = job_->State().Canceled;
  // A report that went out through the mail settings has the window load them afresh.
  if (job_->MailedReport()) ReleaseMailSettingsWindow();
  job_.reset();
  model_.commands.JobFinished(outcome, mail_failed);
  Q_EMIT JobEnded();
}

// Only asks for a stop; the job ends on its thread and JobThreadFinished follows.
void MainForm::CancelJob() { ui_.RequestStop(); }

void MainForm::PutOnClipboard(const std::string& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  // Cleared before the new text is set.
  clipboard->clear();
  clipboard->setText(ToQString(text));
}

void MainForm::ShowProgressWindow(bool created) {
  // The window is made on first use and kept; later calls reuse it.
  if (progress_window_ == nullptr) progress_window_ = new ProgressWindow(model_.progress, this);
  // The window is made (and placed) on its first use, which may have been a line of a job
  // while it was hidden; the close box discards it.
  if (created || !progress_placed_) progress_window_->PlaceBeside(*this);
  // Once placed, later calls leave the window where the user put it, unless it was made anew.
  progress_placed_ = true;
  progress_window_->ShowText();
  progress_window_->show();
  progress_window_->raise();
}

void MainForm::ProgressArrived(const std::string& text) {
  // When the progress model no longer exists, the next show places the window again.
  if (!model_.progress.Exists()) progress_placed_ = false;
  model_.progress.Append(text);
  if (progress_window_ != nullptr && progress_window_->isVisible()) progress_window_->ShowText();
}

void MainForm::EndProcess(int status) { end_process(status); }

// Escape is routed to Exit, so the commands model decides what closing does.
void MainForm::reject() { model_.commands.ExitClicked(); }

void MainForm::closeEvent(QCloseEvent* event) {
  // The close box is ignored here; ExitClicked decides whether and how the program ends.
  event->ignore();
  model_.commands.ExitClicked();
}

}  // namespace quillmere::ui
