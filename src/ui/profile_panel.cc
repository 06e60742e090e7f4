/*
 * Builds the Profiles panel body: the caller's name row on top, a profile list and a read-only
 * details box side by side beneath it, and a row of five command buttons below. Row changes,
 * double clicks and four of the buttons go straight to the app::ProfileList model, which must
 * outlive the panel. ShowModel pulls names, selection, details, tool tip and Schedule's state back
 * from the model; the constructor calls it once, and nothing else here refreshes the view after
 * the model changes.
 */
#include "ui/profile_panel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ui/list_names.h"
#include "ui/qt_text.h"

namespace quillmere::ui {
namespace {

// With autoDefault off, a button that takes focus inside a dialog does not become its default
// button, so Enter there does not press it.
QPushButton* CommandButton(const char* caption, QWidget* parent) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

ProfilePanel::ProfilePanel(app::ProfileList& list, QWidget* name_row, QWidget* parent)
    : QWidget(parent), model_(list) {
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("lstProfiles"));
  details_ = new QPlainTextEdit(this);
  details_->setObjectName(QStringLiteral("lblProfileDetails"));
  details_->setReadOnly(true);
  details_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  details_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  run_selected_ = CommandButton("Run Sel.", this);
  run_selected_->setEnabled(false);
  schedule_ = CommandButton("Schedule", this);
  load_ = CommandButton("Load", this);
  delete_ = CommandButton("Delete", this);
  save_ = CommandButton("Save", this);

  auto* grid = new QGridLayout(this);
  grid->addWidget(name_row, 0, 0, 1, 2);
  grid->addWidget(list_, 1, 0);
  grid->addWidget(details_, 1, 1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {run_selected_, schedule_, load_, delete_, save_}) {
    buttons->addWidget(button);
  }
  grid->addLayout(buttons, 2, 0, 1, 2);
  // The list is seven text lines tall; details_ copies it through list_->height(), which
  // setFixedHeight has already set before the panel is shown.
  list_->setFixedHeight(list_->fontMetrics().height() * 7);
  details_->setFixedHeight(list_->height());

  // The row goes to Select unchanged, including the -1 that QListWidget reports when no row is
  // current.
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { model_.Select(row); });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { model_.DoubleClicked(); });
  connect(schedule_, &QPushButton::clicked, this, [this] { model_.ScheduleClicked(); });
  connect(load_, &QPushButton::clicked, this, [this] { model_.LoadClicked(); });
  connect(delete_, &QPushButton::clicked, this, [this] { model_.DeleteClicked(); });
  connect(save_, &QPushButton::clicked, this, [this] { model_.SaveClicked(); });
  ShowModel();
}

void ProfilePanel::ShowModel() {
  ShowNames(*list_, model_.Names(), model_.Selected(), true);
  list_->setToolTip(ToQString(model_.ToolTip()));
  const QString details = ToQString(model_.Details());
  // Replacing the text only when it differs keeps the scroll position and any selection in the
  // details box while the details stay the same.
  if (details_->toPlainText() != details) details_->setPlainText(details);
  schedule_->setEnabled(model_.ScheduleEnabled());
}

}  // namespace quillmere::ui
