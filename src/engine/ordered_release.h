#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace quillmere::engine {

/// Lets the job's thread wait for one result of a worker: the worker marks it done with Finish,
/// which wakes the job's thread only when it waits for that very result. A result finished
/// while nobody waits for it costs no system call (most copies finish long before the walk
/// asks for them), and a waiting thread is not woken by every other result.
class Completion {
 public:
  /// Marks `done` true, and wakes the thread that waits for it, if one does.
  void Finish(std::atomic<bool>& done);
  /// Returns once `done` is true. One thread waits at a time.
  void Wait(const std::atomic<bool>& done);

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::atomic<const std::atomic<bool>*> awaited_{nullptr};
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
  /// Releases entries, waiting where needed, until no more than `left` are queued: the workers
  /// keep the rest of their work meanwhile.
  void ReleaseDownTo(std::size_t left);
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
