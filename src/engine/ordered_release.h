#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace quillmere::engine {

/// Lets a thread wait until workers have finished something: a worker marks its result done
/// and calls Notify; the waiting thread re-examines its condition after each notification.
class Completion {
 public:
  /// Wakes the waiting thread, if one waits: a result marked done while nobody waits costs no
  /// system call (most copies finish long before the walk asks for them).
  void Notify();
  /// Returns once `ready()` is true.
  void WaitUntil(const std::function<bool()>& ready);

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::atomic<int> waiting_{0};
};

/// The job's lines and other effects, handed on on the job's thread in the order the walk met
/// them, whichever worker finished first: the same text in the same order as a one-thread run.
/// An entry is either ready at once or waits for a worker's result.
class OrderedRelease {
 public:
  /// `canceled` is the job's Canceled flag: when releasing an entry sets it (the user chose
  /// Cancel at a question), the entries after it are discarded, as a one-thread run would
  /// never have reached them. `hand_on` gives the workers everything they have yet to do; it
  /// runs before every wait.
  OrderedRelease(Completion& completion, const bool& canceled, std::function<void()> hand_on)
      : completion_(completion), canceled_(canceled), hand_on_(std::move(hand_on)) {}

  /// Runs `release` now when nothing waits before it, else queues it.
  void Add(std::function<void()> release);
  /// Queues `release` to run once `*done` is true; `discard` runs instead (also once `*done`)
  /// when an earlier Cancel drops it.
  void AddPending(const std::atomic<bool>* done, std::function<void()> release,
                  std::function<void()> discard);
  /// Releases the ready entries at the front.
  void ReleaseReady();
  /// Releases every entry, waiting for the workers where needed.
  void ReleaseAll();
  /// The number of entries still queued.
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    const std::atomic<bool>* done = nullptr;
    std::function<void()> release;
    std::function<void()> discard;
  };

  bool Ready(const Entry& entry) const;
  void WaitFor(const Entry& entry);
  void ReleaseFront();

  Completion& completion_;
  const bool& canceled_;
  std::function<void()> hand_on_;
  std::deque<Entry> entries_;
};

}  // namespace quillmere::engine
