/*
 * Checks that a TaskRecord becomes a two-line crontab block and can be read back from it. The
 * marker comment line carries the name, hex flags, creator and the percent-escaped comment. The
 * cron line carries the minute and hour, then QUILLMERE_TASK, QUILLMERE_TASK_BEGIN,
 * QUILLMERE_TASK_INTERVAL and the task's own environment, then the program and its arguments in
 * shell single quotes. ParseTaskBlock must give back a record equal to the one RenderTaskBlock
 * wrote. Tasks that one such block cannot hold are refused when rendered, and lines that do not
 * match what RenderTaskBlock writes are refused when parsed.
 */
#include "schedule/crontab_block.h"

#include <gtest/gtest.h>

#include "schedule/task_flags.h"

namespace quillmere::schedule {
namespace {

TaskRecord NightlyTask() {
  TaskRecord task;
  task.name = "quillmere_NightlyBackup";
  task.application = "/opt/quill mere/bin/quillmere";
  task.parameters = "/P:\"Nightly Backup\"";
  task.comment = "Runs at night; 100% safe";
  task.creator = "Quillmere";
  task.flags = kNewTaskFlags;
  task.environment = {{"QUILLMERE_HOME", "/home/u/my profiles"}};
  // The begin date comes first, then the hour and the minute, so the cron line starts "5 14" (cron
  // puts the minute first).
  task.triggers = {DailyTrigger{{2026, 12, 13}, 14, 5}};
  return task;
}

/// The two lines of `lines` without their line ends.
std::pair<std::string, std::string> Lines(const std::string& lines) {
  const std::size_t first = lines.find('\n');
  // Expects both lines to end in '\n'; the length drops the second line's end, e.g. "ab\ncd\n"
  // gives first = 2 and substr(3, 6 - 2 - 2 = 2) = "cd".
  return {lines.substr(0, first), lines.substr(first + 1, lines.size() - first - 2)};
}

TEST(CrontabBlockTest, WritesAMarkerAndACronLine) {
  std::string lines;
  ASSERT_TRUE(RenderTaskBlock(NightlyTask(), &lines));
  // The double quotes in the parameters only group "Nightly Backup" into one argument, so they
  // become a single shell-quoted '/P:Nightly Backup'; in the comment a space becomes %20 and '%'
  // becomes %25, and kNewTaskFlags is written as 0x2001.
  EXPECT_EQ(lines,
            "# quillmere-task name=quillmere_NightlyBackup flags=0x2001 creator=Quillmere "
            "comment=Runs%20at%20night;%20100%25%20safe\n"
            "5 14 * * * QUILLMERE_TASK=quillmere_NightlyBackup QUILLMERE_TASK_BEGIN=2026-12-13 "
            "QUILLMERE_TASK_INTERVAL=1 QUILLMERE_HOME='/home/u/my profiles' "
            "'/opt/quill mere/bin/quillmere' '/P:Nightly Backup'\n");
}

TEST(CrontabBlockTest, WhatIsWrittenReadsBack) {
  TaskRecord disabled = NightlyTask();
  // The disabled flag and an interval of 3 must both survive the round trip, through the flags
  // field and QUILLMERE_TASK_INTERVAL.
  disabled.flags |= kTaskDisabled;
  disabled.triggers[0].interval = 3;
  TaskRecord awkward = NightlyTask();
  // A '%' and an apostrophe in the name, a quote in the parameters, and a line end, a tab and a
  // literal "%41" in the comment all have to be escaped in a way that reads back exactly.
  awkward.name = "quillmere_50%it's";
  awkward.parameters = "/P:\"50% it's\"";
  awkward.comment = "two\nlines\tand %41";
  // An empty environment must also read back as empty, not as a missing or default one.
  awkward.environment.clear();
  for (const TaskRecord& task : {NightlyTask(), disabled, awkward}) {
    std::string lines;
    ASSERT_TRUE(RenderTaskBlock(task, &lines)) << task.name;
    const auto [marker, cron] = Lines(lines);
    TaskRecord back;
    ASSERT_TRUE(ParseTaskBlock(marker, cron, &back)) << lines;
    EXPECT_EQ(back, task) << lines;
  }
  std::string lines;
  ASSERT_TRUE(RenderTaskBlock(disabled, &lines));
  // A disabled task keeps its cron line but puts '#' straight before the minute field, so cron
  // skips the line while ParseTaskBlock still reads it.
  EXPECT_TRUE(Lines(lines).second.starts_with("#5 14 * * * ")) << lines;
}

// Each case differs from NightlyTask in one thing that a single daily cron line cannot hold or
// that would break the line apart.
TEST(CrontabBlockTest, TasksThatCannotBeStoredAreRefused) {
  std::vector<std::pair<const char*, TaskRecord>> cases;
  TaskRecord task = NightlyTask();
  task.triggers.clear();
  cases.emplace_back("no trigger", task);
  task = NightlyTask();
  // A block holds exactly one cron line, so a second trigger is refused as firmly as having none.
  task.triggers.push_back(task.triggers[0]);
  cases.emplace_back("two triggers", task);
  task = NightlyTask();
  // Only the daily type fits a "minute hour * * *" line; type 2 is refused.
  task.triggers[0].type = 2;
  cases.emplace_back("weekly trigger", task);
  task = NightlyTask();
  task.triggers[0].start_hour = 24;
  cases.emplace_back("hour 24", task);
  task = NightlyTask();
  task.application.clear();
  cases.emplace_back("no program", task);
  task = NightlyTask();
  // A line end in the parameters would start a line of its own in the crontab, which cron would
  // run as a job.
  task.parameters = "/P:a\n* * * * * rm -rf ~";
  cases.emplace_back("line end in the parameters", task);
  task = NightlyTask();
  task.environment = {{"BAD NAME", "x"}};
  cases.emplace_back("variable name", task);
  task = NightlyTask();
  // QUILLMERE_TASK names the task on the cron line, so a task's own environment may not set it.
  task.environment = {{"QUILLMERE_TASK", "other"}};
  cases.emplace_back("task variable", task);
  for (const auto& [what, record] : cases) {
    std::string lines;
    EXPECT_FALSE(RenderTaskBlock(record, &lines)) << what;
  }
}

// Starts from one block that parses, then changes it one way per case; every change must make
// ParseTaskBlock fail.
TEST(CrontabBlockTest, LinesThatAreNotATaskBlockAreNotRead) {
  const std::string marker = "# quillmere-task name=quillmere_X flags=0x2001 creator= comment=";
  const std::string good =
      "5 14 * * * QUILLMERE_TASK=quillmere_X QUILLMERE_TASK_BEGIN=2026-12-13 "
      "QUILLMERE_TASK_INTERVAL=1 /usr/bin/quillmere /P:X";
  TaskRecord task;
  ASSERT_TRUE(ParseTaskBlock(marker, good, &task));
  // In order: marker without a name, cron line without the task variables, a step minute, a set
  // weekday, a name differing from the marker's, no begin date, no program, unquoted shell text
  // after the arguments, a commented-out line whose flags are not disabled, disabled flags
  // (0x2005) on a live line, and flags that are not hex.
  const std::pair<std::string, std::string> cases[] = {
      {"# quillmere-task flags=0x1", good},
      {marker, "5 14 * * * /usr/bin/backup"},
      {marker,
       "*/5 14 * * * QUILLMERE_TASK=quillmere_X QUILLMERE_TASK_BEGIN=2026-12-13 "
       "QUILLMERE_TASK_INTERVAL=1 /usr/bin/quillmere /P:X"},
      {marker,
       "5 14 * * 1 QUILLMERE_TASK=quillmere_X QUILLMERE_TASK_BEGIN=2026-12-13 "
       "QUILLMERE_TASK_INTERVAL=1 /usr/bin/quillmere /P:X"},
      {marker,
       "5 14 * * * QUILLMERE_TASK=quillmere_Y QUILLMERE_TASK_BEGIN=2026-12-13 "
       "QUILLMERE_TASK_INTERVAL=1 /usr/bin/quillmere /P:X"},
      {marker,
       "5 14 * * * QUILLMERE_TASK=quillmere_X QUILLMERE_TASK_INTERVAL=1 "
       "/usr/bin/quillmere /P:X"},
      {marker,
       "5 14 * * * QUILLMERE_TASK=quillmere_X QUILLMERE_TASK_BEGIN=2026-12-13 "
       "QUILLMERE_TASK_INTERVAL=1"},
      {marker,
       "5 14 * * * QUILLMERE_TASK=quillmere_X QUILLMERE_TASK_BEGIN=2026-12-13 "
       "QUILLMERE_TASK_INTERVAL=1 /usr/bin/quillmere /P:X; rm -rf ~"},
      {marker, "#" + good},  // commented out, yet the flags do not say disabled
      {"# quillmere-task name=quillmere_X flags=0x2005 creator= comment=", good},
      {"# quillmere-task name=quillmere_X flags=lots creator= comment=", good},
  };
  // The same `task` is reused as the output for every case; only the return value is checked.
  for (const auto& [first, second] : cases) {
    EXPECT_FALSE(ParseTaskBlock(first, second, &task)) << first << "\n" << second;
  }
}

}  // namespace
}  // namespace quillmere::schedule
