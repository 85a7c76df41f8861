#include "tests/terminal/vterm_model.h"

#include <gtest/gtest.h>

namespace {

std::string screen_text(const vterm_model &m) {
  std::string text;
  for (int row = 0; row < 3; ++row) text += m.row_text(row) + "\n";
  return text;
}

// A terminal reads what comes, cut wherever the pipe was: a character cut
// in two is still one character. (libvterm itself decodes it wrongly, and
// a trial whose output arrived in large reads failed now and then.)
TEST(vterm_model, a_character_cut_between_two_reads_is_one_character) {
  const std::string bytes =
      "\x1b[44m \xe2\x94\x82 Edit \xe2\x96\x92\xe2\x96\x92\r\n\xf0\x9f\x99\x82x\xc3\xa9";
  vterm_model whole(20, 3);
  whole.feed(bytes);
  ASSERT_EQ(whole.row_text(0).substr(0, 16), " \xe2\x94\x82 Edit \xe2\x96\x92\xe2\x96\x92");
  for (size_t cut = 1; cut < bytes.size(); ++cut) {
    vterm_model parts(20, 3);
    parts.feed(bytes.substr(0, cut));
    parts.feed(bytes.substr(cut));
    EXPECT_EQ(screen_text(parts), screen_text(whole)) << "cut at " << cut;
  }
}

}  // namespace
