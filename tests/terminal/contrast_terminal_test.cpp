// The contrast screen on a terminal: opened by the Alt-C a terminal sends,
// its cells in the terminal's own colours, a pair taken by arrow keys and
// Enter and by a click.
#include <gtest/gtest.h>

#include "platform/colour_levels.h"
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
  EXPECT_EQ(session.screen().fg_index(33, 3), vga_to_ansi(1));
  EXPECT_EQ(session.screen().bg_index(33, 3), vga_to_ansi(6));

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

// The figures are ASCII, the marks ░ and ▓; a cell is one character.
std::string cells(const vterm_model &screen, int col, int row, int count) {
  std::string text;
  for (int c = col; c < col + count; ++c) {
    char32_t ch = screen.char_at(c, row);
    text += ch == U'░' ? "░" : ch == U'▓' ? "▓" : std::string(1, (char)ch);
  }
  return text;
}

// The terminal answered xterm's own colours, which the DAC holds only to
// six bits: the figures are those of the colours it shows, so magenta on
// black (4.48) and the start screen's yellow on magenta (4.37) both read
// below 4.5:1.
TEST(contrast_on_a_terminal, figures_are_those_of_the_terminals_own_colours) {
  pty_session session;
  session.start();
  ASSERT_TRUE(session.wait_for_text(1, "Attr"));
  ASSERT_TRUE(session.wait_until([&] {
    return session.screen().row_text(4).find(" Contrast 4.3:1 ░ below 4.5:1 ") != std::string::npos;
  })) << session.screen().row_text(4);
  session.send(
      "\x1b"
      "c");
  ASSERT_TRUE(session.wait_for_text(0, title));
  // The title can come a read before the grid's lower rows: read once the
  // lowest row checked below is drawn (a timeout shows in its check).
  session.wait_until([&] { return cells(session.screen(), 28, 16, 4) == "░4.3"; });
  // FG n on BG m: row 2 + n, columns 8 + 4m to 11 + 4m.
  EXPECT_EQ(cells(session.screen(), 8, 7, 4), "░4.4") << "FG 5 on BG 0";
  EXPECT_EQ(cells(session.screen(), 28, 2, 4), "░4.4") << "FG 0 on BG 5";
  EXPECT_EQ(cells(session.screen(), 28, 16, 4), "░4.3") << "FG 14 on BG 5";
  EXPECT_EQ(cells(session.screen(), 8, 9, 4), "16.6") << "FG 7 on BG 0";
  // A terminal shows bright backgrounds as such, none blinking: 14 on 13
  // is #ffff00 on #ff00ff.
  for (int k = 0; k < 8; ++k) session.send("\x1b[C");
  session.send("\r");
  ASSERT_TRUE(session.wait_until([&] {
    return session.screen().row_text(4).find(" Contrast 2.9:1 ▓ below 3.0:1 ─") !=
           std::string::npos;
  })) << session.screen().row_text(4);
  session.send("\x1bq");
  EXPECT_EQ(session.wait_exit(), 0);
}

}  // namespace
