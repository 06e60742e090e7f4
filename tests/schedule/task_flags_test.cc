/*
 * Checks that TaskFlagsText names each named bit that is set, in alphabetical order, joined with "
 * - ", and leaves out bits that have no name.
 */
#include "schedule/task_flags.h"

#include <gtest/gtest.h>

namespace quillmere::schedule {
namespace {

TEST(TaskFlagsTextTest, Table) {
  struct Case {
    std::uint32_t flags;
    std::string text;
  };
  // 0x2405 and 0x3FF7 both contain the unnamed 0x400 bit, which adds nothing to their text; 0
  // gives an empty string.
  const Case cases[] = {
      {0, ""},
      {0x2001, "Interactive - Run only if logged on"},
      {0x4, "Disabled"},
      {0x2, "Delete when done"},
      {0x400, ""},  // a bit without a name
      {0x2405, "Disabled - Interactive - Run only if logged on"},
      {0x3FF7,
       "Delete when done - Disabled - Don't start if on batteries - Hidden - Interactive - "
       "Kill if going on batteries - Kill on idle end - Restart on idle resume - Run only if "
       "docked - Run only if logged on - Start only if idle - System required"},
  };
  for (const Case& c : cases) EXPECT_EQ(TaskFlagsText(c.flags), c.text) << std::hex << c.flags;
}

}  // namespace
}  // namespace quillmere::schedule
