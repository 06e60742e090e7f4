#include "app/progress_window_model.h"

#include <gtest/gtest.h>

#include "base/text.h"

namespace quillmere::app {
namespace {

std::size_t Characters(const std::string& text) {
  std::size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

TEST(ProgressWindowModelTest, KeepsExactlyTheLastTenThousandCharacters) {
  ProgressWindowModel progress;
  std::string all;
  for (int i = 0; i < 700; ++i) {
    const std::string line = "COPY: (SRC)/file" + std::to_string(i) + ".txt\r\n";
    progress.Append(line);
    all += line;
  }
  ASSERT_GT(all.size(), kProgressCharacterLimit);
  EXPECT_EQ(progress.Text(), all.substr(all.size() - kProgressCharacterLimit));
  EXPECT_TRUE(progress.Text().ends_with("file699.txt\r\n"));
}

// Counting bytes would cut a character of a non-ASCII file name in half, and the window
// would show a broken character at the top of the text.
TEST(ProgressWindowModelTest, CountsCharactersNotBytes) {
  ProgressWindowModel progress;
  std::string line = "é";  // two bytes
  for (int i = 0; i < 12000; ++i) progress.Append(line);
  EXPECT_EQ(Characters(progress.Text()), kProgressCharacterLimit);
  EXPECT_EQ(progress.Text().size(), 2 * kProgressCharacterLimit);
  progress.Append("ab");
  EXPECT_EQ(Characters(progress.Text()), kProgressCharacterLimit);
  EXPECT_EQ(progress.Text().substr(0, 2), "é");
  EXPECT_EQ(base::KeepLastCharacters("x€yz", 3), "€yz");
  EXPECT_EQ(base::KeepLastCharacters("abc", 5), "abc");
  // One line longer than the limit keeps its end.
  EXPECT_EQ(base::KeepLastCharacters(std::string(10005, 'a') + "end", 10000),
            std::string(9997, 'a') + "end");
}

TEST(ProgressWindowModelTest, LifeOfTheWindow) {
  ProgressWindowModel progress;
  EXPECT_FALSE(progress.Exists());
  progress.Append("first\r\n");  // created on first use, hidden
  EXPECT_TRUE(progress.Exists());
  EXPECT_FALSE(progress.Visible());
  EXPECT_FALSE(progress.Show());  // existed already: not placed again
  EXPECT_TRUE(progress.Visible());
  progress.HideByOk();
  EXPECT_FALSE(progress.Visible());
  progress.Show();
  EXPECT_EQ(progress.Text(), "first\r\n");  // OK and Progress again: the same text
  progress.CloseBox();
  EXPECT_FALSE(progress.Exists());
  EXPECT_EQ(progress.Text(), "");
  EXPECT_TRUE(progress.Show());  // created afresh, to be placed again
  progress.Append("x\r\n");
  progress.Clear();
  EXPECT_EQ(progress.Text(), "");
}

TEST(ProgressWindowModelTest, StandsBesideTheMainWindow) {
  struct Case {
    Rect main;
    int screen_width;
    int left;
  };
  const Case cases[] = {
      {{1000, 500, 6000, 9000}, 19200, 7000},
      {{13000, 500, 6000, 9000}, 19200, 19000},  // partly off screen: not moved
      {{14000, 500, 6000, 9000}, 19200, 14000 - 4560},
  };
  for (const Case& c : cases) {
    const Rect place = PlaceBesideMain(c.main, ProgressWindowModel::kCreatedWidth, c.screen_width);
    EXPECT_EQ(place.left, c.left) << c.main.left;
    EXPECT_EQ(place.top, c.main.top);
    EXPECT_EQ(place.height, c.main.height);
    EXPECT_EQ(place.width, ProgressWindowModel::kCreatedWidth);
  }
}

TEST(ProgressWindowModelTest, OkStaysRightAlignedUnderTheText) {
  const ProgressControls start{{60, 60, 4300, 3000}, {3500, 3160, 800, 375}};
  for (const double dpi : {96.0, 192.0}) {
    const ProgressSpacing spacing = ProgressSpacing::ForDpi(dpi);
    for (const auto& [width, height] : {std::pair{4560, 3825}, {8000, 6000}, {3000, 2000}}) {
      const ProgressControls next = LayoutProgressControls(width, height, start, spacing);
      EXPECT_EQ(next.text.width, width - spacing.width_margin);
      EXPECT_EQ(next.text.height, height - spacing.height_margin);
      EXPECT_EQ(next.ok.left + next.ok.width, next.text.left + next.text.width);
      EXPECT_EQ(next.ok.top, next.text.top + next.text.height + spacing.ok_gap);
    }
  }
  // A window too small for the text area leaves its size as it was.
  const ProgressControls tiny = LayoutProgressControls(100, 100, start, ProgressSpacing());
  EXPECT_EQ(tiny.text, start.text);
  EXPECT_EQ(tiny.ok.top, 60 + 3000 + 100);
}

}  // namespace
}  // namespace quillmere::app
