#include "ui/qt_user_interface.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>

#include "app/progress_window_model.h"
#include "base/text.h"
#include "ui/dialog_owner.h"
#include "ui/message_box.h"

namespace quillmere::ui {
namespace {

// Gathered progress text is cut back to what the progress window keeps once it is this many
// bytes long, so a batch never holds more than a few times the window's text.
constexpr std::size_t kProgressTrimBytes = 16 * app::kProgressCharacterLimit;

}  // namespace

QtUserInterface::QtUserInterface(QObject* parent) : QObject(parent) {
  batch_timer_.setSingleShot(true);
  batch_timer_.setInterval(kBatchMilliseconds);
  connect(&batch_timer_, &QTimer::timeout, this, &QtUserInterface::Flush);
}

QtUserInterface::~QtUserInterface() {
  if (main_window_) main_window_->removeEventFilter(this);
  if (busy_pointer_shown_) ApplyBusyPointer(false);
}

int QtUserInterface::ShowMessageBox(const std::string& prompt, int flags,
                                    const std::string& title) {
  const auto show = [&] {
    Flush();
    return MessageBox::Show(prompt, flags, title, main_window_.data());
  };
  if (OnGuiThread()) return show();
  // The job waits here until the box is answered. Should this object go first, the waiting
  // call is dropped, which releases the job with the 0 of a failed box.
  int result = 0;
  QMetaObject::invokeMethod(
      this, [&] { result = show(); }, Qt::BlockingQueuedConnection);
  return result;
}

void QtUserInterface::Beep() {
  if (OnGuiThread()) {
    QApplication::beep();
  } else {
    QMetaObject::invokeMethod(
        this, [] { QApplication::beep(); }, Qt::QueuedConnection);
  }
}

bool QtUserInterface::MainWindowVisible() const { return main_window_visible_; }

void QtUserInterface::SetStatusText(const std::string& text) {
  {
    const std::lock_guard lock(mutex_);
    pending_status_ = text;
    status_pending_ = true;
    ScheduleFlushLocked();
  }
  // The window's own commands say what they did at once; only a job's text waits for a batch.
  if (OnGuiThread()) Flush();
}

void QtUserInterface::AppendProgressText(const std::string& text) {
  const std::lock_guard lock(mutex_);
  pending_progress_ += text;
  if (pending_progress_.size() > kProgressTrimBytes) {
    pending_progress_ =
        base::KeepLastCharacters(std::move(pending_progress_), app::kProgressCharacterLimit);
  }
  ScheduleFlushLocked();
}

void QtUserInterface::YieldToEvents() {
  if (OnGuiThread()) QCoreApplication::processEvents();
}

void QtUserInterface::SetBusyPointer(bool busy) {
  if (OnGuiThread()) {
    {
      const std::lock_guard lock(mutex_);
      busy_wanted_ = busy;
      busy_pending_ = false;
    }
    ApplyBusyPointer(busy);
    return;
  }
  const std::lock_guard lock(mutex_);
  busy_wanted_ = busy;
  busy_pending_ = true;
  ScheduleFlushLocked();
}

void QtUserInterface::ShowLogViewer(const std::string& text) {
  const auto hand_over = [this, text] {
    Flush();
    Q_EMIT LogViewerRequested(text);
  };
  if (OnGuiThread()) {
    hand_over();
  } else {
    QMetaObject::invokeMethod(this, hand_over, Qt::QueuedConnection);
  }
}

void QtUserInterface::SetMainWindow(QWidget* window) {
  if (main_window_) main_window_->removeEventFilter(this);
  main_window_ = window;
  ui::SetMainWindow(window);
  if (window != nullptr) window->installEventFilter(this);
  main_window_visible_ = window != nullptr && window->isVisible();
}

void QtUserInterface::Flush() {
  std::string progress;
  std::string status;
  bool status_pending = false;
  bool busy_pending = false;
  bool busy = false;
  {
    const std::lock_guard lock(mutex_);
    progress.swap(pending_progress_);
    status.swap(pending_status_);
    status_pending = status_pending_;
    busy_pending = busy_pending_;
    busy = busy_wanted_;
    status_pending_ = false;
    busy_pending_ = false;
    flush_scheduled_ = false;
  }
  batch_timer_.stop();
  if (!progress.empty()) Q_EMIT ProgressTextArrived(progress);
  if (status_pending) Q_EMIT StatusTextChanged(status);
  if (busy_pending) ApplyBusyPointer(busy);
}

bool QtUserInterface::eventFilter(QObject* watched, QEvent* event) {
  if (watched == main_window_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
    main_window_visible_ = main_window_->isVisible();
  }
  return false;
}

bool QtUserInterface::OnGuiThread() const { return QThread::currentThread() == thread(); }

void QtUserInterface::ScheduleFlushLocked() {
  if (flush_scheduled_) return;
  flush_scheduled_ = true;
  if (OnGuiThread()) {
    batch_timer_.start();
  } else {
    QMetaObject::invokeMethod(
        this, [this] { batch_timer_.start(); }, Qt::QueuedConnection);
  }
}

void QtUserInterface::ApplyBusyPointer(bool busy) {
  // A message box takes the pointer back to the arrow by itself; follow what is on screen.
  busy_pointer_shown_ = QGuiApplication::overrideCursor() != nullptr;
  if (busy == busy_pointer_shown_) return;
  if (busy) {
    // The busy arrow, not the hourglass: the windows still answer while a job runs.
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
  } else {
    QGuiApplication::restoreOverrideCursor();
  }
  busy_pointer_shown_ = busy;
}

}  // namespace quillmere::ui
