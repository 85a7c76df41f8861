// Drags that the terminal makes hard: shrunk to too small a size in the
// middle, and motion that comes in one read with the press or release.
#include "tests/terminal/fault_trials.h"

namespace {

class fault_trials_drag : public fault_trial {};

// Motion in one read with the press that grabs the thumb: a drag all
// the same, not a click where the motion led.
TEST_F(fault_trials_drag, quick_grab_is_a_drag) {
  start();
  session->send(sgr_press(thumb_at_start, hue_row) + sgr_drag(drag_col, hue_row));
  ASSERT_TRUE(session->wait_until([&] { return thumb() == drag_col; })) << thumb();
  session->send(sgr_drag(drag_col + 3, hue_row));
  EXPECT_TRUE(session->wait_until([&] { return thumb() == drag_col + 3; }))
      << "the press was taken as a click beside the thumb: " << thumb();
  session->send(sgr_release(drag_col + 3, hue_row));
  quit_and_expect_given_back();
}

// The drag's last step in one read with the release: the thumb stays
// where the pointer let go.
TEST_F(fault_trials_drag, quick_release_keeps_the_last_step) {
  const int end_col = drag_col + 8;
  start();
  enter(situation::drag);
  session->send(sgr_drag(end_col, hue_row) + sgr_release(end_col, hue_row));
  EXPECT_TRUE(session->wait_until([&] { return thumb() == end_col; }))
      << "the drag's last step was lost: " << thumb();
  quit_and_expect_given_back();
}

struct resize_case {
  const char *name;
  bool release_while_small;
};

void PrintTo(const resize_case &c, std::ostream *os) {
  *os << c.name;
}

class fault_trials_resize : public fault_trial,
                            public ::testing::WithParamInterface<resize_case> {};

// The drag follows the pointer while the page is hidden, and a release
// ends it wherever it comes: the same drag on a terminal that never
// shrank gives the screen to expect.
TEST_P(fault_trials_resize, drag_survives_too_small_a_terminal) {
  const int end_col = 35;
  std::string rest = sgr_drag(end_col, hue_row) + sgr_release(end_col, hue_row);
  start();
  enter(situation::drag);
  session->send(rest);
  ASSERT_TRUE(session->wait_until([&] { return thumb() == end_col; })) << thumb();
  screen_snapshot expected = stable_snapshot();
  quit_and_expect_given_back();

  start();
  enter(situation::drag);
  session->resize(40, 10);
  // Two rows of the message, wrapped at a word.
  auto message = [&](int row) {
    std::string text;
    for (int r : {row, row + 1}) {
      std::string part = session->screen().row_text(r);
      text += (text.empty() ? "" : " ") + part.substr(0, part.find_last_not_of(' ') + 1);
    }
    return text;
  };
  ASSERT_TRUE(session->wait_until([&] {
    return message(0) == "HUEM needs a terminal of at least 80x23; this one is 40x10." &&
           message(2) == "Make the window larger, or press q to quit.";
  })) << message(0);
  for (int row = 4; row < 10; ++row)
    EXPECT_EQ(session->screen().row_text(row), std::string(40, ' ')) << "row " << row;
  if (GetParam().release_while_small) session->send(rest);
  session->resize(80, 25);
  ASSERT_TRUE(session->wait_for_text(1, "Attr"));
  if (!GetParam().release_while_small) session->send(rest);
  EXPECT_TRUE(wait_for_screen(expected, 10000)) << first_difference(snapshot(), expected);

  // Over: a click acts as a click.
  click(7, 5);
  ASSERT_TRUE(session->wait_until([&] {
    for (const std::string &set : session->colour_sets())
      if (set.rfind("6;", 0) == 0) return true;
    return false;
  }));
  quit_and_expect_given_back();
}

INSTANTIATE_TEST_SUITE_P(table, fault_trials_resize,
                         ::testing::Values(resize_case{"released_after", false},
                                           resize_case{"released_while_small", true}),
                         [](const auto &each) { return std::string(each.param.name); });

}  // namespace
