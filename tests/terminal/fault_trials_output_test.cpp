// A terminal that stops reading for a while: afterwards the screen is
// the editor's.
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "platform/colour_levels.h"
#include "tests/terminal/fault_trials.h"

namespace {

const int mode_col = 2, mode_row = 20;
const char *const f10 = "\x1b[21~";

// In write() to its terminal, which takes no more.
bool blocked_writing(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
  long number = -1;
  std::string fd;
  in >> number >> fd;
  return number == SYS_write && fd == "0x1";
}

// Without reaping it: the session waits for it later.
bool running(pid_t pid) {
  siginfo_t info = {};
  return waitid(P_PID, (id_t)pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

// The CPU time the process has had, in seconds.
double cpu_seconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  double ns = 0;
  in >> ns;
  return ns / 1e9;
}

class fault_trials_output : public fault_trial {};

// A program before it left the terminal non-blocking: reads and writes
// do not wait, and the editor must wait for input all the same rather
// than spin, and still draw and take keys.
TEST_F(fault_trials_output, a_terminal_left_non_blocking_is_waited_on_not_spun) {
  session_options options;
  options.non_blocking = true;
  start(options);
  session->settle(300);
  double before = cpu_seconds(session->pid());
  session->settle(1000);
  // Spinning takes the whole second; waiting, next to nothing.
  EXPECT_LT(cpu_seconds(session->pid()) - before, 0.25);
  session->send(sgr_press(mode_col, mode_row) + sgr_release(mode_col, mode_row));
  EXPECT_TRUE(session->wait_until([&] { return text_at(20, 1, 3) == "RGB"; }));
  quit_and_expect_given_back();
}

// Each pair of mode switches and each panic reset redraws and leaves the
// screen as it was; many of them overfill what the terminal buffers. A
// last click beside everything, on the title, ends the burst where it
// began.
TEST_F(fault_trials_output, blocked_then_resumed_the_screen_is_the_editors) {
  const int rest_col = 50, rest_row = 10;
  start();
  std::string pair = sgr_press(mode_col, mode_row) + sgr_release(mode_col, mode_row);
  pair += pair;
  std::string rest = sgr_press(rest_col, rest_row) + sgr_release(rest_col, rest_row);
  session->send(f10 + pair + rest);
  ASSERT_TRUE(session->wait_until([&] { return text_at(20, 1, 3) == "HSI"; }));
  screen_snapshot before = stable_snapshot();
  term::rgb8 palette_before[16];
  std::copy(session->palette, session->palette + 16, palette_before);

  std::string burst;
  const int rounds = 80;
  for (int k = 0; k < rounds; ++k) burst += f10 + pair;
  burst += rest;
  ASSERT_EQ(session->send_nowait(burst), burst.size());
  // Not reading now: the editor fills the terminal and waits in write().
  bool blocked = false;
  for (int k = 0; k < 1000 && !blocked; ++k) {
    usleep(10000);
    blocked = blocked_writing(session->pid());
  }
  ASSERT_TRUE(blocked) << "the burst never filled the terminal";
  usleep(500000);
  ASSERT_TRUE(running(session->pid()));
  EXPECT_TRUE(blocked_writing(session->pid()));

  // Each round ends on the screen of before: once anything more has come,
  // the screen must come back to it.
  size_t held_back = session->output().size();
  EXPECT_TRUE(session->wait_until(
      [&] {
        return session->output().size() > held_back &&
               first_difference(snapshot(), before) == "none";
      },
      30000))
      << first_difference(snapshot(), before);
  for (int n = 0; n < 16; ++n) EXPECT_EQ(session->palette[n], palette_before[n]) << "colour " << n;
  quit_and_expect_given_back();
}

// The first change of a colour asks the terminal for it again. A user who
// quits before a slow line has brought the answers must not find them on
// the shell's screen, echoed after the terminal was given back.
TEST_F(fault_trials_output, answers_still_on_their_way_at_the_end_do_not_show_in_the_shell) {
  session_options options;
  options.reply_baud = 2400;  // sixteen answers take most of a second
  start(options);
  const int red_col = 7, attr3_row = 5;
  click(red_col, attr3_row);
  ASSERT_TRUE(session->wait_until([&] {
    for (const std::string &set : session->colour_sets())
      if (set.rfind("6;", 0) == 0) return true;
    return false;
  }));
  quit_and_expect_given_back();
  // Whatever the terminal still had to say would now be echoed there.
  session->settle(500);
  expect_terminal_given_back();
}

// A line that slows down to a crawl after the start brings the answers to
// the question after an edit seconds late: the end waits for them only a
// moment, so that Alt-Q does not feel like a hang.
TEST_F(fault_trials_output, quitting_after_an_edit_waits_only_a_moment_for_a_late_answer) {
  start();
  session->set_reply_baud(50);
  click(7, 5);
  ASSERT_TRUE(session->wait_until([&] {
    for (const std::string &set : session->colour_sets())
      if (set.rfind("6;", 0) == 0) return true;
    return false;
  }));
  auto quit = std::chrono::steady_clock::now();
  quit_and_expect_given_back();
  auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - quit);
  EXPECT_LT(took.count(), 1000);
}

}  // namespace
