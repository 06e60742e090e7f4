#pragma once

#include <QObject>
#include <functional>

class QThread;

namespace quillmere::ui {

/// @brief Runs one job at a time on a worker thread and says on the GUI thread when it ends.
/// The job must not throw. While a job runs, its calls into the windows go through
/// QtUserInterface, which may make it wait for the GUI thread: the GUI thread must never wait
/// for the job.
class JobThread : public QObject {
  Q_OBJECT

 public:
  explicit JobThread(QObject* parent = nullptr);
  /// A job that still runs is left to finish on its own (the process normally ends first);
  /// waiting for it here could wait for a message box that can no longer be answered.
  ~JobThread() override;

  /// Starts `job` on a new worker thread. False, and nothing started, while a job runs.
  bool Start(std::function<void()> job);
  /// True from Start until Finished is signalled.
  bool Running() const { return thread_ != nullptr; }

 Q_SIGNALS:
  /// The job has returned; emitted on the GUI thread, after which Start may be called again.
  void Finished();

 private:
  void ThreadFinished();

  QThread* thread_ = nullptr;
};

}  // namespace quillmere::ui
