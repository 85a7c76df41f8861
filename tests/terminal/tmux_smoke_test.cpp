// huem in a real tmux as it comes (no configuration): drawn, clicked with
// mouse bytes, quit with Alt-Q; the colours it sets stay with the pane;
// with allow-passthrough on they reach the terminal outside as well.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "pc/emulated/emulated_pc.h"
#include "support/temp_dir.h"
#include "tests/terminal/pty_session.h"

namespace {

std::string run(const std::string &command) {
  std::string out;
  FILE *p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  pclose(p);
  return out;
}

class tmux_smoke : public ::testing::Test {
 protected:
  void SetUp() override {
    if (system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    // A server of our own, with no one's configuration, its socket in a
    // folder of the test's that goes with it (tmux leaves the socket of a
    // server killed).
    tmux_ = "LANG=C.UTF-8 tmux -u -S " + socket_dir_.path("socket") + " -f /dev/null ";
    run(tmux_ + "new-session -d -x 80 -y 25 -s huem 'sleep 60'");
    run(tmux_ + "set-option -g remain-on-exit on");
    run(tmux_ + "respawn-pane -k -t huem " + HUEM_BINARY);
  }

  void TearDown() override {
    if (!tmux_.empty()) run(tmux_ + "kill-server 2>/dev/null");
  }

  std::string row(int n, bool escapes = false) {
    std::string screen = run(tmux_ + "capture-pane -p " + (escapes ? "-e " : "") + "-t huem");
    size_t at = 0;
    for (int k = 0; k < n && at != std::string::npos; ++k) at = screen.find('\n', at) + 1;
    return at == std::string::npos ? "" : screen.substr(at, screen.find('\n', at) - at);
  }

  bool wait_for(const std::function<bool()> &done) {
    for (int k = 0; k < 250; ++k) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  void send_hex(const std::string &bytes) {
    std::string hex;
    char byte[4];
    for (unsigned char c : bytes) {
      snprintf(byte, sizeof byte, "%02x ", c);
      hex += byte;
    }
    run(tmux_ + "send-keys -t huem -H " + hex);
  }

  bool wait_for_end() {
    return wait_for([&] { return run(tmux_ + "display -p -t huem '#{pane_dead}'") == "1\n"; });
  }

  // Runs `command` in the pane, in place of what ran there.
  void respawn(const std::string &command) { run(tmux_ + "respawn-pane -k -t huem " + command); }

  temp_dir socket_dir_;
  std::string tmux_;
};

// tmux takes plain OSC 4 into the pane's own palette and reports it: an
// edit stays after the end, and the next huem starts from it.
TEST_F(tmux_smoke, an_edit_stays_with_the_pane) {
  ASSERT_TRUE(wait_for([&] { return row(1).find("Attr") != std::string::npos; })) << row(1);
  std::string before = row(5);
  send_hex("\x1b[<0;8;6M\x1b[<0;8;6m");
  ASSERT_TRUE(wait_for([&] { return row(5) != before; })) << before;
  std::string edited = row(5);
  ASSERT_TRUE(wait_for([&] {
    return row(8).find("Edits kept in this pane only") != std::string::npos;
  })) << row(8);
  send_hex("\x1bq");
  ASSERT_TRUE(wait_for_end());
  respawn(HUEM_BINARY);
  ASSERT_TRUE(wait_for([&] { return row(1).find("Attr") != std::string::npos; })) << row(1);
  EXPECT_EQ(row(5).substr(0, 20), edited.substr(0, 20));
}

// A fresh pane has no colours of its own: it shows the terminal outside,
// which tmux does not tell, and the editor says so. Colours the pane was
// given before are read back, 8-15 too, and then nothing is unknown.
TEST_F(tmux_smoke, starts_from_the_pane_colours_or_says_they_are_unknown) {
  ASSERT_TRUE(wait_for([&] { return row(1).find("Attr") != std::string::npos; })) << row(1);
  EXPECT_TRUE(wait_for([&] {
    return row(8).find("Pane colours unknown: VGA shown") != std::string::npos;
  })) << row(8);
  send_hex("\x1bq");
  ASSERT_TRUE(wait_for_end());
  temp_dir dir;
  std::string script = "printf '";
  for (int n = 0; n < 16; ++n) script += "\\033]4;" + std::to_string(n) + ";rgb:12/34/56\\007";
  script += "'\nexec " + std::string(HUEM_BINARY) + "\n";
  dir.write("given", std::vector<uint8_t>(script.begin(), script.end()));
  respawn("'sh " + dir.path("given") + "'");
  ASSERT_TRUE(wait_for([&] { return row(1).find("Attr") != std::string::npos; })) << row(1);
  EXPECT_EQ(row(16).rfind("│  14   6  20  33", 0), 0u) << row(16);
  EXPECT_EQ(row(2).rfind("│   0   6  20  33", 0), 0u) << row(2);
  EXPECT_EQ(row(8).find("unknown"), std::string::npos) << row(8);
}

TEST_F(tmux_smoke, load_sets_the_pane_and_says_so) {
  temp_dir dir;
  uint8_t table[768] = {};
  table[3] = 63, table[5] = 63;  // attribute 1 magenta
  dir.write("m.pal", palette_bytes(table));
  respawn("'" + std::string(HUEM_BINARY) + " LOAD " + dir.path("m.pal") + " 2>" + dir.path("err") +
          "'");
  ASSERT_TRUE(wait_for_end());
  std::vector<uint8_t> err = dir.read("err");
  EXPECT_NE(std::string(err.begin(), err.end()).find("this tmux pane only"), std::string::npos);
  respawn(HUEM_BINARY);
  ASSERT_TRUE(wait_for([&] { return row(1).find("Attr") != std::string::npos; })) << row(1);
  EXPECT_EQ(row(3).rfind("│   1 100   0 100", 0), 0u) << row(3);
}

// tmux 3.3a tells colours 0-7 back but not 8-15, though it keeps them all:
// an edit of attribute 15 (ANSI 15) and a Load that changes attribute 11
// alone are kept in the pane, and its silence locks nothing.
TEST_F(tmux_smoke, colours_tmux_does_not_tell_back_are_still_kept) {
  ASSERT_TRUE(wait_for([&] { return row(1).find("Attr") != std::string::npos; })) << row(1);
  std::string before = row(17);
  // A right click on attribute 15's R button, at column 7 of row 17.
  send_hex("\x1b[<2;8;18M\x1b[<2;8;18m");
  ASSERT_TRUE(wait_for([&] { return row(17) != before; })) << before;
  ASSERT_TRUE(wait_for([&] {
    return row(8).find("Edits kept in this pane only") != std::string::npos;
  })) << row(8);

  temp_dir dir;
  emu::machine pc;
  std::vector<uint8_t> table(pc.dac(), pc.dac() + 768);
  table[3 * 63] = 62;  // as the right click left attribute 15
  table[3 * 59] = 20;  // attribute 11 shows entry 59: its red from 21 to 20
  dir.write("one.pal", palette_bytes(table.data()));
  send_hex("\x1bl" + dir.path("one.pal") + "\r");
  ASSERT_TRUE(wait_for([&] { return row(13).rfind("│  11  31 100 100", 0) == 0; })) << row(13);
  // The read-back's answers come within milliseconds of the sets.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(row(8).find("locked"), std::string::npos) << row(8);
  EXPECT_EQ(row(13, true).find("38;5;"), std::string::npos) << row(13, true);
  send_hex("\x1bq");
  ASSERT_TRUE(wait_for_end());
}

// The terminal outside is a pseudo-terminal here, with tmux in it and huem
// in tmux. With passthrough on huem starts from the colours it shows, set
// by the user before (ANSI 1, attribute 4, as #123456), edits reach it
// too, and what was not edited is left as the user had it.
TEST(tmux_passthrough, the_terminal_outside_keeps_its_palette_and_gets_the_edits) {
  if (system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  temp_dir dir;
  std::string conf = "set -g allow-passthrough on\nset -g mouse on\nset -g status off\n";
  dir.write("tmux.conf", std::vector<uint8_t>(conf.begin(), conf.end()));
  std::string socket = dir.path("socket");
  session_options options;
  options.program = run("command -v tmux").substr(0, run("command -v tmux").find('\n'));
  options.args = {"-u", "-S", socket, "-f", dir.path("tmux.conf"), "new-session", HUEM_BINARY};
  pty_session outside(options);
  const term::rgb8 users = {0x12, 0x34, 0x56}, cyan = outside.palette[6];
  outside.palette[1] = users;
  outside.start();
  ASSERT_TRUE(outside.wait_for_text(1, "Attr", 10000)) << outside.screen().row_text(1);
  EXPECT_TRUE(outside.wait_for_text(6, "4   6  20  33", 2000)) << outside.screen().row_text(6);
  outside.send(sgr_press(7, 5) + sgr_release(7, 5));
  char edited[32];
  snprintf(edited, sizeof edited, "6;rgb:04/%02x/%02x", cyan.g, cyan.b);
  bool got = outside.wait_until([&] {
    for (const std::string &set : outside.colour_sets())
      if (set == edited) return true;
    return false;
  });
  std::string message = outside.screen().row_text(8);
  outside.send("\x1bq");
  outside.wait_until(
      [&] { return outside.screen().row_text(1).find("Attr") == std::string::npos; });
  outside.settle(300);
  run("tmux -S " + socket + " kill-server 2>/dev/null");
  EXPECT_TRUE(got) << outside.screen().row_text(5);
  EXPECT_EQ(message.find("pane only"), std::string::npos) << message;
  EXPECT_EQ(message.find("unknown"), std::string::npos) << message;
  EXPECT_EQ(outside.palette[1], users);
  EXPECT_EQ(outside.palette[6], (term::rgb8{4, cyan.g, cyan.b}));
  for (const std::string &set : outside.colour_sets()) EXPECT_EQ(set, edited);
}

TEST_F(tmux_smoke, draws_takes_a_click_and_quits) {
  ASSERT_TRUE(wait_for([&] { return row(1).find("Attr") != std::string::npos; })) << row(1);
  // tmux keeps the pane's palette: the cells come in its sixteen colours.
  EXPECT_EQ(row(1, true).find("38;2;"), std::string::npos);
  std::string before = row(5);
  // Left click on attribute 3's R button, at column 7 of row 5.
  send_hex("\x1b[<0;8;6M\x1b[<0;8;6m");
  ASSERT_TRUE(wait_for([&] { return row(5) != before; })) << before;
  EXPECT_EQ(row(5).substr(0, 9), before.substr(0, 9));
  send_hex("\x1bq");
  ASSERT_TRUE(wait_for_end());
  // tmux closes the pane before it reaps the process, and now and then
  // does not reap it at all (a plain sh shows the same): the status is
  // checked where tmux has it; the pseudo-terminal tests check it always.
  EXPECT_EQ(row(1).find("Attr"), std::string::npos) << "the editor's screen is gone";
  std::string status = run(tmux_ + "display -p -t huem '#{pane_dead_status}'");
  if (status != "\n") {
    EXPECT_EQ(status, "0\n");
  }
}

}  // namespace
