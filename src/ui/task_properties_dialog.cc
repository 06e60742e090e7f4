/*
 * Lets the user edit a scheduled task's start time, day interval, comment and disabled flag in a
 * modal dialog. Edit builds the dialog from the given properties, runs it and copies Values back
 * only when it is accepted. The interval field takes at most five digits through a typing filter,
 * and accept refuses to close while the interval lies outside 1 to schedule::kMaximumInterval,
 * pointing the user back at the field. Each time the dialog is shown it is centred over its
 * parent.
 */
#include "ui/task_properties_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <charconv>

#include "app/input_box_rules.h"
#include "engine/user_interface.h"
#include "schedule/daily_trigger.h"
#include "schedule/task_names.h"
#include "ui/dialog_owner.h"
#include "ui/message_box.h"
#include "ui/qt_text.h"
#include "ui/twips_metrics.h"
#include "ui/typing_filter.h"

namespace quillmere::ui {
namespace {

constexpr int kMarginTwips = 150;
constexpr int kSpacingTwips = 90;
// Wide enough for a sentence of comment; the dialog can be made wider.
constexpr int kCommentWidthTwips = 4200;
// The largest interval has five digits.
constexpr int kIntervalDigits = 5;

// The interval field's digits as a number; 0 when the field is empty.
int IntervalOf(const QString& digits) {
  // std::from_chars must use up the whole text: "12" gives 12, while "", "12a" or a number too
  // large for int all give 0.
  const std::string text = ToStdString(digits);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

std::string TaskPropertiesDialog::Caption(const std::string& task_name) {
  // The task's own names are shown in their listed form; other names are shown as they are.
  return "Properties of " +
         (schedule::IsOwnTaskName(task_name) ? schedule::ListedName(task_name) : task_name);
}

bool TaskPropertiesDialog::Edit(const std::string& task_name, schedule::TaskProperties* properties,
                                QWidget* owner) {
  // `properties` must not be null; on Cancel it is left untouched and Edit returns false.
  TaskPropertiesDialog dialog(task_name, *properties, owner);
  if (dialog.exec() != Accepted) return false;
  *properties = dialog.Values();
  return true;
}

TaskPropertiesDialog::TaskPropertiesDialog(const std::string& task_name,
                                           const schedule::TaskProperties& properties,
                                           QWidget* owner)
    : QDialog(OwnerOrMainWindow(owner), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                            Qt::WindowCloseButtonHint) {
  setWindowTitle(ToQString(Caption(task_name)));
  setModal(true);

  auto* name = new QLabel(ToQString(task_name), this);
  // Plain, selectable text, so a name holding markup characters shows as written and can be
  // copied.
  name->setTextFormat(Qt::PlainText);
  name->setTextInteractionFlags(Qt::TextSelectableByMouse);

  time_ = new QTimeEdit(QTime(properties.start_hour, properties.start_minute), this);
  time_->setDisplayFormat(QStringLiteral("HH:mm"));

  interval_ = new QLineEdit(QString::number(properties.interval), this);
  interval_->setMaxLength(kIntervalDigits);
  // Room for seven zero widths plus 120 twips: the five digits with a little space to spare.
  interval_->setMaximumWidth(interval_->fontMetrics().horizontalAdvance(QStringLiteral("0")) *
                                 (kIntervalDigits + 2) +
                             PixelsForTwips(*this, 120));
  // The key test decides which keys are let through, and the edited text is then filtered and cut
  // to kIntervalDigits characters, so pasting seven digits keeps the first five.
  TypingFilter::Install(
      *interval_, [](int code) { return app::InputBoxAcceptsKey(true, code); },
      [](const std::string&, const std::string& edited) {
        return app::FilterInputText(true, edited).substr(0, kIntervalDigits);
      });
  auto* interval_row = new QHBoxLayout;
  interval_row->addWidget(interval_);
  interval_row->addWidget(new QLabel(QStringLiteral("day(s)"), this));
  interval_row->addStretch();

  comment_ = new QLineEdit(ToQString(properties.comment), this);
  comment_->setMinimumWidth(PixelsForTwips(*this, kCommentWidthTwips));

  // The ampersand makes Alt+D the box's mnemonic.
  disabled_ = new QCheckBox(QStringLiteral("&Disabled: cron does not start the task"), this);
  disabled_->setChecked(properties.disabled);

  auto* form = new QFormLayout;
  form->setSpacing(PixelsForTwips(*this, kSpacingTwips));
  form->addRow(QStringLiteral("Task:"), name);
  auto* time_label = new QLabel(QStringLiteral("&Time of day:"), this);
  // The buddy sends the label's mnemonic, Alt+T, to the time field.
  time_label->setBuddy(time_);
  auto* time_row = new QHBoxLayout;
  time_row->addWidget(time_);
  time_row->addStretch();
  form->addRow(time_label, time_row);
  auto* interval_label = new QLabel(QStringLiteral("Run &every:"), this);
  interval_label->setBuddy(interval_);
  form->addRow(interval_label, interval_row);
  auto* comment_label = new QLabel(QStringLiteral("&Comment:"), this);
  comment_label->setBuddy(comment_);
  form->addRow(comment_label, comment_);
  // An empty label lines the check box up with the fields above it.
  form->addRow(QString(), disabled_);

  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons_, &QDialogButtonBox::accepted, this, &TaskPropertiesDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &TaskPropertiesDialog::reject);

  auto* column = new QVBoxLayout(this);
  const int margin = PixelsForTwips(*this, kMarginTwips);
  column->setContentsMargins(margin, margin, margin, margin);
  column->setSpacing(PixelsForTwips(*this, kMarginTwips));
  column->addLayout(form);
  column->addWidget(buttons_);
  // Wider for a long comment, never taller: nothing in it grows downwards.
  column->setSizeConstraint(QLayout::SetMinimumSize);
  // adjustSize sets the smallest size, and fixing the maximum height at it lets the dialog grow
  // only wider.
  adjustSize();
  setMaximumHeight(height());
  time_->setFocus();
}

schedule::TaskProperties TaskPropertiesDialog::Values() const {
  schedule::TaskProperties values;
  const QTime time = time_->time();
  values.start_hour = time.hour();
  values.start_minute = time.minute();
  // Edit reads the values only after accept has passed, so the interval here is between 1 and
  // schedule::kMaximumInterval.
  values.interval = IntervalOf(interval_->text());
  values.comment = ToStdString(comment_->text());
  values.disabled = disabled_->isChecked();
  return values;
}

void TaskPropertiesDialog::accept() {
  const int interval = IntervalOf(interval_->text());
  // An empty or unreadable field gives 0 and so fails the lower bound as well.
  if (interval < 1 || interval > schedule::kMaximumInterval) {
    MessageBox::Show("The task runs every 1 to " + std::to_string(schedule::kMaximumInterval) +
                         " days: enter a number of days in that range.",
                     engine::kIconExclamation, ToStdString(windowTitle()), this);
    // Focus returns to the field with its text selected, so the next typing replaces it.
    interval_->setFocus();
    interval_->selectAll();
    // Returning without QDialog::accept keeps the dialog open.
    return;
  }
  QDialog::accept();
}

void TaskPropertiesDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centred after the base class has shown it, on every show.
  PlaceCentredOver(*this, parentWidget());
}

}  // namespace quillmere::ui
