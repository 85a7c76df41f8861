// What tmux says of allow-passthrough, in the words of each version (a
// flag's 1 and 0 before 3.3, on and off since, all since 3.4), from a tmux
// of our own on the PATH: one tmux installed here speaks only one of them.
// huem LOAD in a pane sends the colours on through tmux where it passes
// them, and says they hold for the pane where it does not; with its output
// redirected to a file it writes the plain sequences and says nothing.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>

#include "support/case_names.h"
#include "support/temp_dir.h"
#include "tests/terminal/pty_session.h"
#include "tests/terminal/run_huem.h"

namespace {

struct tmux_answer {
  const char *name;
  const char *says;  // display-message's line, nothing at all for null
  bool passes;
};

void PrintTo(const tmux_answer &a, std::ostream *os) {
  *os << a.name;
}

const char *const pane_only = "the colours hold for this tmux pane only";
const char *const passthrough = "\x1bPtmux;";

class tmux_answers : public ::testing::TestWithParam<tmux_answer> {
 protected:
  tmux_answers() {
    std::ofstream tmux(dir.path("tmux"));
    tmux << "#!/bin/sh\n";
    if (GetParam().says) tmux << "printf '%s\\n' '" << GetParam().says << "'\n";
    tmux.close();
    chmod(dir.path("tmux").c_str(), 0755);
  }

  std::vector<std::string> env() const {
    const char *path = getenv("PATH");
    return {"TMUX=" + dir.path("socket") + ",1,0",
            "PATH=" + dir.root() + ":" + (path ? path : "/usr/bin:/bin")};
  }

  temp_dir dir;
  const std::string palette = std::string(HUEM_PALETTE_DIR) + "/dusk.pal";
};

TEST_P(tmux_answers, decide_whether_load_passes_the_colours_on) {
  session_options options;
  options.args = {"LOAD", palette};
  options.env = env();
  pty_session pane(options);
  pane.start();
  ASSERT_EQ(pane.wait_exit(), 0) << pane.output();
  EXPECT_EQ(pane.output().find(passthrough) != std::string::npos, GetParam().passes)
      << pane.output();
  EXPECT_EQ(pane.output().find(pane_only) == std::string::npos, GetParam().passes) << pane.output();
  EXPECT_NE(pane.output().find("\x1b]4;1;"), std::string::npos) << "the pane's own colours";
}

TEST_P(tmux_answers, leave_load_into_a_file_as_it_is) {
  std::string file = dir.path("out");
  std::ofstream(file).close();
  run_result r = run_huem({"LOAD", palette}, env(), file.c_str());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  std::ifstream in(file);
  std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written.find(passthrough), std::string::npos);
  EXPECT_NE(written.find("\x1b]4;1;"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    every_version, tmux_answers,
    ::testing::Values(tmux_answer{"flag_1", "1", true}, tmux_answer{"flag_0", "0", false},
                      tmux_answer{"on", "on", true}, tmux_answer{"off", "off", false},
                      tmux_answer{"all", "all", true}, tmux_answer{"no_answer", nullptr, false}),
    printed_name());

}  // namespace
