/*
 * Tests the byte helpers used to build mail: base64 encoding into a string or a ByteArray,
 * splitting encoded data into lines ended by CR LF, converting between ByteArray and std::string,
 * and finding or checking SMTP addresses in text. Bytes copies test text into a ByteArray byte for
 * byte, embedded NULs included.
 */
#include "mail/mail_helpers.h"

#include <gtest/gtest.h>

namespace quillmere::mail {
namespace {

ByteArray Bytes(const std::string& text) { return ByteArray(text.begin(), text.end()); }

TEST(EncodeB64Test, StandardAlphabetAndPadding) {
  struct Case {
    std::string text;
    std::string encoded;
  };
  // Padding follows the standard: one leftover byte gives two "=", two give one, and a full group
  // of three gives none. Empty input encodes to empty, the bytes FF FE FD exercise the standard
  // alphabet's "/", and two zero bytes encode to "AAA=".
  const Case cases[] = {{"", ""},
                        {"M", "TQ=="},
                        {"Ma", "TWE="},
                        {"Man", "TWFu"},
                        {"any carnal pleasure.", "YW55IGNhcm5hbCBwbGVhc3VyZS4="},
                        {"\xff\xfe\xfd", "//79"},
                        {std::string("\0\0", 2), "AAA="}};
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeB64FromStringToString(c.text), c.encoded) << c.text;
    ByteArray out;
    EncodeB64(Bytes(c.text), out);
    EXPECT_EQ(std::string(out.begin(), out.end()), c.encoded);
  }
}

TEST(SpanTest, CrLfAfterEveryFullLine) {
  struct Case {
    std::size_t length;
    std::size_t result_length;
    bool ends_with_crlf;
  };
  // With a line length of 74, 148 characters make two full lines, each given CR LF (152). 150
  // characters leave a 2-character tail that gets none (154), and shorter input passes unchanged.
  const Case cases[] = {{148, 152, true}, {150, 154, false}, {10, 10, false}, {0, 0, false}};
  for (const Case& c : cases) {
    ByteArray out;
    Span(74, ByteArray(c.length, 'A'), out);
    ASSERT_EQ(out.size(), c.result_length) << c.length;
    const std::string text(out.begin(), out.end());
    EXPECT_EQ(text.size() >= 2 && text.substr(text.size() - 2) == "\r\n", c.ends_with_crlf);
    if (c.length >= 74) {
      EXPECT_EQ(text.substr(74, 2), "\r\n");
    }
  }
}

TEST(ByteArray2StringTest, DropsOneTrailingNul) {
  std::string text;
  // Only one trailing NUL is dropped, so a second one stays in the string.
  ByteArray2String(Bytes(std::string("AB\0", 3)), text);
  EXPECT_EQ(text, "AB");
  ByteArray2String(Bytes(std::string("AB\0\0", 4)), text);
  EXPECT_EQ(text, std::string("AB\0", 3));
  ByteArray bytes;
  // Multi-byte UTF-8 text is copied as raw bytes, not converted.
  Str2ByteArray("h\xc3\xa9", bytes);
  EXPECT_EQ(bytes, (ByteArray{'h', 0xc3, 0xa9}));
}

TEST(AddressTest, IsSMTPAddressAndFindEmailAddress) {
  EXPECT_TRUE(IsSMTPAddress("a@b"));
  EXPECT_TRUE(IsSMTPAddress("ann@example.org"));
  EXPECT_FALSE(IsSMTPAddress("example.org"));

  struct Case {
    std::string text;
    std::string address;
  };
  // Angle brackets and the text around them are left out, while dots, underscores, hyphens and
  // digits stay. Only the first of several addresses is returned, and text without one gives
  // empty.
  const Case cases[] = {{"To: <ann.lee@example.org>, Bob", "ann.lee@example.org"},
                        {"Ann Lee ann_lee-2@mail.example.org", "ann_lee-2@mail.example.org"},
                        {"first@x second@y", "first@x"},
                        {"no address here", ""},
                        {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(FindEmailAddress(c.text), c.address) << c.text;
}

}  // namespace
}  // namespace quillmere::mail
