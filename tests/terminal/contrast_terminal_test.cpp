// The contrast screen on a terminal: opened by the Alt-C a terminal sends,
// its cells in the terminal's own colours, a pair taken by arrow keys and
// Enter and by a click.
#include <gtest/gtest.h>

#include "pc/terminal/colour_conventions.h"
#include "tests/terminal/pty_session.h"

namespace {

const char *const title = "┌─ Contrast of each FG (row) on each BG (column) ";

TEST(contrast_on_a_terminal, opens_shows_and_takes_pairs) {
  pty_session session;
  session.start();
  ASSERT_TRUE(session.wait_for_text(1, "Attr"));
  session.send(
      "\x1b"
      "c");
  ASSERT_TRUE(session.wait_for_text(0, title)) << session.screen().row_text(0);
  // FG 1 on BG 6 (row 3, columns 32-35), in ANSI numbers 4 on 3.
  EXPECT_EQ(session.screen().fg_index(33, 3), term::vga_to_ansi(1));
  EXPECT_EQ(session.screen().bg_index(33, 3), term::vga_to_ansi(6));

  session.send("\x1b[A");
  session.send("\r");
  ASSERT_TRUE(session.wait_for_text(1, "Attr"));
  ASSERT_TRUE(session.wait_until([&] { return session.screen().char_at(27, 15) == U'■'; }))
      << "FG 13 by the arrow key: " << session.screen().row_text(15);
  EXPECT_EQ(session.screen().char_at(31, 7), U'■') << "BG 5 as it was";

  session.send(
      "\x1b"
      "c");
  ASSERT_TRUE(session.wait_for_text(0, title));
  session.send(sgr_press(12, 17) + sgr_release(12, 17));
  ASSERT_TRUE(session.wait_for_text(1, "Attr"));
  ASSERT_TRUE(session.wait_until([&] { return session.screen().char_at(31, 3) == U'■'; }))
      << "BG 1 by the click: " << session.screen().row_text(3);
  EXPECT_EQ(session.screen().char_at(27, 17), U'■') << "FG 15 by the click";
  session.send("\x1bq");
  EXPECT_EQ(session.wait_exit(), 0);
}

}  // namespace
