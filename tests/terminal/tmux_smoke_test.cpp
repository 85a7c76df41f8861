// huem in a real tmux: drawn, clicked with mouse bytes, quit with Alt-Q.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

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
    // A server of our own, with no one's configuration.
    tmux_ = "LANG=C.UTF-8 tmux -u -L huem-test-" + std::to_string(getpid()) + " -f /dev/null ";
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

  std::string tmux_;
};

TEST_F(tmux_smoke, draws_takes_a_click_and_quits) {
  ASSERT_TRUE(wait_for([&] { return row(1).find("Attr") != std::string::npos; })) << row(1);
  // Inside tmux every cell comes in direct colour.
  EXPECT_NE(row(1, true).find("38;2;"), std::string::npos);
  std::string before = row(5);
  // Left click on attribute 3's R button, at column 7 of row 5.
  send_hex("\x1b[<0;8;6M\x1b[<0;8;6m");
  ASSERT_TRUE(wait_for([&] { return row(5) != before; })) << before;
  EXPECT_EQ(row(5).substr(0, 9), before.substr(0, 9));
  send_hex("\x1bq");
  ASSERT_TRUE(wait_for([&] { return run(tmux_ + "display -p -t huem '#{pane_dead}'") == "1\n"; }));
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
