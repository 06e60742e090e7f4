/*
 * TrimAtNull keeps the text before the first null, and a string without one is returned whole.
 */
#include "base/text.h"

#include <gtest/gtest.h>

namespace quillmere::base {
namespace {

TEST(TextTest, TrimAtNull) {
  std::string buffer = "/home/user";
  buffer.resize(260, '\0');
  EXPECT_EQ(TrimAtNull(buffer), "/home/user");
  EXPECT_EQ(TrimAtNull("plain"), "plain");
}

}  // namespace
}  // namespace quillmere::base
