/*
 * Hands the walk's effects on in their queued order. Add and AddPending append entries, and
 * ReleaseReady runs the front entries whose worker results are done. ReleaseAll and ReleaseDownTo
 * first call hand_on_, then block in Completion until the front entry's flag is set. Finish wakes
 * the job's thread only when it waits on that very flag.
 */
#include "engine/ordered_release.h"

namespace quillmere::engine {

void Completion::Finish(std::atomic<bool>& done) {
  // Sequentially consistent on both sides: either this load sees the waiter's mark, or the
  // waiter's check after setting the mark sees the result.
  done.store(true, std::memory_order_seq_cst);
  // With no waiter on this flag, Finish returns here and skips the lock and notify. A waiter that
  // stores its mark after this load still finds done true in its predicate, so it never sleeps.
  if (awaited_.load(std::memory_order_seq_cst) != &done) return;
  { const std::lock_guard<std::mutex> guard(mutex_); }
  changed_.notify_all();
}

void Completion::Wait(const std::atomic<bool>& done) {
  if (done.load(std::memory_order_acquire)) return;
  std::unique_lock<std::mutex> lock(mutex_);
  awaited_.store(&done, std::memory_order_seq_cst);
  changed_.wait(lock, [&done] { return done.load(std::memory_order_seq_cst); });
  awaited_.store(nullptr, std::memory_order_relaxed);
}

void OrderedRelease::Add(std::function<void()> release) {
  if (entries_.empty()) {
    release();
    return;
  }
  // Once anything is queued, even a ready release waits its turn, so lines keep the walk's order.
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
  completion_.Wait(*entry.done);
}

void OrderedRelease::ReleaseFront() {
  Entry entry = std::move(entries_.front());
  entries_.pop_front();
  const bool was_canceled = canceled_;
  entry.release();
  // Only a cancel set by this very release drops the rest; if the job was already canceled before
  // it, later entries still run.
  if (was_canceled || !canceled_) return;
  // Canceled by this entry: what the walk queued behind it never happens.
  while (!entries_.empty()) {
    Entry dropped = std::move(entries_.front());
    entries_.pop_front();
    // A dropped entry's worker may still be running, so its discard waits for done as a release
    // would.
    WaitFor(dropped);
    if (dropped.discard) dropped.discard();
  }
}

void OrderedRelease::ReleaseReady() {
  while (!entries_.empty() && Ready(entries_.front())) ReleaseFront();
}

void OrderedRelease::ReleaseAll() { ReleaseDownTo(0); }

void OrderedRelease::ReleaseDownTo(std::size_t left) {
  while (entries_.size() > left) {
    WaitFor(entries_.front());
    ReleaseFront();
  }
}

}  // namespace quillmere::engine
