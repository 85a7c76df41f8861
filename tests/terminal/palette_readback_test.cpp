/*
 * Checks how a terminal's own answer decides whether a colour change took effect. Setting a colour
 * appends a query for it plus a device attributes request, and the decoded replies are then fed
 * back one event at a time. An answer equal to the new colour means held, one equal to the old
 * colour means ignored, and anything else leaves the question open. One readback object carries
 * its pending checks and verdict from call to call, so the order of calls matters.
 */
#include "pc/terminal/palette/palette_readback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace term {
namespace {

// The two differ only in red, 0 against 4, so an answer with red 5 matches neither and settles
// nothing.
const rgb8 before = {0, 0xcd, 0xcd}, after = {4, 0xcd, 0xcd};

// The decoder is new on each call while the readback lives on, so bytes must hold whole sequences.
// A later open does not erase a verdict already reached.
readback_verdict verdict_of(palette_readback &readback, const std::string &bytes) {
  input_decoder decoder;
  std::vector<input_event> events;
  decoder.feed(bytes.data(), bytes.size(), 0, events);
  readback_verdict v = readback_verdict::open;
  for (const input_event &e : events) {
    readback_verdict now = readback.take(e);
    if (now != readback_verdict::open) v = now;
  }
  return v;
}

// What the answer to a check of colour 6 says, up to its closing reply.
TEST(palette_readback, the_answer_decides) {
  struct {
    const char *what;
    std::string answer;
    readback_verdict verdict;
  } cases[] = {
      {"the new colour", "\x1b]4;6;rgb:0404/cdcd/cdcd\x1b\\\x1b[?62c", readback_verdict::held},
      {"without its index", "\x1b]4;rgb:04/cd/cd\x07\x1b[?62c", readback_verdict::held},
      {"the old colour", "\x1b]4;6;rgb:00/cd/cd\x07\x1b[?62c", readback_verdict::ignored},
      {"no answer", "\x1b[?62c", readback_verdict::open},
      {"noise", "\x1b]4;6;rgb:0g/cd/cd\x07\x1b[?62c", readback_verdict::open},
      {"a third colour", "\x1b]4;6;rgb:05/cd/cd\x07\x1b[?62c", readback_verdict::open},
      {"another colour's answer", "\x1b]4;1;rgb:04/cd/cd\x07\x1b[?62c", readback_verdict::open},
      {"not yet closed", "\x1b]4;6;rgb:05/cd/cd\x07", readback_verdict::open},
  };
  for (auto &c : cases) {
    palette_readback readback(true);
    std::string out;
    readback.after_set(6, before, after, out);
    EXPECT_EQ(out, "\x1b]4;6;?\x1b\\\x1b[c") << c.what;
    EXPECT_EQ(verdict_of(readback, c.answer), c.verdict) << c.what;
  }
}

TEST(palette_readback, each_colour_is_asked_once_until_one_holds) {
  palette_readback readback(true);
  std::string out;
  readback.after_set(6, before, after, out);
  readback.after_set(6, after, before, out);
  readback.after_set(1, before, after, out);
  // Three sets give only two queries: the second set of colour 6 adds none.
  EXPECT_EQ(out, "\x1b]4;6;?\x1b\\\x1b[c\x1b]4;1;?\x1b\\\x1b[c");
  // A third colour for 6 settles nothing; 1 holds, and then no more is asked.
  EXPECT_EQ(
      verdict_of(readback, "\x1b]4;6;rgb:05/cd/cd\x07\x1b[?62c\x1b]4;1;rgb:04/cd/cd\x07\x1b[?62c"),
      readback_verdict::held);
  out.clear();
  readback.after_set(2, before, after, out);
  EXPECT_TRUE(out.empty());
}

// tmux tells colours 0-7 only: a check it leaves unanswered leaves the
// verdict to the next one.
TEST(palette_readback, silence_leaves_the_next_check_to_decide) {
  palette_readback readback(true);
  std::string out;
  readback.after_set(11, before, after, out);
  readback.after_set(6, before, after, out);
  // The closing reply alone ends the check of colour 11 without a verdict. The answer after it
  // carries no index, is taken for colour 6 by its place, and shows the old colour.
  EXPECT_EQ(verdict_of(readback, "\x1b[?1;2c"), readback_verdict::open);
  EXPECT_EQ(verdict_of(readback, "\x1b]4;rgb:00/cd/cd\x1b\\\x1b[?1;2c"), readback_verdict::ignored);
}

TEST(palette_readback, a_terminal_that_never_answered_is_not_asked) {
  palette_readback readback(false);
  std::string out;
  readback.after_set(6, before, after, out);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(verdict_of(readback, "\x1b[?62c"), readback_verdict::open);
}

}  // namespace
}  // namespace term
