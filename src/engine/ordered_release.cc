#include "engine/ordered_release.h"

namespace quillmere::engine {

void Completion::Notify() {
  // Pairs with the count taken in WaitUntil: either this sees the waiter, or the waiter's own
  // check after counting itself sees the result the worker stored before calling here.
  std::atomic_thread_fence(std::memory_order_seq_cst);
  if (waiting_.load(std::memory_order_seq_cst) == 0) return;
  { const std::lock_guard<std::mutex> guard(mutex_); }
  changed_.notify_all();
}

void Completion::WaitUntil(const std::function<bool()>& ready) {
  if (ready()) return;
  std::unique_lock<std::mutex> lock(mutex_);
  waiting_.fetch_add(1, std::memory_order_seq_cst);
  std::atomic_thread_fence(std::memory_order_seq_cst);
  changed_.wait(lock, ready);
  waiting_.fetch_sub(1, std::memory_order_seq_cst);
}

void OrderedRelease::Add(std::function<void()> release) {
  if (entries_.empty()) {
    release();
    return;
  }
  entries_.push_back(Entry{nullptr, std::move(release), {}});
}

void OrderedRelease::AddPending(const std::atomic<bool>* done, std::function<void()> release,
                                std::function<void()> discard) {
  entries_.push_back(Entry{done, std::move(release), std::move(discard)});
}

bool OrderedRelease::Ready(const Entry& entry) const {
  return entry.done == nullptr || entry.done->load(std::memory_order_acquire);
}

void OrderedRelease::WaitFor(const Entry& entry) {
  if (Ready(entry)) return;
  hand_on_();
  completion_.WaitUntil([&entry] { return entry.done->load(std::memory_order_acquire); });
}

void OrderedRelease::ReleaseFront() {
  Entry entry = std::move(entries_.front());
  entries_.pop_front();
  const bool was_canceled = canceled_;
  entry.release();
  if (was_canceled || !canceled_) return;
  // Canceled by this entry: what the walk queued behind it never happens.
  while (!entries_.empty()) {
    Entry dropped = std::move(entries_.front());
    entries_.pop_front();
    WaitFor(dropped);
    if (dropped.discard) dropped.discard();
  }
}

void OrderedRelease::ReleaseReady() {
  while (!entries_.empty() && Ready(entries_.front())) ReleaseFront();
}

void OrderedRelease::ReleaseAll() {
  while (!entries_.empty()) {
    WaitFor(entries_.front());
    ReleaseFront();
  }
}

}  // namespace quillmere::engine
