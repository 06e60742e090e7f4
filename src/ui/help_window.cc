/*
 * A modal tool dialog that lists the switch help lines in a fixed-pitch font, with Version and OK
 * buttons. Version starts an UpdateFetch; its Finished signal reaches AnswerArrived, which
 * restores the cursor and button and passes a reply to HandleAnswer. HandleAnswer writes the reply
 * into the version file in the program directory, reads the available version and download address
 * back as INI values, and asks before opening the address with the desktop. done cancels any fetch
 * and restores the cursor whichever way the dialog closes. Measures are kept in twips and
 * converted for this window.
 */
#include "ui/help_window.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "app/switch_table.h"
#include "app/update_check.h"
#include "base/text.h"
#include "engine/file_support.h"
#include "engine/reporting.h"
#include "platform/path_text.h"
#include "platform/process.h"
#include "ui/dialog_owner.h"
#include "ui/message_box.h"
#include "ui/qt_text.h"
#include "ui/twips_metrics.h"
#include "ui/window_stacking.h"

namespace quillmere::ui {
namespace {

// Measures in twips.
constexpr int kListLeft = 90;
constexpr int kListTop = 60;
constexpr int kListWidth = 7035;
constexpr int kListHeight = 2790;
constexpr int kButtonWidth = 735;
constexpr int kButtonHeight = 285;
constexpr int kListToButtons = 300;
constexpr QRgb kListBackground = 0xE0E0E0;
constexpr double kListPointSize = 9.75;

// The result of the launch is discarded.
void OpenWithDesktop(const std::string& address, const std::string& directory) {
  (void)platform::LaunchDetached({"xdg-open", address}, directory);
}

}  // namespace

HelpWindow::HelpWindow(engine::JobContext& context, QWidget* owner, UpdateSource source)
    : QDialog(owner,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      context_(context),
      source_(std::move(source)) {
  setWindowTitle(ToQString(app::HelpCaption()));
  setModal(true);
  // The directory is copied into the callback.
  open_address_ = [directory = context.program.directory](const std::string& address) {
    OpenWithDesktop(address, directory);
  };

  list_ = new QListWidget(this);
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSizeF(kListPointSize);
  list_->setFont(font);
  QPalette palette = list_->palette();
  palette.setColor(QPalette::Base, QColor(kListBackground));
  list_->setPalette(palette);
  int widest = 0;
  for (const std::string& line : app::SwitchHelpLines()) {
    list_->addItem(ToQString(line));
    // Widths are measured in the list's own fixed-pitch font.
    widest = std::max(widest, list_->fontMetrics().horizontalAdvance(ToQString(line)));
  }
  // The stated size, or wider when this font would cut the longest line.
  const int frame = 2 * list_->frameWidth();
  // Example: a widest line of 600, frame 2, scroll bar 15 and an average character of 7 give 631
  // pixels; the larger of this and the stated width is used.
  const int text_width = widest + frame + list_->verticalScrollBar()->sizeHint().width() +
                         2 * list_->fontMetrics().averageCharWidth();
  list_->setMinimumSize(std::max(PixelsForTwips(*this, kListWidth), text_width),
                        PixelsForTwips(*this, kListHeight));

  const auto make_button = [this](const char* caption) {
    auto* button = new QPushButton(QString::fromLatin1(caption), this);
    // Each button is at least its stated size and at least its own hint.
    button->setMinimumSize(
        button->sizeHint().expandedTo(PixelSize(*this, kButtonWidth, kButtonHeight)));
    return button;
  };
  version_ = make_button("Version");
  ok_ = make_button("OK");
  // Enter goes to OK, not to Version.
  version_->setAutoDefault(false);
  ok_->setDefault(true);
  connect(version_, &QPushButton::clicked, this, &HelpWindow::CheckForUpdate);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(&fetch_, &UpdateFetch::Finished, this, &HelpWindow::AnswerArrived);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(version_);
  buttons->addStretch();
  buttons->addWidget(ok_);

  auto* column = new QVBoxLayout(this);
  // The dialog takes its layout's size and cannot be resized.
  column->setSizeConstraint(QLayout::SetFixedSize);
  const int side = PixelsForTwips(*this, kListLeft);
  column->setContentsMargins(side, PixelsForTwips(*this, kListTop), side, side);
  // 300 minus 285 twips: the gap between the list's bottom and the buttons.
  column->setSpacing(PixelsForTwips(*this, kListToButtons - kButtonHeight));
  column->addWidget(list_);
  column->addLayout(buttons);
  ok_->setFocus();
}

void HelpWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centred on the screen once shown, when its frame size is known.
  PlaceCentredOver(*this, nullptr);
}

void HelpWindow::done(int result) {
  fetch_.Cancel();
  QGuiApplication::restoreOverrideCursor();
  QDialog::done(result);
}

void HelpWindow::CheckForUpdate() {
  // A fetch that does not start leaves the button enabled and pushes no busy cursor.
  if (!fetch_.Start(source_)) return;
  version_->setEnabled(false);
  QGuiApplication::setOverrideCursor(Qt::BusyCursor);
}

void HelpWindow::AnswerArrived(const FetchResult& result) {
  QGuiApplication::restoreOverrideCursor();
  version_->setEnabled(true);
  if (result.ok) {
    HandleAnswer(result.text);
  } else {
    engine::ReportStatus(context_, app::UpdateFailureText(result.number, result.description));
  }
  // Emitted after both a reply and a failure.
  Q_EMIT CheckFinished();
}

void HelpWindow::HandleAnswer(const std::string& text) {
  const std::string file =
      context_.program.directory + platform::kPathSeparator + app::kVersionFileName;
  // The reply is written first because the values are read back from that file.
  engine::WriteTextToFile(file, text);
  const std::string installed = app::InstalledVersion();
  const std::string available =
      engine::ReadIniValue(context_, file, app::kVersionSection, app::ProductKey());
  const std::string download =
      engine::ReadIniValue(context_, file, app::kDownloadSection, app::ProductKey());
  // The section is looked for in the raw reply, as its bracketed name.
  const bool has_section =
      text.find(std::string("[") + app::kVersionSection + "]") != std::string::npos;
  switch (app::JudgeUpdate(has_section, available, installed)) {
    case app::UpdateVerdict::kNoInformation:
      MessageBox::Show(app::kNoVersionInformation, engine::kOkOnly, "", this);
      return;
    case app::UpdateVerdict::kUpToDate:
      MessageBox::Show(app::kMostRecentVersion, engine::kOkOnly, "", this);
      return;
    case app::UpdateVerdict::kNewer:
      break;
  }
  const int answer = MessageBox::Show(app::UpdateQuestion(installed, available), engine::kYesNo,
                                      app::kUpdateCaption, this);
  if (answer != engine::kResultYes) return;
  // IsWebAddress judges the untrimmed text; spaces are trimmed only for opening.
  if (!app::IsWebAddress(download)) {
    MessageBox::Show(app::RefusedAddressText(download), engine::kIconExclamation, "", this);
    return;
  }
  FormNotOnTop(*this);
  open_address_(base::TrimSpaces(download));
}

}  // namespace quillmere::ui
