/*
 * Runs tasks on a fixed set of threads that share two queues under one mutex. Work takes urgent
 * tasks before ordinary ones, and Pause and Resume gate taking. The destructor sets ending_ so
 * workers drain both queues and return. With one worker or less no thread exists, and tasks run
 * inline.
 */
#include "engine/work_pool.h"

#include <charconv>

#include "platform/process.h"

namespace quillmere::engine {

WorkPool::WorkPool(int workers) {
  if (workers <= 1) return;
  threads_.reserve(static_cast<std::size_t>(workers));
  for (int i = 0; i < workers; ++i) threads_.emplace_back(&WorkPool::Work, this);
}

WorkPool::~WorkPool() {
  {
    const std::lock_guard<std::mutex> guard(mutex_);
    ending_ = true;
    // Clearing the pause lets workers drain the queues, so join does not hang on a paused pool.
    paused_ = false;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

int WorkPool::DefaultWorkers() {
  const std::string text = platform::GetEnvironment("QUILLMERE_WORKERS");
  int number = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  // "8" gives 8. "0", "65", "8x" or an empty value fall through to the core count, and an unknown
  // count (0) gives 1.
  if (!text.empty() && error == std::errc() && stop == end && number >= 1 && number <= 64) {
    return number;
  }
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : static_cast<int>(cores);
}

void WorkPool::Submit(std::function<void()> task) {
  if (!parallel()) {
    task();
    return;
  }
  {
    const std::lock_guard<std::mutex> guard(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void WorkPool::SubmitUrgent(std::function<void()> task) {
  if (!parallel()) {
    task();
    return;
  }
  {
    const std::lock_guard<std::mutex> guard(mutex_);
    urgent_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void WorkPool::Pause() {
  const std::lock_guard<std::mutex> guard(mutex_);
  paused_ = true;
}

void WorkPool::Resume() {
  {
    const std::lock_guard<std::mutex> guard(mutex_);
    paused_ = false;
  }
  wake_.notify_all();
}

void WorkPool::Work() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] {
        const bool idle = urgent_.empty() && tasks_.empty();
        // Workers sleep while paused or idle. They leave only when ending with both queues empty,
        // so tasks queued before destruction still run.
        return (!paused_ && !idle) || (ending_ && idle);
      });
      std::deque<std::function<void()>>& queue = urgent_.empty() ? tasks_ : urgent_;
      // Reached only when ending with nothing queued.
      if (queue.empty()) return;
      task = std::move(queue.front());
      queue.pop_front();
    }
    task();
  }
}

}  // namespace quillmere::engine
