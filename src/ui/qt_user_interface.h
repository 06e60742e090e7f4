#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <mutex>
#include <string>

#include "engine/user_interface.h"

class QWidget;

namespace quillmere::ui {

/// @brief The engine's user interface on the windows. The object lives on the GUI thread; the
/// engine may call it from the job's worker thread, and every call is carried to the GUI
/// thread: a message box blocks the job until it is answered, while progress text, the status
/// line and the busy pointer are gathered and delivered in batches, so that a job of 100,000
/// files does not repaint 100,000 times. The windows connect to its signals (all emitted on
/// the GUI thread). A stop request is a flag that the job reads at its file boundaries.
class QtUserInterface : public QObject, public engine::UserInterface {
  Q_OBJECT

 public:
  /// How long gathered text may wait before it is delivered.
  static constexpr int kBatchMilliseconds = 100;

  /// Create it on the GUI thread.
  explicit QtUserInterface(QObject* parent = nullptr);
  ~QtUserInterface() override;

  // engine::UserInterface; any thread.

  /// Shows the program's message box over the main window and returns the button pressed;
  /// from the worker thread, it waits until the user answers. Text gathered so far is
  /// delivered first. 0 when the windows are gone before an answer.
  int ShowMessageBox(const std::string& prompt, int flags, const std::string& title) override;
  void Beep() override;
  /// True while the main window is shown.
  bool MainWindowVisible() const override;
  /// From the worker gathered: only the last text of a batch reaches the status line. On the
  /// GUI thread it is shown at once.
  void SetStatusText(const std::string& text) override;
  /// Gathered and delivered in order, in batches. A batch may leave out text older than the
  /// last 10,000 characters, which the progress window would drop anyway.
  void AppendProgressText(const std::string& text) override;
  /// On the GUI thread, lets pending events run; on the worker, nothing (the GUI thread runs
  /// its own events), and the job reads StopRequested at the same places.
  void YieldToEvents() override;
  /// Gathered: the pointer takes the last state of a batch.
  void SetBusyPointer(bool busy) override;
  /// Hands `text` to the log viewer (LogViewerRequested), after the text gathered so far.
  void ShowLogViewer(const std::string& text) override;

  // The stop request; any thread.

  /// Asks the running job to stop at its next file or overwrite-pass boundary.
  void RequestStop() { stop_requested_ = true; }
  /// True once RequestStop was called, until ClearStopRequest.
  bool StopRequested() const override { return stop_requested_; }
  /// Forgets a stop request; called before a job starts.
  void ClearStopRequest() { stop_requested_ = false; }

  // GUI thread only.

  /// The main window: the owner of message boxes, and the window MainWindowVisible watches.
  void SetMainWindow(QWidget* window);
  /// Delivers everything gathered now (for example when a job has ended).
  void Flush();

 Q_SIGNALS:
  /// Progress text gathered since the last batch, in the order it was appended.
  void ProgressTextArrived(const std::string& text);
  /// The status line's new text.
  void StatusTextChanged(const std::string& text);
  /// The log viewer is asked to show `text`.
  void LogViewerRequested(const std::string& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool OnGuiThread() const;
  /// Makes sure a batch is delivered within kBatchMilliseconds; the caller holds mutex_.
  void ScheduleFlushLocked();
  void ApplyBusyPointer(bool busy);

  std::atomic<bool> stop_requested_ = false;
  std::atomic<bool> main_window_visible_ = false;
  QPointer<QWidget> main_window_;
  QTimer batch_timer_;
  bool busy_pointer_shown_ = false;

  std::mutex mutex_;
  // Guarded by mutex_: what waits for the next batch.
  std::string pending_progress_;
  std::string pending_status_;
  bool status_pending_ = false;
  bool busy_wanted_ = false;
  bool busy_pending_ = false;
  bool flush_scheduled_ = false;
};

}  // namespace quillmere::ui
