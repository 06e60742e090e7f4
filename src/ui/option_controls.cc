/*
 * Creates the main window's option widgets and ties them to app::OptionsForm. The constructor
 * walks app::FormControls and makes a QLineEdit with a bold caption for each text entry and a
 * checkable QPushButton for each check entry. It then adds the delete-option radio group, the
 * shred-pass filter and the folder buttons, and finishes with ShowAll. User edits flow to the form
 * through the textEdited and clicked handlers. Show pulls values back under a QSignalBlocker, so
 * nothing it sets is reported back. A text box losing focus, caught by eventFilter or through
 * LeaveFocusedBox, runs the form's LeaveText.
 */
#include "ui/option_controls.h"

#include <QButtonGroup>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "app/main_window_layout.h"
#include "ui/folder_dialog.h"
#include "ui/qt_text.h"
#include "ui/typing_filter.h"

namespace quillmere::ui {
namespace {

using app::FormControl;

// Each option is stored at the index of its own enum value, so DeleteOptionButton finds it
// whatever this order is. The five entries fill the five slots.
constexpr std::array<app::DeleteOption, 5> kDeleteOptions = {
    app::DeleteOption::kNormal, app::DeleteOption::kRecycle, app::DeleteOption::kOverwrite,
    app::DeleteOption::kShred, app::DeleteOption::kDod};

constexpr std::array<app::FolderButton, 4> kFolderButtons = {
    app::FolderButton::kSource, app::FolderButton::kDest, app::FolderButton::kSuccessDir,
    app::FolderButton::kFailDir};

// The push button stands in for a check box, so its state shows as the background colour from
// app::CheckBoxColour, plus an inset border when checked.
QString StyleFor(bool checked) {
  const app::Rgb colour = app::CheckBoxColour(checked);
  return QStringLiteral(
             "QPushButton { background-color: rgb(%1, %2, %3); border: 1px solid "
             "palette(mid); padding: 3px 6px; }"
             "QPushButton:checked { border-style: inset; }"
             "QPushButton:focus { border: 1px solid palette(highlight); }")
      .arg(colour.red)
      .arg(colour.green)
      .arg(colour.blue);
}

}  // namespace

OptionControls::OptionControls(app::OptionsForm& form, QWidget* owner)
    : QObject(owner), form_(form), owner_(owner) {
  // Entries of any other kind get no widget here. The delete options and the overwrites label are
  // built below.
  for (const app::ControlEntry& entry : app::FormControls()) {
    if (entry.kind == app::ControlKind::kTextBox) BuildTextBox(entry.control, owner);
    if (entry.kind == app::ControlKind::kCheckBox) BuildCheckBox(entry.control, owner);
  }

  // A QButtonGroup is exclusive by default, so checking one radio button unchecks the others.
  auto* group = new QButtonGroup(this);
  for (const app::DeleteOption option : kDeleteOptions) {
    auto* button = new QRadioButton(QString::fromUtf8(app::DeleteOptionCaption(option)), owner);
    QFont larger = button->font();
    // The font is scaled by 9.75/8.25. For example, 8.25 pt becomes 9.75 pt, and 10 pt becomes
    // about 11.82 pt.
    larger.setPointSizeF(larger.pointSizeF() * 9.75 / 8.25);
    button->setFont(larger);
    group->addButton(button);
    delete_options_.at(static_cast<std::size_t>(option)) = button;
    // Only clicked is connected, so the setChecked calls in Show never reach the form.
    connect(button, &QRadioButton::clicked, this,
            [this, option] { form_.SelectDeleteOption(option); });
  }
  overwrites_ = new QLabel(owner);

  // at() throws if the form's controls list has no kShredPasses text box.
  QLineEdit& shred = *TextBox(FormControl::kShredPasses);
  shred.setAlignment(Qt::AlignRight);
  // Keys that ShredBoxAcceptsKey refuses are filtered out. An edit whose result is not shred text
  // is rolled back to the text before it.
  TypingFilter::Install(shred, app::ShredBoxAcceptsKey,
                        [](const std::string& before, const std::string& edited) {
                          return app::IsShredBoxText(edited) ? edited : before;
                        });

  for (const app::FolderButton button : kFolderButtons) {
    auto* push = new QPushButton(QStringLiteral("..."), owner);
    // With autoDefault off, taking the focus does not make the button the one that Enter presses.
    push->setAutoDefault(false);
    push->setToolTip(QString::fromUtf8(app::FolderDialogTitle(button)));
    folder_buttons_.at(static_cast<std::size_t>(button)) = push;
    connect(push, &QPushButton::clicked, this, [this, button] { ChooseFolder(button); });
  }
  // ShowAll runs last because Show looks up widgets that only exist once everything above is
  // built.
  ShowAll();
}

void OptionControls::BuildTextBox(FormControl box, QWidget* owner) {
  auto* field = new QLineEdit(owner);
  field->setObjectName(QString::fromUtf8(app::EntryOf(box).name));
  // The filter lets this object see the field's FocusOut in eventFilter.
  field->installEventFilter(this);
  text_boxes_[box] = field;
  // textEdited fires for user edits only, not for setText, so Show does not echo back into the
  // form.
  connect(field, &QLineEdit::textEdited, this,
          [this, box](const QString& text) { form_.SetText(box, ToStdString(text)); });
  auto* caption = new QLabel(QString::fromUtf8(app::EntryOf(box).caption), owner);
  QFont bold = caption->font();
  bold.setBold(true);
  caption->setFont(bold);
  caption->setBuddy(field);
  captions_[box] = caption;
}

void OptionControls::BuildCheckBox(FormControl box, QWidget* owner) {
  auto* button = new QPushButton(QString::fromUtf8(app::EntryOf(box).caption), owner);
  button->setObjectName(QString::fromUtf8(app::EntryOf(box).name));
  button->setCheckable(true);
  button->setAutoDefault(false);
  check_boxes_[box] = button;
  connect(button, &QPushButton::clicked, this,
          [this, box](bool checked) { form_.SetChecked(box, checked); });
}

void OptionControls::Show(FormControl control) {
  if (const auto text = text_boxes_.find(control); text != text_boxes_.end()) {
    const QSignalBlocker quiet(text->second);
    const QString shown = ToQString(form_.Text(control));
    // Comparing first avoids setText when nothing changed, which would move the cursor and clear
    // the undo history.
    if (text->second->text() != shown) text->second->setText(shown);
    text->second->setEnabled(form_.Enabled(control));
    return;
  }
  if (const auto check = check_boxes_.find(control); check != check_boxes_.end()) {
    const QSignalBlocker quiet(check->second);
    check->second->setChecked(form_.Checked(control));
    check->second->setEnabled(form_.Enabled(control));
    return;
  }
  if (control == FormControl::kDeleteOptions) {
    // Only the selected button is checked. The exclusive group unchecks the rest.
    QRadioButton* selected = DeleteOptionButton(form_.SelectedDeleteOption());
    const QSignalBlocker quiet(selected);
    selected->setChecked(true);
    return;
  }
  if (control == FormControl::kOverwritesLabel) {
    overwrites_->setText(ToQString(form_.Text(control)));
    overwrites_->setEnabled(form_.Enabled(control));
  }
}

void OptionControls::ShowAll() {
  for (const app::ControlEntry& entry : app::FormControls()) Show(entry.control);
  Recolour();
}

void OptionControls::Recolour() {
  for (const auto& [box, button] : check_boxes_) {
    // The style sheet is set only when it differs, so unchanged buttons are not restyled on every
    // refresh.
    const QString style = StyleFor(button->isChecked());
    if (button->styleSheet() != style) button->setStyleSheet(style);
  }
}

void OptionControls::LeaveFocusedBox() {
  for (const auto& [box, field] : text_boxes_) {
    // At most one field has the focus, so at most one leave rule runs.
    if (field->hasFocus()) form_.LeaveText(box);
  }
}

bool OptionControls::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    for (const auto& [box, field] : text_boxes_) {
      if (field == watched) form_.LeaveText(box);
    }
  }
  // The base result is returned, so the event still reaches the field.
  return QObject::eventFilter(watched, event);
}

void OptionControls::ChooseFolder(app::FolderButton button) {
  // The box's current text is passed to BrowseForFolder as the starting folder, and the form
  // receives whatever the dialog returns.
  const std::string current = form_.Text(app::FolderTarget(button));
  form_.ApplyFolderChoice(button, BrowseForFolder(owner_, app::FolderDialogTitle(button), current));
}

}  // namespace quillmere::ui
