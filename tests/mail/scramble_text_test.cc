#include "mail/scramble_text.h"

#include <gtest/gtest.h>

namespace quillmere::mail {
namespace {

TEST(ScrambleTextTest, EveryAlphabetCharacterSurvivesTheRoundTrip) {
  const std::string alphabet = kScrambleAlphabet;
  ASSERT_EQ(alphabet.size(), 94u);
  // Spaces at either end are trimmed, so the alphabet is checked from inside a word.
  const std::string text = "x" + alphabet + "x";
  int doublings = 0;
  const std::string scrambled = ScrambleText(text, kPasswordKey, false, [&] { ++doublings; });
  EXPECT_EQ(scrambled.size(), text.size());
  EXPECT_NE(scrambled, text);
  EXPECT_EQ(doublings, 4);  // 10 -> 20 -> 40 -> 80 -> 160 characters
  EXPECT_EQ(ScrambleText(scrambled, kPasswordKey, true), text);
  // Some characters scramble to the space; such a password must come back too.
  for (const char c : alphabet) {
    if (c == ' ') continue;
    const std::string one(1, c);
    EXPECT_EQ(ScrambleText(ScrambleText(one, kPasswordKey, false), kPasswordKey, true), one);
  }
}

TEST(ScrambleTextTest, TrimsSpacesAndDropsForeignCharacters) {
  EXPECT_EQ(ScrambleText("", kPasswordKey, false), "");
  const std::string scrambled = ScrambleText("  pa\tss\xc3\xa9  ", kPasswordKey, false);
  EXPECT_EQ(ScrambleText(scrambled, kPasswordKey, true), "pass");
  int doublings = 0;
  ScrambleText("short", kPasswordKey, false, [&] { ++doublings; });
  EXPECT_EQ(doublings, 0);
}

}  // namespace
}  // namespace quillmere::mail
