// `huem show [FILE]`: sixteen lines, one a colour, from a palette file or
// from the terminal's own answers; swatches only on a terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "host/huem/show_command.h"
#include "support/temp_dir.h"
#include "tests/terminal/pty_session.h"

namespace {

// Here status is the exit code itself, or -1 when the program did not exit normally.
struct shown {
  int status;
  std::string out, err;
};

std::string slurp(const std::string &path) {
  std::ifstream f(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Standard output and error into files, so neither is a terminal.
shown run_show(const std::vector<std::string> &args) {
  temp_dir dir;
  std::string out = dir.path("out"), err = dir.path("err");
  pid_t pid = fork();
  if (pid == 0) {
    dup2(open("/dev/null", O_RDONLY), 0);
    // A file takes output of any length without a reader, so the parent can wait for the child
    // first and read both texts afterwards.
    dup2(open(out.c_str(), O_WRONLY | O_CREAT, 0600), 1);
    dup2(open(err.c_str(), O_WRONLY | O_CREAT, 0600), 2);
    std::vector<char *> argv = {(char *)HUEM_BINARY, (char *)"show"};
    for (const std::string &a : args) argv.push_back((char *)a.c_str());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails; the test then sees status 127.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(out), slurp(err)};
}

TEST(huem_show, lists_a_palette_file) {
  shown s = run_show({std::string(HUEM_PALETTE_DIR) + "/default.pal"});
  EXPECT_EQ(s.status, 0);
  EXPECT_EQ(s.err, "");
  EXPECT_EQ(s.out,
            " 0  black           attr  0  #000000  vs 0  1.0:1  vs 7  9.0:1\n"
            " 1  red             attr  4  #aa0000  vs 0  2.7:1  vs 7  3.3:1\n"
            " 2  green           attr  2  #00aa00  vs 0  6.7:1  vs 7  1.3:1\n"
            " 3  yellow          attr  6  #aa5500  vs 0  4.0:1  vs 7  2.2:1\n"
            " 4  blue            attr  1  #0000aa  vs 0  1.5:1  vs 7  5.7:1\n"
            " 5  magenta         attr  5  #aa00aa  vs 0  3.2:1  vs 7  2.7:1\n"
            " 6  cyan            attr  3  #00aaaa  vs 0  7.3:1  vs 7  1.2:1\n"
            " 7  white           attr  7  #aaaaaa  vs 0  9.0:1  vs 7  1.0:1\n"
            " 8  bright black    attr  8  #555555  vs 0  2.8:1  vs 7  3.2:1\n"
            " 9  bright red      attr 12  #ff5555  vs 0  6.6:1  vs 7  1.3:1\n"
            "10  bright green    attr 10  #55ff55  vs 0 15.8:1  vs 7  1.7:1\n"
            "11  bright yellow   attr 14  #ffff55  vs 0 19.6:1  vs 7  2.1:1\n"
            "12  bright blue     attr  9  #5555ff  vs 0  4.1:1  vs 7  2.1:1\n"
            "13  bright magenta  attr 13  #ff55ff  vs 0  7.9:1  vs 7  1.1:1\n"
            "14  bright cyan     attr 11  #55ffff  vs 0 17.1:1  vs 7  1.8:1\n"
            "15  bright white    attr 15  #ffffff  vs 0 21.0:1  vs 7  2.3:1\n"
            "    foreground                not in the file: a LOAD leaves the terminal's own\n"
            "    background                not in the file: a LOAD leaves the terminal's own\n"
            "    cursor                    not in the file: a LOAD leaves the terminal's own\n");
}

// A scheme file's colours are 8-bit: listed as the file has them, not as
// the DAC's six bits would make them (#1c1c20), and measured so too.
TEST(huem_show, lists_a_scheme_files_own_colours) {
  temp_dir dir;
  const char *const colours[16] = {
      "#1d1f21", "#cd0000", "#00cd00", "#cdcd00", "#0000ee", "#cd00cd", "#00cdcd", "#e5e5e5",
      "#21222c", "#ff0000", "#00ff00", "#ffff00", "#5c5cff", "#ff00ff", "#00ffff", "#ffffff",
  };
  {
    std::ofstream conf(dir.path("kitty.conf"));
    for (int n = 0; n < 16; ++n) conf << "color" << n << " " << colours[n] << "\n";
  }
  shown s = run_show({dir.path("kitty.conf")});
  EXPECT_EQ(s.status, 0) << s.err;
  for (const char *line : {
           " 0  black           attr  0  #1d1f21  vs 0  1.0:1  vs 7 13.1:1\n",
           " 5  magenta         attr  5  #cd00cd  vs 0  3.5:1  vs 7  3.7:1\n",
           " 8  bright black    attr  8  #21222c  vs 0  1.0:1  vs 7 12.5:1\n",
       })
    EXPECT_NE(s.out.find(line), std::string::npos) << line << s.out;
  // A light default background under a dark palette: every colour
  // measured against it too, and the three default colours listed.
  {
    std::ofstream conf(dir.path("kitty.conf"), std::ios::app);
    conf << "foreground #2e3038\nbackground #f5f5f5\ncursor #526eff\n";
  }
  s = run_show({dir.path("kitty.conf")});
  EXPECT_EQ(s.status, 0) << s.err;
  for (const char *line : {
           " 0  black           attr  0  #1d1f21  vs 0  1.0:1  vs 7 13.1:1  bg 15.1:1\n",
           "15  bright white    attr 15  #ffffff  vs 0 16.5:1  vs 7  1.2:1  bg  1.0:1\n",
           "    foreground                #2e3038  bg 12.0:1\n"
           "    background                #f5f5f5\n"
           "    cursor                    #526eff  bg  3.8:1\n",
       })
    EXPECT_NE(s.out.find(line), std::string::npos) << line << s.out;
}

TEST(huem_show, says_why_and_prints_nothing_when_it_cannot) {
  temp_dir dir;
  std::string not_palette = dir.path("notes.txt");
  std::ofstream(not_palette) << "not a palette";
  struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{dir.path("absent")}, "error:can't open file " + dir.path("absent") + "\n"},
      {{not_palette}, "error:" + not_palette + " is not a HUEM file\n"},
      {{"a", "b"}, "huem show: one FILE at most, not also b\n"},
      {{"--colour"}, "huem show: no option --colour; huem show --help tells the usage\n"},
      // Standard input is no terminal, and neither is anything else here.
  };
  for (const auto &c : cases) {
    shown s = run_show(c.args);
    EXPECT_EQ(s.status, 1) << c.args[0];
    EXPECT_EQ(s.out, "") << c.args[0];
    EXPECT_NE(s.err.find(c.err), std::string::npos) << s.err;
  }
}

// Calls the listing function directly, since a mix of known and unknown colours is easiest to set
// up in memory. Colour 7 is known, yet its ratio against the unknown colour 0 shows a question
// mark, while the one against itself is still worked out as 1.0.
TEST(huem_show, a_colour_not_told_is_marked_and_kept_out_of_the_figures) {
  term::rgb8 colour[16] = {};
  bool known[16];
  for (bool &k : known) k = true;
  colour[7] = {0xaa, 0xaa, 0xaa};
  known[0] = false;
  known[3] = false;
  std::string listing = term::palette_listing(colour, known, false, true);
  EXPECT_NE(listing.find(" 0  black           attr  0  unknown\n"), std::string::npos);
  EXPECT_NE(listing.find(" 3  yellow          attr  6  unknown\n"), std::string::npos);
  EXPECT_NE(listing.find(" 7  white           attr  7  #aaaaaa  vs 0    ?:1  vs 7  1.0:1\n"),
            std::string::npos);
}

// Without a file it asks the terminal, which answers as an xterm would;
// on a terminal each line starts with a swatch of the terminal's own
// colour, and the terminal's settings come back as they were.
TEST(huem_show, lists_the_terminals_own_colours_with_swatches) {
  session_options options;
  options.args = {"show"};
  pty_session session(options);
  session.start();
  ASSERT_EQ(session.wait_exit(), 0) << session.output();
  EXPECT_EQ(session.screen().row_text(1).substr(0, 54),
            "      1  red             attr  4  #cd0000  vs 0  3.5:1");
  EXPECT_EQ(session.screen().row_text(15).substr(0, 54),
            "     15  bright white    attr 15  #ffffff  vs 0 21.0:1");
  // The terminal's own default colours, asked with OSC 10, 11 and 12.
  EXPECT_EQ(session.screen().row_text(15).substr(54), "  vs 7  1.2:1  bg 15.4:1  ");
  EXPECT_EQ(session.screen().row_text(16).substr(0, 56),
            "         foreground                #d3c9b1  bg  9.3:1   ");
  EXPECT_EQ(session.screen().row_text(17).substr(0, 45),
            "         background                #1b262e   ");
  EXPECT_EQ(session.screen().bg_index(0, 17), -1);  // a swatch of its levels, not a colour number
  for (int n = 0; n < 16; ++n) {
    EXPECT_EQ(session.screen().bg_index(0, n), n) << "line " << n;
    EXPECT_EQ(session.screen().bg_index(3, n), n) << "line " << n;
    EXPECT_EQ(session.screen().bg_index(4, n), -1) << "line " << n;
  }
  EXPECT_EQ(session.settings().c_lflag, session.settings_before().c_lflag);
}

// One that tells the sixteen but not its default colours: the sixteen
// are listed without the background's figures, and the three say so.
TEST(huem_show, default_colours_not_told_are_said) {
  session_options options;
  options.answer_default_colours = false;
  options.args = {"show"};
  pty_session session(options);
  session.start();
  ASSERT_EQ(session.wait_exit(), 0) << session.output();
  EXPECT_EQ(session.screen().row_text(15).substr(54), "  vs 7  1.2:1             ");
  EXPECT_EQ(session.screen().row_text(16).substr(0, 67),
            "    foreground                unknown: the terminal did not tell it");
  EXPECT_EQ(session.screen().row_text(18).substr(0, 67),
            "    cursor                    unknown: the terminal did not tell it");
}

TEST(huem_show, a_terminal_that_tells_nothing_is_reported) {
  session_options options;
  // Only the colour queries go unanswered; the other replies keep their defaults.
  options.answer_colours = false;
  options.args = {"show"};
  pty_session session(options);
  session.start();
  // wait_exit gives the undecoded wait status, unlike run_show, so exit code 1 appears as 1 << 8,
  // that is 256.
  ASSERT_EQ(session.wait_exit(), 1 << 8) << session.output();
  EXPECT_EQ(session.screen().row_text(0).substr(0, 69),
            "huem show: the terminal did not tell its colours; name a palette file");
}

}  // namespace
