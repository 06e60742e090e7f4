/*
 * Helpers that let a test drive Qt's event loop while it waits. WaitFor spins events until a
 * condition holds. WhenModalOpens polls for the active modal widget with a timer, so its action
 * runs inside the modal's own nested loop. ShowAndActivate makes a window active before keys are
 * sent.
 */
#include "ui_test_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

namespace quillmere::testing {

bool WaitFor(const std::function<bool()>& condition, int timeout_ms) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > timeout_ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QTest::qSleep(1);
  }
  return true;
}

void WhenModalOpens(std::function<void(QWidget& modal)> action) {
  auto* poll = new QTimer(qApp);
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, poll,
                   [poll, polls = 0, action = std::move(action)]() mutable {
                     QWidget* modal = QApplication::activeModalWidget();
                     if (modal == nullptr || !modal->isVisible()) {
                       // Gives up after 1000 polls at 5 ms (about five seconds), deleting the
                       // timer without ever running the action.
                       if (++polls > 1000) poll->deleteLater();
                       return;
                     }
                     // Stopped before the action runs, so a further tick cannot start it a second
                     // time while the action is still running.
                     poll->stop();
                     poll->deleteLater();
                     action(*modal);
                   });
  poll->start();
}

void ShowAndActivate(QWidget& window) {
  window.show();
  QApplication::setActiveWindow(&window);
  window.activateWindow();
  (void)QTest::qWaitForWindowActive(&window);
}

}  // namespace quillmere::testing
