// `huem LOAD file` hands the palette to the terminal on standard output;
// without a terminal the editor says so.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>

#include "pc/terminal/colour_conventions.h"
#include "pc/terminal/palette_sequences.h"

namespace {

struct run_result {
  int status;
  std::string out, err;
};

std::string read_all(int fd) {
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) text.append(buf, (size_t)n);
  return text;
}

// Runs huem with `args`, standard input from /dev/null, and the outputs
// read back, or standard output into `out_path` when one is given.
run_result run_huem(const std::vector<std::string> &args, const std::vector<std::string> &env = {},
                    const char *out_path = nullptr) {
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) abort();
  pid_t pid = fork();
  if (pid == 0) {
    int in = open("/dev/null", O_RDONLY);
    dup2(in, 0);
    int to = out_path ? open(out_path, O_WRONLY) : out[1];
    dup2(to, 1);
    dup2(err[1], 2);
    close(out[0]);
    close(err[0]);
    unsetenv("TMUX");
    setenv("TERM", "xterm-256color", 1);
    for (const std::string &e : env) putenv(strdup(e.c_str()));
    std::vector<char *> argv = {(char *)HUEM_BINARY};
    for (const std::string &a : args) argv.push_back((char *)a.c_str());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  run_result r;
  r.out = read_all(out[0]);
  r.err = read_all(err[0]);
  close(out[0]);
  close(err[0]);
  waitpid(pid, &r.status, 0);
  return r;
}

std::string shipped_palette() {
  return std::string(HUEM_PALETTE_DIR) + "/default.pal";
}

// The sixteen attribute colours a palette file gives, by ANSI index.
std::map<int, term::rgb8> colours_of_file(const std::string &path) {
  std::ifstream f(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  const int entries[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  std::map<int, term::rgb8> colours;
  for (int a = 0; a < 16; ++a) {
    const unsigned char *level = (const unsigned char *)bytes.data() + 9 + 3 * entries[a];
    colours[term::vga_to_ansi(a)] = {term::level_6_to_8(level[0]), term::level_6_to_8(level[1]),
                                     term::level_6_to_8(level[2])};
  }
  return colours;
}

TEST(load_mode, writes_the_sixteen_colours_as_osc4_and_nothing_else) {
  run_result r = run_huem({"LOAD", shipped_palette()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  std::map<int, term::rgb8> sent;
  std::string rest = r.out;
  for (size_t at; (at = rest.find("\x1b\\")) != std::string::npos; rest.erase(0, at + 2)) {
    ASSERT_EQ(rest.rfind("\x1b]", 0), 0u) << ::testing::PrintToString(rest);
    int ansi;
    term::rgb8 c;
    ASSERT_TRUE(term::parse_colour_reply(rest.substr(2, at - 2), &ansi, &c));
    EXPECT_EQ(sent.count(ansi), 0u) << "one sequence per colour";
    sent[ansi] = c;
  }
  EXPECT_EQ(rest, "");
  EXPECT_EQ(sent, colours_of_file(shipped_palette()));
}

TEST(load_mode, linux_console_gets_its_own_sequences) {
  run_result r = run_huem({"load", shipped_palette()}, {"TERM=linux"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string expected;
  for (const auto &[ansi, c] : colours_of_file(shipped_palette()))
    expected += term::linux_colour_set(ansi, c);
  // In order of attributes, not ANSI indices: compare as sets of sequences.
  ASSERT_EQ(r.out.size(), expected.size());
  for (size_t at = 0; at < expected.size(); at += 10)
    EXPECT_NE(r.out.find(expected.substr(at, 10)), std::string::npos) << expected.substr(at, 10);
}

TEST(load_mode, failure_writes_only_the_error_lines) {
  run_result r = run_huem({"LOAD", "no-such-palette"});
  EXPECT_EQ(r.status >> 8, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind("HUEM 1.00", 0), 0u);
  EXPECT_NE(r.err.find("\nerror:can't open file no-such-palette\n"), std::string::npos);
}

TEST(load_mode, usage_error_writes_nothing_to_the_terminal) {
  run_result r = run_huem({"LOAD"});
  EXPECT_EQ(r.status >> 8, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("usage: huem [LOAD filespec]"), std::string::npos);
}

// A palette that never reached the terminal was not set.
TEST(load_mode, output_that_cannot_be_written_is_a_failure) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  run_result r = run_huem({"LOAD", shipped_palette()}, {}, "/dev/full");
  EXPECT_EQ(r.status >> 8, 1);
  EXPECT_NE(r.err.find("error:can't write the palette to standard output"), std::string::npos);
}

TEST(editor_without_a_terminal, says_it_needs_one) {
  run_result r = run_huem({});
  EXPECT_EQ(r.status >> 8, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
  EXPECT_NE(r.err.find("needs a terminal"), std::string::npos);
}

}  // namespace
