/*
 * Builds and runs the modal scheduled-task window over a schedule::TaskWindowModel. BuildForm lays
 * out one fixed-size form with a left part (list, buttons, run times, status, schedule, OK) and a
 * right column, and SizeWindow then narrows the window so only the left part shows. Each button
 * handler calls the model and then redraws from it: FillList copies the model's entries and
 * selection, and ShowTaskInfo copies its info texts. RevealFocus widens the window when focus
 * reaches the hidden column, and ShowScheduledTaskWindow builds the scheduler and profile access
 * for a job context and runs the window until it closes.
 */
#include "ui/task_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/profiles.h"
#include "engine/job_context.h"
#include "engine/user_interface.h"
#include "ui/dialog_owner.h"
#include "ui/message_box.h"
#include "ui/qt_text.h"
#include "ui/task_properties_dialog.h"
#include "ui/twips_metrics.h"

namespace quillmere::ui {
namespace {

constexpr char kCaption[] = "Task Scheduler";

// The layout's measures, in twips. The task list stands at the top left with its buttons
// beside it; the run times, status and schedule below, each value in one column.
constexpr int kLeftMarginTwips = 60;
constexpr int kTopMarginTwips = 30;
constexpr int kListWidthTwips = 5100;
constexpr int kListHeightTwips = 2064;
constexpr int kListToButtonsTwips = 90;  // the buttons stand at 5250, the list ends at 5160
constexpr int kButtonWidthTwips = 1095;
constexpr int kButtonHeightTwips = 375;
constexpr int kButtonGapTwips = 45;      // Add New at 60, Properties at 480, Delete at 900
constexpr int kValueLeftTwips = 1440;    // where every value of the left column begins
constexpr int kValueWidthTwips = 4905;   // and how wide it is
constexpr int kLabelGapTwips = 60;       // between a caption and its value
constexpr int kStatusHeightTwips = 615;  // the status and the schedule are three lines high
constexpr int kScheduleHeightTwips = 615;
constexpr int kRowGapTwips = 15;
constexpr int kColumnGapTwips = 400;         // between the visible part and the right column
constexpr int kRightValueWidthTwips = 4665;  // comments and flags
constexpr int kCommentsHeightTwips = 705;
constexpr int kFlagsHeightTwips = 648;
constexpr int kRightCaptionWidthTwips = 1020;
// The narrowed window ends this far right of the schedule box and below the OK button.
constexpr int kNarrowedRightTwips = 120;
constexpr int kNarrowedBottomTwips = 90;

// The minimum size is converted at the parent's resolution, so a button never shrinks below 1095
// by 375 twips, whatever the font.
QPushButton* MakeButton(QWidget& parent, const char* caption) {
  auto* button = new QPushButton(QString::fromUtf8(caption), &parent);
  button->setMinimumSize(PixelSize(parent, kButtonWidthTwips, kButtonHeightTwips));
  return button;
}

// Plain text, so a task text that looks like markup is shown as it stands, and the mouse can
// select it for copying.
QLabel* MakeValue(QWidget& parent) {
  auto* value = new QLabel(&parent);
  value->setTextFormat(Qt::PlainText);
  value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  value->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return value;
}

// The height is capped as well as floored, so the grid cannot stretch the box; Tab leaves the box
// instead of being taken as input.
QPlainTextEdit* MakeTextBox(QWidget& parent, int width_twips, int height_twips) {
  auto* box = new QPlainTextEdit(&parent);
  box->setReadOnly(true);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  box->setMinimumSize(PixelSize(parent, width_twips, height_twips));
  box->setMaximumHeight(PixelsForTwips(parent, height_twips));
  box->setTabChangesFocus(true);
  return box;
}

// One caption and its value as a row of `grid`; the caption ends where the values begin.
void AddRow(QGridLayout& grid, const char* caption, QWidget* value) {
  auto* label = new QLabel(QString::fromUtf8(caption), grid.parentWidget());
  label->setAlignment(Qt::AlignRight | Qt::AlignTop);
  const int row = grid.rowCount();
  grid.addWidget(label, row, 0, Qt::AlignRight | Qt::AlignTop);
  grid.addWidget(value, row, 1);
}

}  // namespace

// Only a title and a close button are asked of the window manager; the owner passed on is the main
// window when `owner` is null.
TaskWindow::TaskWindow(schedule::TaskScheduler& scheduler, schedule::TaskProgram program,
                       ProfileBoxAccess profiles, QWidget* owner)
    : QDialog(OwnerOrMainWindow(owner), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                            Qt::WindowCloseButtonHint),
      model_(scheduler, std::move(program)),
      profiles_(std::move(profiles)) {
  setWindowTitle(QString::fromUtf8(kCaption));
  setModal(true);
  BuildForm();
  // SizeWindow measures the form BuildForm made, so it must come after it.
  SizeWindow();

  // The selection, not the current row: the list makes its first entry current as it takes
  // the focus, and Delete must not take that for the user's choice.
  connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    // With nothing selected the model is told -1.
    model_.Select(selected.isEmpty() ? -1 : list_->row(selected.front()));
    ShowTaskInfo();
  });
  // A click on the entry already selected reads the task again too.
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    model_.Select(list_->row(item));
    ShowTaskInfo();
  });
  connect(add_new_, &QPushButton::clicked, this, &TaskWindow::AddNewClicked);
  connect(properties_, &QPushButton::clicked, this, &TaskWindow::PropertiesClicked);
  connect(delete_, &QPushButton::clicked, this, &TaskWindow::DeleteClicked);
  connect(run_now_, &QPushButton::clicked, this, &TaskWindow::RunNowClicked);
  connect(refresh_, &QPushButton::clicked, this, &TaskWindow::RefreshClicked);
  connect(ok_, &QPushButton::clicked, this, &TaskWindow::accept);
  // focusChanged fires for every widget of the application; RevealFocus ignores those outside this
  // form.
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget*, QWidget* now) { RevealFocus(now); });

  // The model reads the tasks before the list and fields are filled from it.
  model_.RefreshTaskList();
  FillList();
  ShowTaskInfo();
  list_->setFocus();
}

void TaskWindow::BuildForm() {
  form_ = new QWidget(this);
  QWidget& form = *form_;
  // Every measure converts at the form's resolution.
  const auto px = [&form](int twips) { return PixelsForTwips(form, twips); };

  // The visible part: the list and its buttons, the run times, the status and the schedule.
  left_ = new QWidget(form_);
  list_ = new QListWidget(left_);
  list_->setMinimumSize(PixelSize(form, kListWidthTwips, kListHeightTwips));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  add_new_ = MakeButton(*left_, "&Add New");
  properties_ = MakeButton(*left_, "&Properties");
  delete_ = MakeButton(*left_, "&Delete");

  auto* buttons = new QVBoxLayout;
  buttons->setSpacing(px(kButtonGapTwips));
  buttons->addWidget(add_new_);
  buttons->addWidget(properties_);
  buttons->addWidget(delete_);
  buttons->addStretch();
  auto* top = new QHBoxLayout;
  top->setSpacing(px(kListToButtonsTwips));
  // Stretch 1: any width the list row gains goes to the list, not the buttons.
  top->addWidget(list_, 1);
  top->addLayout(buttons);

  last_runtime_ = MakeValue(*left_);
  next_runtime_ = MakeValue(*left_);
  status_ = MakeValue(*left_);
  status_->setWordWrap(true);
  status_->setMinimumHeight(px(kStatusHeightTwips));
  schedule_ = MakeTextBox(*left_, kValueWidthTwips, kScheduleHeightTwips);
  schedule_->setFrameShape(QFrame::NoFrame);

  auto* info = new QGridLayout;
  info->setHorizontalSpacing(px(kLabelGapTwips));
  info->setVerticalSpacing(px(kRowGapTwips));
  // 1440 minus the 60-twip left margin and the 60-twip caption gap leaves 1320 twips, so every
  // value starts 1440 twips from the form's left edge.
  info->setColumnMinimumWidth(0, px(kValueLeftTwips - kLabelGapTwips - kLeftMarginTwips));
  info->setColumnMinimumWidth(1, px(kValueWidthTwips));
  info->setColumnStretch(1, 1);
  AddRow(*info, "Last Runtime:", last_runtime_);
  AddRow(*info, "Next Runtime:", next_runtime_);
  AddRow(*info, "Status:", status_);
  AddRow(*info, "Schedule", schedule_);

  ok_ = MakeButton(*left_, "OK");
  // Enter anywhere in the window presses OK, which closes it through accept.
  ok_->setDefault(true);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(ok_);

  auto* left = new QVBoxLayout(left_);
  left->setContentsMargins(0, 0, 0, 0);
  // The list block, the info grid and the OK row stand 90 twips apart.
  left->setSpacing(px(kButtonGapTwips * 2));
  left->addLayout(top);
  left->addLayout(info);
  left->addLayout(bottom);

  // The right-hand column, beyond the narrowed width.
  auto* right_part = new QWidget(form_);
  comments_ = MakeTextBox(*right_part, kRightValueWidthTwips, kCommentsHeightTwips);
  flags_ = MakeTextBox(*right_part, kRightValueWidthTwips, kFlagsHeightTwips);
  refresh_ = MakeButton(*right_part, "Re&fresh");
  run_now_ = MakeButton(*right_part, "&Run Now!");
  program_file_ = MakeValue(*right_part);
  creator_ = MakeValue(*right_part);
  options_ = MakeValue(*right_part);

  auto* boxes = new QGridLayout;
  boxes->setHorizontalSpacing(px(kLabelGapTwips));
  boxes->setColumnMinimumWidth(0, px(kRightCaptionWidthTwips));
  AddRow(*boxes, "Comments:", comments_);
  AddRow(*boxes, "Flags:", flags_);
  auto* right_buttons = new QVBoxLayout;
  right_buttons->setSpacing(px(kButtonGapTwips));
  right_buttons->addWidget(refresh_, 0, Qt::AlignRight);
  right_buttons->addWidget(run_now_, 0, Qt::AlignRight);
  auto* details = new QGridLayout;
  details->setHorizontalSpacing(px(kLabelGapTwips));
  details->setColumnMinimumWidth(0, px(kRightCaptionWidthTwips));
  details->setColumnStretch(1, 1);
  AddRow(*details, "Program File:", program_file_);
  AddRow(*details, "Creator:", creator_);
  AddRow(*details, "Options:", options_);
  // The options are kept but never shown, with their caption.
  for (int column = 0; column < 2; ++column) {
    // Row rowCount() - 1 is the Options row only because it is added last; a row added after it
    // would be hidden instead.
    details->itemAtPosition(details->rowCount() - 1, column)->widget()->hide();
  }

  auto* right = new QVBoxLayout(right_part);
  right->setContentsMargins(0, 0, 0, 0);
  right->addLayout(boxes);
  right->addLayout(right_buttons);
  right->addLayout(details);
  right->addStretch();

  auto* whole = new QHBoxLayout(form_);
  whole->setContentsMargins(px(kLeftMarginTwips), px(kTopMarginTwips), px(kNarrowedRightTwips),
                            px(kNarrowedBottomTwips));
  whole->setSpacing(px(kColumnGapTwips));
  whole->addWidget(left_, 0, Qt::AlignTop);
  whole->addWidget(right_part, 0, Qt::AlignTop);
  // The form keeps its size hint and never follows the window's size; widening the window only
  // uncovers more of it.
  whole->setSizeConstraint(QLayout::SetFixedSize);
}

void TaskWindow::SizeWindow() {
  // Activating the layout and adjusting the size first gives left_ its real geometry before it is
  // measured.
  form_->layout()->activate();
  form_->adjustSize();
  // Narrowed: the window shows the left part and a little more, whatever the fonts made of it.
  const QSize narrowed(left_->geometry().right() + 1 + PixelsForTwips(*this, kNarrowedRightTwips),
                       form_->height());
  setMinimumSize(narrowed);
  // Only the width may change, from the narrowed width up to the whole form; std::max keeps the
  // maximum at least the minimum.
  setMaximumSize(std::max(narrowed.width(), form_->width()), narrowed.height());
  resize(narrowed);
}

void TaskWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  PlaceCentredOver(*this, parentWidget());
}

void TaskWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The form is a plain child, not in a layout of the window, so a resize leaves it alone; pinning
  // it at the origin keeps the left part in view and lets the right column fall off the right
  // edge.
  form_->move(0, 0);
}

void TaskWindow::RevealFocus(QWidget* widget) {
  if (widget == nullptr || !form_->isAncestorOf(widget)) return;
  // The widget's rectangle in the window's coordinates; a rectangle even partly outside the window
  // widens it to its full width.
  const QRect shown = QRect(widget->mapTo(this, QPoint(0, 0)), widget->size());
  if (!rect().contains(shown)) resize(maximumWidth(), height());
}

void TaskWindow::AddNewClicked() {
  // An empty box reads the switches of the "default" profile, but the model still gets the box
  // text as it is.
  const std::string profile = profiles_.text.empty() ? std::string("default") : profiles_.text;
  std::optional<std::string> switches;
  // Without read_switches the switches stay nullopt, as for a missing profile.
  if (profiles_.read_switches) switches = profiles_.read_switches(profile);
  const schedule::AddNewResult result = model_.AddNew(profiles_.text, switches);
  // The box is written only when the model's text differs.
  if (result.profile_box_text != profiles_.text) {
    profiles_.text = result.profile_box_text;
    if (profiles_.set_text) profiles_.set_text(profiles_.text);
  }
  if (!result.warning.empty()) {
    MessageBox::Show(result.warning, engine::kIconExclamation, kCaption, this);
  }
  ShowProperties(result.task_name);
}

void TaskWindow::PropertiesClicked() {
  const std::string name = model_.SelectedTaskName();
  if (!name.empty()) ShowProperties(name);
  // The list is read again even when nothing was selected or the dialog was cancelled.
  model_.RefreshTaskList();
  FillList();
  ShowTaskInfo();
}

void TaskWindow::DeleteClicked() {
  model_.Delete();
  FillList();
  ShowTaskInfo();
}

void TaskWindow::RunNowClicked() {
  // A task that cannot be started is left as it is, as every failure in this window.
  (void)model_.RunNow();
}

void TaskWindow::RefreshClicked() {
  model_.Refresh();
  FillList();
}

void TaskWindow::ShowProperties(const std::string& task_name) {
  schedule::TaskProperties properties;
  // No dialog when the task's properties cannot be read; Cancel in the dialog stores nothing, and
  // a failed store is passed over.
  if (!model_.ReadProperties(task_name, &properties)) return;
  if (TaskPropertiesDialog::Edit(task_name, &properties, this)) {
    (void)model_.ApplyProperties(task_name, properties);
  }
}

void TaskWindow::FillList() {
  // Without the blocker, clear() and addItem() would fire itemSelectionChanged and the handler
  // would call model_.Select(-1), losing the selection about to be shown.
  const QSignalBlocker quiet(list_);
  list_->clear();
  for (const std::string& entry : model_.Entries()) list_->addItem(ToQString(entry));
  // In single selection, making the row current also selects it.
  if (model_.Selected() >= 0) list_->setCurrentRow(model_.Selected());
}

void TaskWindow::ShowTaskInfo() {
  // The model fills its texts first; each widget then takes its own.
  model_.ShowTaskInfo();
  const schedule::TaskInfoTexts& info = model_.Info();
  program_file_->setText(ToQString(info.program_file));
  options_->setText(ToQString(info.options));
  comments_->setPlainText(ToQString(info.comments));
  flags_->setPlainText(ToQString(info.flags));
  last_runtime_->setText(ToQString(info.last_runtime));
  next_runtime_->setText(ToQString(info.next_runtime));
  creator_->setText(ToQString(info.creator));
  status_->setText(ToQString(info.status));
  schedule_->setPlainText(ToQString(info.schedule));
}

void ShowScheduledTaskWindow(QWidget* owner, engine::JobContext& context,
                             const std::string& profile_box_text,
                             const std::function<void(const std::string&)>& set_profile_box) {
  // The scheduler lives on this stack frame, so the window's reference to it stays valid until
  // exec returns.
  schedule::TaskScheduler scheduler(schedule::DefaultSchedulerSettings(context.program.directory),
                                    context.clock);
  ProfileBoxAccess profiles;
  profiles.text = profile_box_text;
  profiles.set_text = set_profile_box;
  // Captures context by reference; the window and this function end together, so it is only called
  // while context lives.
  profiles.read_switches = [&context](const std::string& name) -> std::optional<std::string> {
    if (!app::ProfileExists(context, name)) return std::nullopt;
    return app::ReadProfile(context, name);
  };
  TaskWindow window(scheduler, schedule::RunningTaskProgram(context.program.executable_path),
                    std::move(profiles), owner);
  // exec blocks until the window closes.
  window.exec();
}

}  // namespace quillmere::ui
