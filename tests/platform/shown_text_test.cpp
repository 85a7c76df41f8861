/*
 * Checks how text is made harmless to a terminal: bytes that would act on it come out as \x and
 * two hex digits, the rest as they are. One table of cases runs through the string wrapper, the
 * fixed buffer and the stream, which must agree. A separate test covers a buffer too small for the
 * text.
 */
#include "platform/shown_text.h"

#include <stdio.h>

#include <string>

#include "pc/terminal/session/user_messages.h"
#include "support/case_names.h"

namespace {

// The text is a std::string rather than a C string so that a case can carry a zero byte.
struct shown_case {
  const char *name;
  std::string text;
  shown_charset set;
  std::string shown;
};

void PrintTo(const shown_case &c, std::ostream *os) {
  *os << c.name << (c.set == shown_cp437 ? "_cp437" : "_utf8");
}

class shown_text : public testing::TestWithParam<shown_case> {};

// Through the host's wrapper, the buffer and the stream: all three are
// made of the one function's pieces.
TEST_P(shown_text, shows_what_a_terminal_acts_on_as_bytes) {
  const shown_case &c = GetParam();
  if (c.set == shown_utf8) {
    EXPECT_EQ(term::shown(c.text), c.shown);
  }
  // The two functions below take C strings, which would end at the zero byte, so such a case stops
  // after the wrapper.
  if (c.text.find('\0') != std::string::npos) return;
  char out[256];
  // The return value is the length of the shown text without its closing zero.
  EXPECT_EQ(shown_into(c.text.c_str(), c.set, out, sizeof out), c.shown.size());
  EXPECT_EQ(std::string(out), c.shown);
  // The stream shows bytes as the machine's console does: UTF-8 here.
  if (c.set != shown_utf8) return;
  char *stream_text = nullptr;
  size_t stream_size = 0;
  FILE *stream = open_memstream(&stream_text, &stream_size);
  ASSERT_TRUE(stream);
  put_shown(c.text.c_str(), stream);
  // open_memstream guarantees the pointer and the size only after a flush or a close, so the
  // stream is closed before they are read; the buffer is then the caller's to free.
  fclose(stream);
  EXPECT_EQ(std::string(stream_text, stream_size), c.shown);
  free(stream_text);
}

// Some literals are split in two because a hex escape takes in every hex digit after it: "\x9b31m"
// would be read as one oversized escape, not the byte 9B and then "31m".
const shown_case cases[] = {
    {"plain", "colours.pal", shown_utf8, "colours.pal"},
    {"backslash_kept", "C:\\PAL\\X.PAL", shown_cp437, "C:\\PAL\\X.PAL"},
    {"title", "\x1b]0;PWNED\x07", shown_utf8, "\\x1b]0;PWNED\\x07"},
    {"clipboard", "\x1b]52;c;cHduZWQ=\x1b\\", shown_utf8, "\\x1b]52;c;cHduZWQ=\\x1b\\"},
    {"line_end_and_tab", "a\nb\tc\r", shown_utf8, "a\\x0ab\\x09c\\x0d"},
    {"nul", std::string("a\0b", 3), shown_utf8, "a\\x00b"},
    {"del", "a\x7f", shown_utf8, "a\\x7f"},
    {"c1_raw",
     "\x9b"
     "31m",
     shown_utf8, "\\x9b31m"},
    {"c1_as_utf8",
     "\xc2\x9b"
     "31m",
     shown_utf8, "\\xc2\\x9b31m"},
    {"last_c1_and_first_after", "\xc2\x9f\xc2\xa0", shown_utf8, "\\xc2\\x9f\xc2\xa0"},
    {"accents_kept", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xa8", shown_utf8,
     "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xa8"},
    {"invalid_byte",
     "\xff"
     "a",
     shown_utf8, "\\xffa"},
    {"overlong_slash", "\xc0\xaf", shown_utf8, "\\xc0\\xaf"},
    {"overlong_three", "\xe0\x80\xaf", shown_utf8, "\\xe0\\x80\\xaf"},
    {"surrogate", "\xed\xa0\x80", shown_utf8, "\\xed\\xa0\\x80"},
    {"past_unicode", "\xf4\x90\x80\x80", shown_utf8, "\\xf4\\x90\\x80\\x80"},
    {"cut_short", "a\xe2\x82", shown_utf8, "a\\xe2\\x82"},
    {"lone_continuation", "\x80", shown_utf8, "\\x80"},
    {"cp437_high_bytes_are_glyphs", "\x80\x9b\xe9\xff", shown_cp437, "\x80\x9b\xe9\xff"},
    {"cp437_escape_and_del", "A\x1b[2J\x7f\x07", shown_cp437, "A\\x1b[2J\\x7f\\x07"},
};

INSTANTIATE_TEST_SUITE_P(cases, shown_text, testing::ValuesIn(cases), printed_name());

TEST(shown_text_buffer, keeps_whole_pieces_only) {
  // Room for seven characters and the closing zero.
  char out[8];
  // "ab" and one \x1b (4) fill 6 of 7; the next \x07 does not fit.
  EXPECT_EQ(shown_into("ab\x1b\x07", shown_utf8, out, sizeof out), 6u);
  EXPECT_STREQ(out, "ab\\x1b");
  // Nor is a character of several bytes cut.
  EXPECT_EQ(shown_into("abcdef\xc3\xa9", shown_utf8, out, sizeof out), 6u);
  EXPECT_STREQ(out, "abcdef");
}

}  // namespace
