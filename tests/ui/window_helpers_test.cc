/*
 * Tests the folder-browsing, window-stacking and tagged-control helpers on real Qt widgets. Dialog
 * tests arm WhenModalOpens before making the blocking call, so the answer runs from inside the
 * dialog's own event loop. Stacking tests check that toggling stays-on-top keeps a shown window
 * visible and in place, and does not end a modal exec.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "test_support/temp_dir.h"
#include "ui/folder_dialog.h"
#include "ui/tagged_controls.h"
#include "ui/window_stacking.h"
#include "ui_test_support.h"

namespace quillmere::ui {
namespace {

using testing::WaitFor;
using testing::WhenModalOpens;

TEST(BrowseForFolderTest, ReturnsTheChosenDirectory) {
  quillmere::testing::TempDir dir;
  quillmere::testing::MakeDirs(dir / "photos/2024");
  quillmere::testing::WriteFile(dir / "photos/note.txt", "x");
  QFileDialog::FileMode mode = QFileDialog::AnyFile;
  bool directories_only = false;
  QString caption;
  // Registered before BrowseForFolder, which blocks while the dialog is open; the captured
  // settings are checked only after it returns.
  WhenModalOpens([&](QWidget& modal) {
    auto& dialog = static_cast<QFileDialog&>(modal);
    mode = dialog.fileMode();
    directories_only = dialog.testOption(QFileDialog::ShowDirsOnly);
    caption = dialog.windowTitle();
    // Picks a folder below the starting one, so the expected result differs from the directory the
    // dialog opened in.
    dialog.selectFile(QString::fromStdString(dir / "photos/2024"));
    static_cast<QDialog&>(dialog).accept();
  });
  EXPECT_EQ(BrowseForFolder(nullptr, "Select Source Directory", dir / "photos"),
            dir / "photos/2024");
  EXPECT_EQ(mode, QFileDialog::Directory);
  EXPECT_TRUE(directories_only);
  EXPECT_EQ(caption, "Select Source Directory");
}

TEST(BrowseForFolderTest, CancelGivesAnEmptyText) {
  WhenModalOpens([](QWidget& modal) { static_cast<QDialog&>(modal).reject(); });
  EXPECT_EQ(BrowseForFolder(nullptr, "Select Destination Directory"), "");
}

TEST(BrowseForFolderTest, NextAnswerReturnsWithoutADialog) {
  // The set answer is used in place of a dialog, so no WhenModalOpens is armed in this test.
  SetNextFolderAnswer("/srv/backup");
  EXPECT_EQ(BrowseForFolder(nullptr, "Select Destination Directory"), "/srv/backup");
}

// QWidget::setWindowFlags re-creates a shown window, which hides it: a window made topmost
// vanished, and a modal dialog made topmost ended its wait.
TEST(WindowStackingTest, TopmostStateChangesWithoutHidingOrMoving) {
  QWidget window;
  window.setGeometry(120, 80, 300, 200);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // Read after exposure, so the platform's own placement is the baseline compared after each
  // toggle.
  const QRect geometry = window.geometry();

  FormOnTop(window);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.geometry(), geometry);
  EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // The native window's flags are checked as well, so the hint must reach the platform window and
  // not only the widget.
  EXPECT_TRUE(window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));

  FormNotOnTop(window);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.geometry(), geometry);
  EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_FALSE(window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST(WindowStackingTest, ModalDialogKeepsWaitingWhenMadeTopmost) {
  QDialog dialog;
  bool still_open = false;
  // A zero-delay timer fires only once exec has started its loop, so FormOnTop acts on a dialog
  // that is already waiting.
  QTimer::singleShot(0, &dialog, [&] {
    FormOnTop(dialog);
    // The 20 ms gap gives any hide caused by FormOnTop time to take effect before visibility is
    // read.
    QTimer::singleShot(20, &dialog, [&] {
      still_open = dialog.isVisible();
      dialog.done(QDialog::Accepted);
    });
  });
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_TRUE(still_open);
}

TEST(EnableTaggedControlsTest, TouchesControlsWhoseTagHoldsTheWordInItsCase) {
  QWidget form;
  auto* exact = new QLineEdit(&form);
  auto* within = new QComboBox(&form);
  auto* lower = new QLineEdit(&form);
  auto* untagged = new QPushButton(&form);
  SetTag(*exact, "SMTP");
  SetTag(*within, "UseSMTPRelay");
  // The same word in lower case; the match is case-sensitive, so this control stays enabled below.
  SetTag(*lower, "smtp");

  EnableTaggedControls(form, "SMTP", false);
  EXPECT_FALSE(exact->isEnabled());
  EXPECT_FALSE(within->isEnabled());
  EXPECT_TRUE(lower->isEnabled());
  EXPECT_TRUE(untagged->isEnabled());
  // A disabled text box takes its container's background.
  EXPECT_EQ(exact->palette().color(QPalette::Disabled, QPalette::Base),
            form.palette().color(QPalette::Window));

  EnableTaggedControls(form, "SMTP", true);
  EXPECT_TRUE(exact->isEnabled());
  EXPECT_TRUE(within->isEnabled());
  // Re-enabling brings back the application's default base colour for that widget, not the
  // container's.
  EXPECT_EQ(exact->palette().color(QPalette::Active, QPalette::Base),
            QApplication::palette(exact).color(QPalette::Active, QPalette::Base));
}

}  // namespace
}  // namespace quillmere::ui
