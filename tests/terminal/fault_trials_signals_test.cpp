// Ending signals and a terminal that hangs up, wherever the editor is:
// in a drag, in a dialog, on the help screen.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <tuple>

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

using signal_case = std::tuple<int, situation>;

class fault_trials_signal : public fault_trial,
                            public ::testing::WithParamInterface<signal_case> {};

// The handler gives the terminal back and lets the signal take its
// course, so the program ends by that signal.
TEST_P(fault_trials_signal, gives_the_terminal_back_and_ends_by_the_signal) {
  without_core_files no_core;
  auto [sig, where] = GetParam();
  start();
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
                           return std::string(sigabbrev_np(std::get<0>(each.param))) + "_in_" +
                                  situation_name(std::get<1>(each.param));
                         });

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
