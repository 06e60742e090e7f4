#include "engine/work_pool.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/headless_ui.h"
#include "engine/job_context.h"
#include "engine/job_runner.h"
#include "engine/ordered_release.h"
#include "logging/event_sink.h"
#include "test_support/fixed_clock.h"
#include "test_support/temp_dir.h"

namespace quillmere::engine {
namespace {

using testing::MakeDirs;
using testing::ScopedEnv;
using testing::WriteFile;

constexpr std::int64_t kNoon = 1704456000;  // 2024-01-05 12:00:00 UTC

TEST(WorkPoolTest, OneWorkerRunsEachTaskAtOnceOnTheCallersThread) {
  WorkPool pool(1);
  EXPECT_FALSE(pool.parallel());
  std::thread::id ran_on;
  pool.Submit([&ran_on] { ran_on = std::this_thread::get_id(); });
  EXPECT_EQ(ran_on, std::this_thread::get_id());
}

TEST(WorkPoolTest, EveryQueuedTaskRunsBeforeThePoolEnds) {
  std::atomic<int> done = 0;
  {
    WorkPool pool(3);
    EXPECT_EQ(pool.workers(), 3);
    pool.Pause();
    for (int i = 0; i < 100; ++i) pool.Submit([&done] { ++done; });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(done, 0) << "a paused pool starts nothing";
    pool.Resume();
  }
  EXPECT_EQ(done, 100);
}

// The job's thread waits for results one by one, in its own order, while workers finish them
// in theirs; a finished result wakes it only when it is the one awaited. A wake-up lost between
// the waiter's check and its sleep would hang here.
TEST(WorkPoolTest, EveryAwaitedResultWakesTheWaiter) {
  constexpr int kResults = 20000;
  std::vector<std::atomic<bool>> done(kResults);
  Completion completion;
  WorkPool pool(3);
  for (int start = 0; start < 3; ++start) {
    pool.Submit([&done, &completion, start] {
      // Each worker takes every third result, the last first: the waiter, going from the first,
      // mostly waits for results not yet finished.
      for (int i = kResults - 3 + start; i >= 0; i -= 3) completion.Finish(done[i]);
    });
  }
  for (int i = 0; i < kResults; ++i) {
    completion.Wait(done[i]);
    ASSERT_TRUE(done[i].load());
  }
}

TEST(WorkPoolTest, WorkerCountFromTheEnvironment) {
  {
    ScopedEnv workers("QUILLMERE_WORKERS", "3");
    EXPECT_EQ(WorkPool::DefaultWorkers(), 3);
  }
  for (const char* unusable : {"0", "65", "two", "2x"}) {
    ScopedEnv workers("QUILLMERE_WORKERS", unusable);
    EXPECT_EQ(WorkPool::DefaultWorkers(),
              static_cast<int>(std::max(1u, std::thread::hardware_concurrency())))
        << unusable;
  }
}

/// Every line the job shows, without the progress window's limit, and a stop request after a
/// number of files (the busy pointer is set after each file and as each destination begins).
class RecordingUi : public HeadlessUi {
 public:
  void AppendProgressText(const std::string& text) override { lines += text; }
  void SetBusyPointer(bool busy) override {
    if (busy) ++busy_calls;
  }
  bool StopRequested() const override { return stop_after > 0 && busy_calls > stop_after; }

  std::string lines;
  int busy_calls = 0;
  int stop_after = 0;
};

class RecordingEvents : public logging::EventSink {
 public:
  void Write(const std::string& message, std::int32_t event_type, std::int16_t event_id) override {
    text += std::to_string(event_type) + "/" + std::to_string(event_id) + " " + message + "\n";
  }
  std::string text;
};

/// The trees every case starts from: nested levels of files that are new, up to date, older and
/// newer in the destination; extra files and directories; hidden and ignored files.
void BuildTrees(const testing::TempDir& root, bool failures) {
  const char* levels[] = {"", "a/", "a/b/", "a/b/c/", "e/", "e/deep/er/"};
  for (const std::string level : levels) {
    for (int i = 0; i < 45; ++i) {
      const std::string name = "f" + std::to_string(i);
      const std::string content(static_cast<std::size_t>(i * 97 + level.size()), 'a' + i % 26);
      WriteFile(root / ("src/" + level + name), content, kNoon + i);
      if (i % 3 == 0) WriteFile(root / ("dst/" + level + name), content, kNoon + i);
      if (i % 3 == 1 && i % 2 == 0) WriteFile(root / ("dst/" + level + name), "old", kNoon - 100);
      if (i % 3 == 1 && i % 2 == 1) WriteFile(root / ("dst/" + level + name), "new", kNoon + 100);
    }
    WriteFile(root / ("src/" + level + ".hidden"), "h", kNoon);
    WriteFile(root / ("dst/" + level + ".hidden-extra"), "h", kNoon);
    WriteFile(root / ("src/" + level + "skip.tmp"), "t", kNoon);
    WriteFile(root / ("dst/" + level + "extra.tmp"), "t", kNoon);
    for (int i = 0; i < 5; ++i) {
      WriteFile(root / ("dst/" + level + "x" + std::to_string(i)), std::string(70000, 'x'), kNoon);
    }
  }
  WriteFile(root / "dst/gone/deeper/x", "x", kNoon);
  WriteFile(root / "dst/a/gone/x", "x", kNoon);
  ::symlink("f1", (root / "src/a/link").c_str());
  if (failures) {
    // A directory where a file goes fails that copy; a file where a directory goes fails the
    // level below it.
    MakeDirs(root / "dst/f2");
    const struct timespec old[2] = {{kNoon - 1000, 0}, {kNoon - 1000, 0}};
    ::utimensat(AT_FDCWD, (root / "dst/f2").c_str(), old, 0);
    WriteFile(root / "src/n/f", "f", kNoon);
    WriteFile(root / "dst/n", "in the way", kNoon);
  }
}

struct Case {
  const char* name;
  std::function<void(JobOptions&)> set;
  bool failures = false;
  int stop_after = 0;
  std::vector<int> answers = {};
  /// More files for the case, beside the common trees.
  std::function<void(const testing::TempDir&)> extra = {};
  /// Undoes what `extra` did that would keep the trees from being removed.
  std::function<void(const testing::TempDir&)> cleanup = {};
};

/// Many extra files in two levels, for removals handed to the workers a level at a time.
void ManyExtras(const testing::TempDir& root) {
  for (int i = 0; i < 300; ++i) {
    WriteFile(root / ("dst/big/extra" + std::to_string(i)), "e", kNoon);
    if (i % 5 == 0) WriteFile(root / ("dst/a/b/extra" + std::to_string(i)), "e", kNoon);
  }
  MakeDirs(root / "src/big");
}

/// A level of many groups of copies, several handed to the workers while the walk queues more
/// lines behind them (and, when the workers lag, more than the walk keeps queued).
void HugeLevel(const testing::TempDir& root) {
  for (int i = 0; i < 2500; ++i) WriteFile(root / ("src/huge/h" + std::to_string(i)), "h", kNoon);
}

/// ManyExtras, with some that cannot be removed (immutable; only where the test may set that).
void ManyExtrasSomeKept(const testing::TempDir& root) {
  ManyExtras(root);
  testing::RunCommand("chattr +i '" + (root / "dst/big/extra5") + "' '" +
                      (root / "dst/big/extra290") + "' '" + (root / "dst/a/b/extra5") +
                      "' 2>/dev/null");
}

void ReleaseKept(const testing::TempDir& root) {
  testing::RunCommand("chattr -i '" + (root / "dst/big/extra5") + "' '" +
                      (root / "dst/big/extra290") + "' '" + (root / "dst/a/b/extra5") +
                      "' 2>/dev/null");
}

/// What a job left behind, with the test's own directory written as <root>.
struct Outcome {
  std::string lines;
  std::string events;
  std::string daily_log;
  std::string messages;
  std::string tree;
  std::int32_t change_count = 0;
};

Outcome RunCase(const Case& c, int workers) {
  testing::TempDir root;
  MakeDirs(root / "src");
  MakeDirs(root / "dst");
  MakeDirs(root / "home/LOGS");
  MakeDirs(root / "tmp");
  BuildTrees(root, c.failures);
  if (c.extra) c.extra(root);
  ScopedEnv workers_env("QUILLMERE_WORKERS", std::to_string(workers));
  ScopedEnv tmp_env("TMPDIR", root / "tmp");
  ScopedEnv trash_env("XDG_DATA_HOME", root / "data");
  RecordingUi ui;
  ui.echo_messages = false;
  ui.stop_after = c.stop_after;
  for (int answer : c.answers) ui.QueueAnswer(answer);
  testing::FixedClock clock{1706700000};
  JobContext context(ProgramLocation{root / "home", "quillmere", root / "home/quillmere"}, ui,
                     clock);
  context.StartDir = root.path() + "/";
  RecordingEvents events;
  context.event_log = &events;
  context.log.LogActivity = true;
  JobOptions& o = context.options;
  o.SourceDir = root / "src";
  o.DestDir = root / "dst";
  o.SubDirs = o.Verbose = o.UseEventLog = o.Silent = true;
  c.set(o);
  RunJob(context, " /case");

  Outcome outcome;
  outcome.change_count = context.state.ChangeCount;
  // The wipe renames a file to random letters before removing it. A directory's own size is left
  // out: copies made ahead and dropped after a Cancel leave it larger.
  const std::regex wiped(R"(\(Secure DOD Delete\) (.*/)[A-Z]+)");
  const auto plain = [&root, &wiped](std::string text) {
    for (std::size_t at; (at = text.find(root.path())) != std::string::npos;) {
      text.replace(at, root.path().size(), "<root>");
    }
    return std::regex_replace(text, wiped, "(Secure DOD Delete) $1<wiped>");
  };
  outcome.lines = plain(ui.lines);
  outcome.events = plain(events.text);
  std::string daily;
  testing::RunCommand("cat '" + (root / "home") + "'/LOGS/*", &daily);
  outcome.daily_log = plain(daily);
  for (const std::string& message : ui.messages) outcome.messages += plain(message) + "\n";
  testing::RunCommand("cd '" + root.path() +
                          "' && find src dst -printf '%y %p %m\\n' | sort && "
                          "find src dst -type f -printf '%p %s %T@\\n' | sort && "
                          "find src dst -type f -exec md5sum {} + | sort && "
                          "find data -name '*.trashinfo' -printf '%f\\n' 2>/dev/null | sort",
                      &outcome.tree);
  if (c.cleanup) c.cleanup(root);
  return outcome;
}

// One table of jobs, each run with one worker (the one-thread walk) and with several: the
// trees, every line of every place the lines go, and the counts are the same.
TEST(ParallelWalkTest, SeveralWorkersDoExactlyWhatOneDoes) {
  const Case cases[] = {
      {"copy", [](JobOptions&) {}},
      {"copy older", [](JobOptions& o) { o.CopyOlder = true; }},
      {"two-way", [](JobOptions& o) { o.TwoWay = true; }},
      {"clean: delete", [](JobOptions& o) { o.CleanDest = true; }},
      {"clean: trash", [](JobOptions& o) { o.CleanDest = o.CleanRecycle = true; }},
      {"clean: overwrite", [](JobOptions& o) { o.CleanDest = o.CleanOverwrite = true; }},
      {"clean: shred", [](JobOptions& o) { o.CleanDest = o.CleanShred = true, o.ShredPasses = 2; }},
      {"clean: wipe", [](JobOptions& o) { o.CleanDest = o.CleanDod = true; }},
      {"hidden", [](JobOptions& o) { o.CleanDest = o.IncludeHidden = true; }},
      {"ignore list", [](JobOptions& o) { o.CleanDest = true, o.IgnoreExtensions = "tmp,x1"; }},
      {"one level", [](JobOptions& o) { o.CleanDest = true, o.SubDirs = false; }},
      {"not verbose", [](JobOptions& o) { o.CleanDest = true, o.Verbose = false; }},
      {"failures", [](JobOptions& o) { o.CleanDest = true; }, true},
      {"failures asked", [](JobOptions& o) { o.Silent = false; }, true},
      {"canceled at a failure", [](JobOptions& o) { o.Silent = false; }, true, 0, {kResultCancel}},
      // More copies in one level than are handed to a worker at once: the Cancel comes while
      // copies after the failed one are still with the walk (this once waited for ever).
      {"canceled in a large level",
       [](JobOptions& o) { o.Silent = false; },
       false,
       0,
       {kResultCancel},
       [](const testing::TempDir& root) {
         for (int i = 0; i < 700; ++i)
           WriteFile(root / ("src/big/" + std::to_string(i)), "b", kNoon + 1);
         MakeDirs(root / "dst/big/350");
         const struct timespec old[2] = {{kNoon, 0}, {kNoon, 0}};
         ::utimensat(AT_FDCWD, (root / "dst/big/350").c_str(), old, 0);
       }},
      {"questions with clean", [](JobOptions& o) { o.Silent = false, o.CleanDest = true; }},
      // Plain removals of a silent job run on the workers; their lines keep the walk's order,
      // failures included.
      {"many extras removed", [](JobOptions& o) { o.CleanDest = true; }, false, 0, {}, ManyExtras},
      {"many extras, some kept",
       [](JobOptions& o) { o.CleanDest = true; },
       false,
       0,
       {},
       ManyExtrasSomeKept,
       ReleaseKept},
      {"a level of many copy groups", [](JobOptions&) {}, false, 0, {}, HugeLevel},
      {"a level of many copy groups, stopped", [](JobOptions&) {}, false, 2300, {}, HugeLevel},
      {"many extras, stopped",
       [](JobOptions& o) { o.CleanDest = true; },
       false,
       60,
       {},
       ManyExtras},
      {"stopped", [](JobOptions& o) { o.CleanDest = true; }, false, 70},
      {"two destinations stopped", [](JobOptions& o) { o.DestDir += ";" + o.DestDir + "2"; }, false,
       200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome one = RunCase(c, 1);
    const Outcome several = RunCase(c, 3);
    EXPECT_EQ(one.lines, several.lines);
    EXPECT_EQ(one.events, several.events);
    EXPECT_EQ(one.daily_log, several.daily_log);
    EXPECT_EQ(one.messages, several.messages);
    EXPECT_EQ(one.tree, several.tree);
    EXPECT_EQ(one.change_count, several.change_count);
    EXPECT_NE(one.lines.find("JOB END"), std::string::npos);
  }
}

}  // namespace
}  // namespace quillmere::engine
