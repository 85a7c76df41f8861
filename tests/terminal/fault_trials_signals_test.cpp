// Ending and stopping signals and a terminal that hangs up, wherever the
// editor is: in a drag, in a dialog, on the help screen.
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <tuple>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/terminal/fault_trials.h"

namespace {

const situation busy[] = {situation::drag, situation::dialog, situation::help};

// A signal that ends a program that dumps core must not leave a core in
// the folder the tests run in.
class without_core_files {
 public:
  without_core_files() {
    getrlimit(RLIMIT_CORE, &saved_);
    struct rlimit none = {0, saved_.rlim_max};
    setrlimit(RLIMIT_CORE, &none);
  }
  ~without_core_files() { setrlimit(RLIMIT_CORE, &saved_); }

 private:
  struct rlimit saved_;
};

std::vector<uint8_t> text_bytes(const std::string &text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

std::string signal_name(int sig) {
  if (sig >= SIGRTMIN && sig <= SIGRTMAX) return "RTMIN_plus_" + std::to_string(sig - SIGRTMIN);
  return sigabbrev_np(sig);
}

using signal_case = std::tuple<int, situation>;

class fault_trials_signal : public fault_trial,
                            public ::testing::WithParamInterface<signal_case> {};

// The handler gives the terminal back and lets the signal take its
// course, so the program ends by that signal.
TEST_P(fault_trials_signal, gives_the_terminal_back_and_ends_by_the_signal) {
  without_core_files no_core;
  auto [sig, where] = GetParam();
  session_options options;
  // A sanitizer takes the fault signals for its own report, and ends the
  // program with its own status: these are sent, not faults.
  for (const char *name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
    const char *was = getenv(name);
    options.env.push_back(std::string(name) + "=" + (was ? std::string(was) + ":" : "") +
                          "handle_segv=0:handle_sigbus=0:handle_sigfpe=0");
  }
  start(options);
  enter(where);
  kill(session->pid(), sig);
  int status = session->wait_exit(10000);
  ASSERT_NE(status, -1) << "still running";
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), sig);
  expect_terminal_given_back();
}

INSTANTIATE_TEST_SUITE_P(table, fault_trials_signal,
                         ::testing::Combine(::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT),
                                            ::testing::ValuesIn(busy)),
                         [](const auto &each) {
                           return signal_name(std::get<0>(each.param)) + "_in_" +
                                  situation_name(std::get<1>(each.param));
                         });

// Every other signal whose default ends the process, the real-time ones
// included: a kill from anyone, a timer, a limit, a fault.
std::vector<int> other_ending_signals() {
  std::vector<int> all = {SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
                          SIGUSR2, SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGSYS};
#ifdef SIGSTKFLT
  all.push_back(SIGSTKFLT);
#endif
#ifdef SIGPWR
  all.push_back(SIGPWR);
#endif
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) all.push_back(sig);
  return all;
}

INSTANTIATE_TEST_SUITE_P(every_signal, fault_trials_signal,
                         ::testing::Combine(::testing::ValuesIn(other_ending_signals()),
                                            ::testing::Values(situation::editor)),
                         [](const auto &each) { return signal_name(std::get<0>(each.param)); });

// `huem show` holds the terminal only while it waits for the colours'
// answers, and has only the settings to put back.
TEST(fault_trials_show, a_signal_while_it_asks_puts_the_settings_back) {
  session_options options;
  options.args = {"show"};
  options.answer_colours = false;
  // Nor the device attributes that would tell it at once that no colour
  // is coming: it would put the settings back before they are looked at.
  options.answer_device_attributes = false;
  pty_session session(options);
  session.start();
  ASSERT_TRUE(session.wait_until([&] { return session.queries_seen() > 0; }));
  EXPECT_EQ(session.settings().c_lflag & ECHO, 0u) << "not asking yet";
  kill(session.pid(), SIGUSR1);
  int status = session.wait_exit(5000);
  ASSERT_NE(status, -1) << "still running";
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), SIGUSR1);
  EXPECT_EQ(session.settings().c_lflag, session.settings_before().c_lflag);
}

class fault_trials_ignored_signal : public fault_trial,
                                    public ::testing::WithParamInterface<int> {};

// Each stands for a write that failed, and that write's error ends the
// session or reports: the signal itself changes nothing.
TEST_P(fault_trials_ignored_signal, leaves_the_editor_at_work) {
  start();
  kill(session->pid(), GetParam());
  term::rgb8 before = session->palette[3];
  click(7, 8);  // attribute 6's R+, which shows as colour 3
  ASSERT_TRUE(session->wait_until([&] { return !(session->palette[3] == before); }))
      << "the editor did not go on";
  quit_and_expect_given_back();
}

INSTANTIATE_TEST_SUITE_P(table, fault_trials_ignored_signal, ::testing::Values(SIGPIPE, SIGXFSZ),
                         [](const auto &each) { return signal_name(each.param); });

// What the editor ignores it ignores for itself: the scheme program it
// starts for a Load has those signals at their defaults.
TEST_F(fault_trials_ignored_signal, not_for_the_programs_it_starts) {
  temp_dir dir;
  std::ifstream in(HUEM_BINARY, std::ios::binary);
  dir.write("huem", std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {}));
  ASSERT_EQ(chmod(dir.path("huem").c_str(), 0755), 0);
  dir.write("huem-schemes", text_bytes("#!/bin/sh\ngrep SigIgn /proc/$$/status >\"$0.ignored\"\n"));
  ASSERT_EQ(chmod(dir.path("huem-schemes").c_str(), 0755), 0);
  dir.write("a.conf", text_bytes("background #000000\n"));
  session_options options;
  options.program = dir.path("huem");
  start(options);
  session->send("\x1bl");
  ASSERT_TRUE(session->wait_for_text(9, "Enter name of file to LOAD"));
  session->send(dir.path("a.conf") + "\r");
  ASSERT_TRUE(session->wait_until([&] { return dir.exists("huem-schemes.ignored"); }))
      << "the scheme program was not started";
  session->settle(100);
  std::vector<uint8_t> line = dir.read("huem-schemes.ignored");
  unsigned long long ignored =
      strtoull(std::string(line.begin() + 7, line.end()).c_str(), nullptr, 16);
  for (int sig : {SIGPIPE, SIGXFSZ}) EXPECT_EQ(ignored >> (sig - 1) & 1, 0u) << signal_name(sig);
}

// A stopped editor leaves the shell a usable terminal, its palette as
// edited, as at the end; continued, it takes the terminal again and puts
// back all that was on it meanwhile.
class fault_trials_stop : public fault_trial, public ::testing::WithParamInterface<int> {
 protected:
  static const int red6_col = 7, attr6_row = 8;  // attribute 6's R+ button
  static const int brown = 3;                    // the terminal's colour attribute 6 shows

  void start_edited() {
    session_options options;
    options.as_a_job = true;
    start(options);
    term::rgb8 before = session->palette[brown];
    click(red6_col, attr6_row);
    ASSERT_TRUE(session->wait_until([&] { return !(session->palette[brown] == before); }));
    edited_ = stable_snapshot();
    std::copy(session->palette, session->palette + 16, palette_);
  }

  void expect_stopped() {
    ASSERT_TRUE(session->wait_until([&] { return session->stopped(); })) << "not stopped";
  }

  // What was on the terminal meanwhile changed a colour, the default
  // background and the settings.
  void use_terminal_meanwhile() {
    session->palette[brown] = {1, 2, 3};
    session->defaults[1] = {4, 5, 6};
    session->set_settings(session->settings_before());
  }

  void continue_and_expect_taken_again() {
    kill(session->pid(), SIGCONT);
    EXPECT_TRUE(wait_for_screen(edited_, 5000))
        << "not redrawn: " << first_difference(snapshot(), edited_);
    EXPECT_TRUE(session->wait_until([&] { return session->palette[brown] == palette_[brown]; }))
        << "the edited colour did not come back";
    EXPECT_TRUE(session->wait_until([&] {
      return session->defaults[1] == pty_session::user_defaults[1];
    })) << "the default background did not come back";
    for (int mode : {1049, 1002, 1006}) EXPECT_EQ(session->dec_mode(mode), 1) << mode;
    EXPECT_EQ(session->dec_mode(25), 0);
    EXPECT_EQ(session->settings().c_lflag & (ICANON | ECHO), 0u) << "not raw again";
    EXPECT_FALSE(session->stopped());
  }

  screen_snapshot edited_;
  term::rgb8 palette_[16];
};

TEST_P(fault_trials_stop, gives_the_terminal_back_and_takes_it_again_when_continued) {
  start_edited();
  kill(session->pid(), GetParam());
  expect_stopped();
  session->settle(100);
  expect_terminal_given_back();
  for (int n = 0; n < 16; ++n)
    EXPECT_TRUE(session->palette[n] == palette_[n]) << "colour " << n << " not left as edited";
  use_terminal_meanwhile();
  continue_and_expect_taken_again();
  quit_and_expect_given_back();
}

// Sent by kill: the terminal's suspend key is the editor's undo.
INSTANTIATE_TEST_SUITE_P(table, fault_trials_stop, ::testing::Values(SIGTSTP, SIGTTIN, SIGTTOU),
                         [](const auto &each) { return signal_name(each.param); });

// Continued behind the shell (bg), it gives the terminal back if it had
// not, stays stopped and keeps its hands off the terminal, as a job that
// wants the terminal does, until brought to the front (fg).
class fault_trials_background : public fault_trials_stop {};

TEST_P(fault_trials_background, continued_behind_the_shell_waits_for_the_front) {
  start_edited();
  kill(session->pid(), GetParam());
  expect_stopped();
  ASSERT_TRUE(session->put_job_in_front(false));
  size_t shell_had = session->output().size();
  kill(session->pid(), SIGCONT);
  session->settle(300);
  EXPECT_TRUE(session->stopped());
  EXPECT_EQ(session->output().find("\x1b[?1049h", shell_had), std::string::npos)
      << "took the terminal from the shell";
  expect_terminal_given_back();
  ASSERT_TRUE(session->put_job_in_front(true));
  continue_and_expect_taken_again();
  quit_and_expect_given_back();
}

INSTANTIATE_TEST_SUITE_P(table, fault_trials_background, ::testing::Values(SIGTSTP, SIGSTOP),
                         [](const auto &each) { return signal_name(each.param); });

// SIGSTOP cannot be caught, so nothing is given back; but what the shell
// wrote over the screen and the settings it set are undone when continued.
TEST_F(fault_trials_stop, after_an_uncaught_stop_takes_the_terminal_again_when_continued) {
  start_edited();
  kill(session->pid(), SIGSTOP);
  expect_stopped();
  session->write_as_another("\r\n[1]+  Stopped                 huem\r\n$ fg\r\n");
  use_terminal_meanwhile();
  ASSERT_TRUE(session->wait_until([&] {
    for (int row = 0; row < 25; ++row)
      if (session->screen().row_text(row).find("$ fg") != std::string::npos) return true;
    return false;
  }));
  continue_and_expect_taken_again();
  quit_and_expect_given_back();
}

using hang_up_case = std::tuple<bool, situation>;

class fault_trials_hang_up : public fault_trial,
                             public ::testing::WithParamInterface<hang_up_case> {};

// Without the hang-up signal (ignored, as under nohup) the editor learns
// of the end from its input and ends with status 1; with it, by the
// signal. Either way at once, and without spinning first.
TEST_P(fault_trials_hang_up, ends_at_once_without_spinning) {
  auto [ignored, where] = GetParam();
  session_options options;
  options.ignore_hangup = ignored;
  start(options);
  enter(where);
  session->hang_up();
  int status = session->wait_exit(10000);
  ASSERT_NE(status, -1) << "still running, " << session->cpu_seconds() << " s of CPU so far";
  if (ignored) {
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
  } else {
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGHUP);
  }
  // A whole run costs a fraction of this; a loop on the dead terminal
  // burns it while the wait goes on.
  const struct rusage &used = session->usage();
  double cpu = (double)(used.ru_utime.tv_sec + used.ru_stime.tv_sec) +
               (double)(used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e6;
  EXPECT_LT(cpu, 2.0);
}

const situation anywhere[] = {situation::editor, situation::drag, situation::dialog,
                              situation::help};

INSTANTIATE_TEST_SUITE_P(table, fault_trials_hang_up,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(anywhere)),
                         [](const auto &each) {
                           return std::string(std::get<0>(each.param) ? "hup_ignored"
                                                                      : "hup_default") +
                                  "_in_" + situation_name(std::get<1>(each.param));
                         });

}  // namespace
