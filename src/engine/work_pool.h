#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace quillmere::engine {

/// A few threads that run a job's independent file work (examining levels, copying files).
/// The tasks never touch the user interface or the job's lines; the job's own thread hands
/// their results on in the walk's order. A pool of one worker has no thread: a task runs at
/// once on the caller's thread, which is the job as a single thread would run it.
class WorkPool {
 public:
  /// `workers` threads (1 or less: none, tasks run inline).
  explicit WorkPool(int workers);
  /// Runs every task still queued, then ends the threads.
  ~WorkPool();
  WorkPool(const WorkPool&) = delete;
  WorkPool& operator=(const WorkPool&) = delete;

  /// The number of workers a job uses: QUILLMERE_WORKERS when it holds a number from 1 to 64,
  /// else one per processor core.
  static int DefaultWorkers();

  /// True when tasks run on threads of their own.
  bool parallel() const { return !threads_.empty(); }
  /// The number of workers (1 for an inline pool).
  int workers() const { return parallel() ? static_cast<int>(threads_.size()) : 1; }

  /// Queues `task` (or, inline, runs it now).
  void Submit(std::function<void()> task);
  /// Queues `task` ahead of every task queued with Submit (after those queued here before it):
  /// work the walk waits for (examining the next level) does not wait behind copies.
  void SubmitUrgent(std::function<void()> task);

  /// While paused, workers take no new task (the one in hand is finished): a question to the
  /// user waits without more work being started behind it.
  void Pause();
  void Resume();

 private:
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> urgent_;
  std::deque<std::function<void()>> tasks_;
  bool paused_ = false;
  bool ending_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace quillmere::engine
