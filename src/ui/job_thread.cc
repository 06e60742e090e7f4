#include "ui/job_thread.h"

#include <QThread>

namespace quillmere::ui {

JobThread::JobThread(QObject* parent) : QObject(parent) {}

JobThread::~JobThread() {
  if (thread_ == nullptr) return;
  disconnect(thread_, nullptr, this, nullptr);
  if (thread_->isFinished()) {
    thread_->wait();
    delete thread_;
    return;
  }
  // Destroying a running QThread aborts the process; the thread deletes itself when it ends.
  connect(thread_, &QThread::finished, thread_, &QObject::deleteLater);
}

bool JobThread::Start(std::function<void()> job) {
  if (thread_ != nullptr) return false;
  thread_ = QThread::create(std::move(job));
  thread_->setObjectName(QStringLiteral("job"));
  connect(thread_, &QThread::finished, this, &JobThread::ThreadFinished, Qt::QueuedConnection);
  thread_->start();
  return true;
}

void JobThread::ThreadFinished() {
  if (thread_ == nullptr) return;
  // finished is sent from the worker just before its last step; wait() returns once it is done.
  thread_->wait();
  delete thread_;
  thread_ = nullptr;
  Q_EMIT Finished();
}

}  // namespace quillmere::ui
