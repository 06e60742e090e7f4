/*
 * Checks how ReportStatus and WriteLogLine route a line to the UI, the event sink, and the
 * temporary mail log. A RecordingSink is installed as the context's event log in SetUp and stores
 * each event's message, type and id for comparison.
 */
#include "engine/reporting.h"

#include <gtest/gtest.h>

#include "test_support/context_fixture.h"

namespace quillmere::engine {
namespace {

struct RecordedEvent {
  std::string message;
  std::int32_t type;
  std::int16_t id;
};

class RecordingSink : public logging::EventSink {
 public:
  void Write(const std::string& message, std::int32_t type, std::int16_t id) override {
    events.push_back({message, type, id});
  }
  std::vector<RecordedEvent> events;
};

class ReportingTest : public testing::ContextTest {
 protected:
  void SetUp() override { context_->event_log = &sink_; }
  RecordingSink sink_;
};

TEST_F(ReportingTest, ClassificationByWords) {
  struct Case {
    std::string text;
    int flags;
    std::int16_t id;
    std::int32_t type;
  };
  // Upper-case words pick the kind: ERROR wins over WARNING. A '?' picks the question icon, while
  // the event still follows ERROR. The mixed-case "Error" counts as plain information.
  const Case cases[] = {
      {"WARNING - disk", kIconExclamation, 33, kEventWarning},
      {"ERROR - disk WARNING", kIconCritical, 66, kEventError},
      {"Continue?", kIconQuestion, 0, kEventSuccess},
      {"ERROR?", kIconQuestion, 66, kEventError},
      {"Error in line", kIconInformation, 0, kEventSuccess},
  };
  options().UseEventLog = true;
  for (const Case& c : cases) {
    ui_.message_flags.clear();
    sink_.events.clear();
    ReportStatus(*context_, c.text);
    ASSERT_EQ(ui_.message_flags.size(), 1u) << c.text;
    EXPECT_EQ(ui_.message_flags[0], c.flags) << c.text;
    ASSERT_EQ(sink_.events.size(), 1u) << c.text;
    EXPECT_EQ(sink_.events[0].id, c.id) << c.text;
    EXPECT_EQ(sink_.events[0].type, c.type) << c.text;
  }
  // Each of the five non-silent reports beeps once.
  EXPECT_EQ(ui_.beeps, 5);
}

TEST_F(ReportingTest, SilentSkipsTheBoxButKeepsStatusAndLine) {
  options().Silent = true;
  ui_.main_window_visible = true;
  ReportStatus(*context_, "hello");
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_EQ(ui_.beeps, 0);
  // Even when silent, the status bar gets the text and the progress window gets it with "\r\n".
  EXPECT_EQ(ui_.status_text, "hello");
  EXPECT_EQ(ui_.progress_text, "hello\r\n");
}

TEST_F(ReportingTest, TemporaryLogExistsOnlyForMailAndGoesWithTheContext) {
  WriteLogLine(*context_, "first");
  EXPECT_TRUE(context_->state.TempLogPath.empty());
  options().EmailResults = true;
  // The temporary log is created on the first line written while EmailResults is set. It is made
  // under TMPDIR with a "syn" prefix.
  WriteLogLine(*context_, "second");
  const std::string path = context_->state.TempLogPath;
  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(path.starts_with(dir_ / "tmp/syn"));
  EXPECT_EQ(testing::ReadFile(path), platform::FormatLocalDateTime(clock_.now) + "  second\r\n");
  // Destroying the context deletes the temporary log.
  context_.reset();
  EXPECT_FALSE(testing::Exists(path));
}

TEST_F(ReportingTest, EventLogOnlyWhenAsked) {
  // Nothing reaches the sink until UseEventLog is set.
  WriteLogLine(*context_, "x", 1, kEventInformation);
  EXPECT_TRUE(sink_.events.empty());
  options().UseEventLog = true;
  WriteLogLine(*context_, "x", 1, kEventInformation);
  ASSERT_EQ(sink_.events.size(), 1u);
  EXPECT_EQ(sink_.events[0].id, 1);
  EXPECT_EQ(sink_.events[0].type, kEventInformation);
}

}  // namespace
}  // namespace quillmere::engine
