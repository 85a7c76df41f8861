// Whether the colours the editor shows are the colours the terminal keeps:
// the read-back after a change, the fallback where the palette cannot be
// set and what the user is told of it, and the palette read over a slow
// line.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/colour_levels.h"
#include "tests/terminal/pty_session.h"

namespace {

using term::rgb8;

// Attribute 3's R button, and the colours of attribute 3's swatch.
const int red_col = 7, attr3_row = 5, swatch_col = 33;
const int message_row = 8;

struct terminal_colours : ::testing::Test {
  void start(const session_options &options = {}) {
    session = std::make_unique<pty_session>(options);
    session->start();
    ASSERT_TRUE(session->wait_for_editor()) << session->screen().row_text(0);
  }

  void click(int col, int row, int button = 0) {
    session->send(sgr_press(col, row, button) + sgr_release(col, row, button));
  }

  bool wait_for_set(const std::string &set) {
    return session->wait_until([&] {
      const auto &sets = session->colour_sets();
      return std::find(sets.begin(), sets.end(), set) != sets.end();
    });
  }

  bool swatch_is_direct(rgb8 want) {
    rgb8 c;
    return session->screen().fg_rgb(swatch_col, attr3_row, &c) && c == want;
  }

  std::unique_ptr<pty_session> session;
};

struct readback_case {
  const char *name;
  bool ignores_sets;
  session_options::later later;
};

void PrintTo(const readback_case &c, std::ostream *os) {
  *os << c.name;
}

// A terminal that answers the queries but keeps its palette through a set
// is found out at start, before the table trusts its report: the editor
// starts from the VGA's colours in direct colour, sets nothing, and says
// so at once.
TEST_F(terminal_colours, a_terminal_that_ignores_sets_gets_the_vga_colours_at_once) {
  session_options options;
  options.ignore_colour_sets = true;
  start(options);
  EXPECT_NE(session->screen().row_text(message_row).find("Palette locked: VGA shown"),
            std::string::npos)
      << session->screen().row_text(message_row);
  EXPECT_TRUE(swatch_is_direct({0, 0xaa, 0xaa}));
  click(red_col, attr3_row);
  ASSERT_TRUE(session->wait_until([&] { return swatch_is_direct({4, 0xaa, 0xaa}); }));
  EXPECT_TRUE(session->colour_sets().empty()) << "nothing is set";
  session->send("\x1bq");
  ASSERT_EQ(session->wait_exit(), 0);
}

class unclear_readback : public terminal_colours,
                         public ::testing::WithParamInterface<readback_case> {};

// A terminal that takes the sets but stops answering, or answers noise,
// has refused nothing (tmux tells only some colours back): the palette is
// still set, and nothing is said.
TEST_P(unclear_readback, locks_nothing) {
  session_options options;
  options.later_queries = GetParam().later;
  start(options);
  click(red_col, attr3_row);
  ASSERT_TRUE(wait_for_set("6;rgb:04/cd/cd"));
  session->settle(300);
  click(red_col, attr3_row);
  ASSERT_TRUE(wait_for_set("6;rgb:08/cd/cd"));
  EXPECT_EQ(session->screen().row_text(message_row).find("locked"), std::string::npos)
      << session->screen().row_text(message_row);
  EXPECT_EQ(session->screen().fg_index(swatch_col, attr3_row), vga_to_ansi(3));
  session->send("\x1bq");
  ASSERT_EQ(session->wait_exit(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    terminals, unclear_readback,
    ::testing::Values(readback_case{"stops_answering", false, session_options::later::unanswered},
                      readback_case{"answers_noise", false, session_options::later::garbage}),
    [](const auto &each) { return std::string(each.param.name); });

// A terminal that takes the change is asked once, and once one check has
// held no other colour is asked about.
TEST_F(terminal_colours, a_change_that_holds_is_checked_once) {
  start();
  ASSERT_EQ(session->queries_seen(), 17);  // the sixteen and the trial of a set
  click(red_col, attr3_row);
  ASSERT_TRUE(wait_for_set("6;rgb:04/cd/cd"));
  ASSERT_TRUE(session->wait_until([&] { return session->queries_seen() == 18; }));
  click(red_col, attr3_row + 1);  // attribute 4
  ASSERT_TRUE(wait_for_set("1;rgb:d3/00/00"));
  click(red_col, attr3_row);
  ASSERT_TRUE(wait_for_set("6;rgb:08/cd/cd"));
  session->settle(100);
  EXPECT_EQ(session->queries_seen(), 18);
  EXPECT_EQ(session->screen().fg_index(swatch_col, attr3_row), vga_to_ansi(3));
  EXPECT_EQ(session->screen().row_text(message_row).find("locked"), std::string::npos);
}

struct fallback_case {
  const char *name;
  std::vector<std::string> env;
  bool sgr_report;  // the terminal reports the 24-bit pen it was given
  bool direct;      // else the 256-colour set
  const char *notice;
  std::vector<std::string> args = {};  // the user's choice, over what the terminal tells
};

void PrintTo(const fallback_case &c, std::ostream *os) {
  *os << c.name;
}

class fallback : public terminal_colours, public ::testing::WithParamInterface<fallback_case> {};

// Where the palette cannot be read every cell is computed: in 24-bit
// colour only where the terminal shows it, else the nearest of the 256
// colours, and the user is told edits will not stay.
TEST_P(fallback, draws_what_the_terminal_can_show_and_says_so) {
  const fallback_case &c = GetParam();
  session_options options;
  options.answer_colours = false;
  options.answer_sgr_report = c.sgr_report;
  options.env = c.env;
  options.args = c.args;
  start(options);
  ASSERT_TRUE(session->wait_for_text(message_row, c.notice))
      << session->screen().row_text(message_row);
  const vterm_model &screen = session->screen();
  rgb8 fg, bg;
  if (c.direct) {
    ASSERT_TRUE(screen.fg_rgb(2, 1, &fg) && screen.bg_rgb(2, 1, &bg));
    EXPECT_EQ(fg, (rgb8{0x55, 0xff, 0xff}));
    EXPECT_EQ(bg, (rgb8{0, 0, 0xaa}));
  } else {
    // 55ffff is 5fffff there, 0000aa is 0000af.
    EXPECT_EQ(screen.fg_index(2, 1), 16 + 36 * 1 + 6 * 5 + 5);
    EXPECT_EQ(screen.bg_index(2, 1), 16 + 3);
  }
  click(red_col, attr3_row);
  session->settle(100);
  EXPECT_TRUE(session->colour_sets().empty());
  session->send("\x1bq");
  ASSERT_EQ(session->wait_exit(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    terminals, fallback,
    ::testing::Values(
        fallback_case{"reports_its_pen", {}, true, true, "Direct colour: edits not kept"},
        fallback_case{"colorterm", {"COLORTERM=truecolor"}, false, true, "Direct colour"},
        fallback_case{"terminfo_rgb", {"TERM=xterm-direct"}, false, true, "Direct colour"},
        fallback_case{"none_of_them", {}, false, false, "256-colour view: edits not kept"},
        // A terminal that shows 24-bit colour and tells nobody; one that
        // says it does and does not.
        fallback_case{"direct_chosen", {}, false, true, "Direct colour", {"--colour", "direct"}},
        fallback_case{"cube_chosen",
                      {"COLORTERM=truecolor"},
                      true,
                      false,
                      "256-colour view",
                      {"--colour=256"}}),
    [](const auto &each) { return std::string(each.param.name); });

// The 256-colour view draws a grey by the ramp where the ramp is nearer,
// to its last step at both ends: attribute 0 two steps up each way is
// 080808 (232, not the cube's black), attribute 15 four down is efefef
// (255, eeeeee, not the cube's white).
TEST_F(terminal_colours, the_256_colour_view_reaches_both_ends_of_the_grey_ramp) {
  session_options options;
  options.answer_colours = false;
  options.args = {"--colour=256"};
  start(options);
  const int attr0_row = 2, attr15_row = 17;
  for (int col : {7, 10, 14})
    for (int step = 0; step < 4; ++step) {
      if (step < 2) click(col, attr0_row);
      click(col, attr15_row, 2);
      session->settle(20);
    }
  EXPECT_TRUE(session->wait_until([&] {
    return session->screen().fg_index(swatch_col, attr0_row) == 232 &&
           session->screen().fg_index(swatch_col, attr15_row) == 255;
  })) << session->screen().fg_index(swatch_col, attr0_row)
      << " " << session->screen().fg_index(swatch_col, attr15_row) << " "
      << session->screen().row_text(attr0_row) << "\n"
      << session->screen().row_text(attr15_row);
  session->send("\x1bq");
  ASSERT_EQ(session->wait_exit(), 0);
}

// At 9600 baud the sixteen answers take about half a second to come; the
// probe waits for them, so the palette is read, and set on a change.
TEST_F(terminal_colours, at_9600_baud_the_palette_is_read_and_set) {
  session_options options;
  options.reply_baud = 9600;
  start(options);
  EXPECT_EQ(session->screen().fg_index(2, 1), vga_to_ansi(11));
  EXPECT_EQ(session->screen().row_text(9).rfind("│   7  90  90  90", 0), 0u);
  click(red_col, attr3_row);
  ASSERT_TRUE(wait_for_set("6;rgb:04/cd/cd"));
  session->settle(300);
  EXPECT_EQ(session->screen().fg_index(swatch_col, attr3_row), vga_to_ansi(3));
}

// A theme whose blue and bright cyan are alike (as one terminal's default
// is, 1.08:1) hides the frame: the first screen says how to get one that
// can be read.
TEST_F(terminal_colours, a_frame_that_cannot_be_read_says_how_to_fix_it) {
  session = std::make_unique<pty_session>();
  session->palette[4] = {0x1d, 0x99, 0xf3};
  session->palette[14] = {0x16, 0xa0, 0x85};
  session->start();
  ASSERT_TRUE(session->wait_for_editor()) << session->screen().row_text(0);
  EXPECT_TRUE(session->wait_for_text(message_row, "Hard to read? F10 or Alt-P"))
      << session->screen().row_text(message_row);
}

}  // namespace
