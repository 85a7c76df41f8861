// What the fault trials share: huem on a terminal, brought to where the
// fault strikes, the whole screen as the terminal holds it, and the check
// that the terminal came back as it was. Suites named fault_trials_...
// are counted in the summary at the end of the run.
#ifndef HUEM_TESTS_TERMINAL_FAULT_TRIALS_H
#define HUEM_TESTS_TERMINAL_FAULT_TRIALS_H

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/terminal/pty_session.h"

// Every cell's character and palette colours.
struct screen_snapshot {
  int cols = 0, rows = 0;
  std::vector<char32_t> chars;
  std::vector<int> fg, bg;
  bool operator==(const screen_snapshot &) const = default;
};

screen_snapshot take_snapshot(const vterm_model &screen, int cols, int rows);
// Once the screen holds still for a moment.
screen_snapshot stable_snapshot(pty_session &session);
// The first cell that differs, with both rows, for a failure message.
std::string first_difference(const screen_snapshot &a, const screen_snapshot &b);

// Where the editor is when the fault comes.
enum class situation { editor, drag, dialog, help };
const char *situation_name(situation s);
void PrintTo(situation s, std::ostream *os);

class fault_trial : public ::testing::Test {
 protected:
  static const int hue_row = 21, thumb_at_start = 24, drag_col = 30;

  void start(const session_options &options = {});
  void enter(situation s);
  void click(int col, int row, int button = 0);
  // The hue thumb's column, or -1 when the bar is not on the screen.
  int thumb() const;
  // `len` cells of `row` from `col`, blanks around dropped.
  std::string text_at(int row, int col, int len) const;
  screen_snapshot snapshot() const;
  screen_snapshot stable_snapshot() { return ::stable_snapshot(*session); }
  bool wait_for_screen(const screen_snapshot &expected, int timeout_ms);
  void quit_and_expect_given_back();
  // Modes off, the alternate screen left, the cursor shown and the
  // settings as before.
  void expect_terminal_given_back();

  session_options options_;
  std::unique_ptr<pty_session> session;
};

#endif
