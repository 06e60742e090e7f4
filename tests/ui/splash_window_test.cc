#include "ui/splash_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QTimer>

#include "base/program_version.h"
#include "ui_test_support.h"

namespace quillmere::ui {
namespace {

using testing::WhenModalOpens;

TEST(SplashWindowTest, ShowsTheProgramItsPlatformAndVersion) {
  SplashWindow splash;
  splash.show();
  EXPECT_EQ(splash.ProductLabel()->text(), "Quillmere");
  EXPECT_EQ(splash.PlatformLabel()->text(), "Linux");
  EXPECT_EQ(splash.VersionLabel()->text().toStdString(),
            "Version " + std::to_string(base::kVersionMajor) + "." +
                std::to_string(base::kVersionMinor) + "." + std::to_string(base::kVersionRevision));
  // The notice is shown whole: its label is as tall as its wrapped text needs.
  const QLabel& notice = *splash.NoticeLabel();
  EXPECT_FALSE(notice.text().isEmpty());
  EXPECT_GE(notice.height(), notice.heightForWidth(notice.width()));
  EXPECT_TRUE(splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST(SplashWindowTest, ClosesOnTheFifthTick) {
  SplashWindow splash;
  splash.show();
  for (int tick = 1; tick <= 4; ++tick) {
    splash.TimerTick();
    EXPECT_TRUE(splash.isVisible()) << "tick " << tick;
  }
  splash.TimerTick();
  EXPECT_FALSE(splash.isVisible());
  EXPECT_EQ(splash.Model().TickCount(), 5);
  EXPECT_FALSE(splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST(SplashWindowTest, AKeyOrAClickClosesItAtOnce) {
  {
    SplashWindow splash;
    testing::ShowAndActivate(splash);
    QTest::keyClick(&splash, Qt::Key_A);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_EQ(splash.Model().TickCount(), 0);
  }
  {
    SplashWindow splash;
    splash.show();
    QTest::mouseClick(splash.VersionLabel(), Qt::LeftButton);
    EXPECT_FALSE(splash.isVisible());
  }
}

TEST(SplashWindowTest, ShowModalReturnsWhenItCloses) {
  WhenModalOpens([](QWidget& modal) { QTest::keyClick(&modal, Qt::Key_Space); });
  SplashWindow::ShowModal();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Showing a splash window before the program's event loop runs lets pending events run; a key
// pressed then closed the splash inside show(), and the modal wait that followed never ended.
TEST(SplashWindowTest, AKeyPressedWhileItAppearsEndsTheWait) {
  QTimer::singleShot(0, [] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (qobject_cast<SplashWindow*>(window) != nullptr && window->isVisible()) {
        QTest::keyClick(window, Qt::Key_Return);
      }
    }
  });
  SplashWindow::ShowModal();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace quillmere::ui
