/*
 * Drives the editor on a pseudo-terminal for the fault trials and judges the screen it leaves. A
 * test calls start, which waits until the editor is drawn, then enter to reach a situation; each
 * step waits for its effect on the screen before the next is sent. Snapshots copy the cells out of
 * the terminal model, so a later screen can be compared with an earlier one. Quitting waits for
 * the process to end before the terminal is checked. A separate environment counts the trials when
 * the run is over.
 */
#include "tests/terminal/fault_trials.h"

#include <stdio.h>
#include <string.h>
#include <sys/wait.h>

#include "pc/emulated/cp437.h"

namespace {

const char *const alt_q = "\x1bq";

std::string cells_text(const screen_snapshot &s, int row) {
  std::string text;
  for (int col = 0; col < s.cols; ++col) emu::append_utf8(text, s.chars[row * s.cols + col]);
  return text;
}

// The count a run of many tests ends with; printed only by a run that
// had fault trials in it.
class fault_trial_summary : public ::testing::Environment {
 public:
  void TearDown() override {
    int run = 0, failed = 0, skipped = 0;
    const ::testing::UnitTest &unit = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
      const ::testing::TestSuite &suite = *unit.GetTestSuite(i);
      // Searched for anywhere in the name, since a parameterised suite carries its instantiation
      // in front, as in table/fault_trials_save.
      if (strstr(suite.name(), "fault_trials") == nullptr) continue;
      for (int j = 0; j < suite.total_test_count(); ++j) {
        const ::testing::TestInfo &info = *suite.GetTestInfo(j);
        // A test left out by the filter has neither failed nor been skipped, and would otherwise
        // be counted as run.
        if (!info.should_run()) continue;
        if (info.result()->Skipped()) {
          ++skipped;
          continue;
        }
        ++run;
        if (info.result()->Failed()) ++failed;
      }
    }
    if (run + skipped == 0) return;
    printf("fault trials: %d run, %d failed", run, failed);
    if (skipped > 0) printf(" (%d skipped)", skipped);
    printf("\n");
    fflush(stdout);
  }
};

// Registered during static initialisation, before the tests run. The framework takes ownership and
// deletes it, so nothing here may.
[[maybe_unused]] ::testing::Environment *const summary =
    ::testing::AddGlobalTestEnvironment(new fault_trial_summary);

}  // namespace

// Cells are stored row by row, so a cell is at row * cols + col. first_difference turns that back:
// with 80 columns, index 165 is row 2, column 5.
screen_snapshot take_snapshot(const vterm_model &screen, int cols, int rows) {
  screen_snapshot s;
  s.cols = cols;
  s.rows = rows;
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < cols; ++col) {
      s.chars.push_back(screen.char_at(col, row));
      s.fg.push_back(screen.fg_index(col, row));
      s.bg.push_back(screen.bg_index(col, row));
    }
  return s;
}

std::string first_difference(const screen_snapshot &a, const screen_snapshot &b) {
  if (a.cols != b.cols || a.rows != b.rows) return "the screens differ in size";
  for (size_t k = 0; k < a.chars.size(); ++k) {
    // A blank shows no foreground: the program may draw it in any.
    bool blank = a.chars[k] == U' ';
    // Looking at a alone for the blank is enough, as the characters must be equal too. The
    // background counts even under a blank.
    if (a.chars[k] == b.chars[k] && (blank || a.fg[k] == b.fg[k]) && a.bg[k] == b.bg[k]) continue;
    int row = (int)k / a.cols, col = (int)k % a.cols;
    return "cell " + std::to_string(col) + "," + std::to_string(row) + " (colours " +
           std::to_string(a.fg[k]) + "/" + std::to_string(a.bg[k]) + " against " +
           std::to_string(b.fg[k]) + "/" + std::to_string(b.bg[k]) + ")\n" + cells_text(a, row) +
           "\n" + cells_text(b, row);
  }
  return "none";
}

const char *situation_name(situation s) {
  switch (s) {
    case situation::editor:
      return "editor";
    case situation::drag:
      return "drag";
    case situation::dialog:
      return "dialog";
    case situation::help:
      return "help";
  }
  return "?";
}

void PrintTo(situation s, std::ostream *os) {
  *os << situation_name(s);
}

void fault_trial::start(const session_options &options) {
  // Kept because the check after quitting needs the number of rows. A test may call start again:
  // the new session replaces the old one.
  options_ = options;
  session = std::make_unique<pty_session>(options);
  session->start();
  ASSERT_TRUE(session->wait_for_text(1, "Attr", 10000)) << session->screen().row_text(0);
  ASSERT_TRUE(session->wait_until([&] { return thumb() == thumb_at_start; }));
}

void fault_trial::enter(situation s) {
  switch (s) {
    case situation::editor:
      return;
    case situation::drag: {
      // Held, and moved a moment later, as by hand: a press on the thumb
      // shows nothing until the thumb moves.
      session->send(sgr_press(thumb_at_start, hue_row));
      session->settle(100);
      session->send(sgr_drag(drag_col, hue_row));
      ASSERT_TRUE(session->wait_until([&] { return thumb() == drag_col; }));
      // Only a drag moves the thumb by one column.
      session->send(sgr_drag(drag_col + 1, hue_row));
      ASSERT_TRUE(session->wait_until([&] { return thumb() == drag_col + 1; }))
          << "no drag: the press was taken as a click";
      // Back to drag_col with the button still held: no release is sent, so the caller continues
      // the drag from a known column and has to end it.
      session->send(sgr_drag(drag_col, hue_row));
      ASSERT_TRUE(session->wait_until([&] { return thumb() == drag_col; }));
      return;
    }
    case situation::dialog:
      session->send("\x1bl");
      ASSERT_TRUE(session->wait_for_text(9, "Enter name of file to LOAD"));
      // Typed without Return, so the dialog stays open with a half-entered name.
      session->send("abc");
      ASSERT_TRUE(session->wait_for_text(11, "abc"));
      return;
    case situation::help:
      session->send("\x1bh");
      ASSERT_TRUE(session->wait_for_text(1, "Click:"));
      return;
  }
}

void fault_trial::click(int col, int row, int button) {
  session->send(sgr_press(col, row, button) + sgr_release(col, row, button));
}

int fault_trial::thumb() const {
  for (int col = 14; col <= 73; ++col)
    if (session->screen().char_at(col, hue_row) == U'▓') return col;
  return -1;
}

// The length counts cells, not bytes: one cell may add several bytes of UTF-8. Trimming by byte
// still works, as no byte of a longer sequence equals a space. For " OK  " first is 1 and the last
// non-blank is 2, which leaves 2 bytes. An all-blank stretch returns early, before npos could
// enter the sum.
std::string fault_trial::text_at(int row, int col, int len) const {
  std::string text;
  for (int k = 0; k < len; ++k) emu::append_utf8(text, session->screen().char_at(col + k, row));
  size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

screen_snapshot fault_trial::snapshot() const {
  // The size is fixed, whatever the session was started with or resized to, so a test that shrinks
  // the terminal must restore 80x25 before comparing.
  return take_snapshot(session->screen(), 80, 25);
}

screen_snapshot stable_snapshot(pty_session &session) {
  screen_snapshot last = take_snapshot(session.screen(), 80, 25);
  for (int tries = 0; tries < 50; ++tries) {
    session.settle(200);
    screen_snapshot now = take_snapshot(session.screen(), 80, 25);
    // Stricter than first_difference: here a changed foreground under a blank also counts as
    // movement. After 50 rounds, about ten seconds, the test is marked failed but still gets the
    // last screen.
    if (now == last) return now;
    last = now;
  }
  ADD_FAILURE() << "the screen never held still";
  return last;
}

bool fault_trial::wait_for_screen(const screen_snapshot &expected, int timeout_ms) {
  // Compared through first_difference rather than ==, so that blanks drawn in another foreground
  // still match.
  return session->wait_until([&] { return first_difference(snapshot(), expected) == "none"; },
                             timeout_ms);
}

void fault_trial::quit_and_expect_given_back() {
  session->send(alt_q);
  int status = session->wait_exit(10000);
  // Stops here on -1, which is no wait status and must not reach the macros below.
  ASSERT_NE(status, -1) << "still running";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  expect_terminal_given_back();
}

// Only reads state, so it can be repeated after a pause to catch replies echoed late.
void fault_trial::expect_terminal_given_back() {
  for (int mode : {1049, 1002, 1006}) EXPECT_EQ(session->dec_mode(mode), 0) << mode;
  // libvterm does not report Alt as ESC: it is left alone.
  EXPECT_EQ(session->dec_mode(1036), -1);
  EXPECT_EQ(session->dec_mode(25), 1);
  EXPECT_TRUE(session->screen().cursor_visible());
  // The user's screen was blank: nothing the editor drew shows on it.
  for (int row = 0; row < options_.rows; ++row)
    EXPECT_EQ(session->screen().row_text(row).find_first_not_of(' '), std::string::npos)
        << "row " << row << ": " << session->screen().row_text(row);
  struct termios before = session->settings_before(), after = session->settings();
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  EXPECT_EQ(after.c_cflag, before.c_cflag);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(memcmp(after.c_cc, before.c_cc, sizeof before.c_cc), 0);
}
