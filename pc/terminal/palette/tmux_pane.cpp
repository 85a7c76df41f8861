#include "pc/terminal/palette/tmux_pane.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "pc/terminal/session/terminal_input.h"

extern char **environ;

namespace term {

namespace {

// A tmux that does not answer in this time is taken to pass nothing on.
const int answer_ms = 1000;

// The answer of `tmux display-message -p` for the format, or "" when none
// came. The arguments are fixed; only the pane's id comes from outside,
// and as one argument it can change nothing but which pane is asked.
std::string ask_tmux(const char *format) {
  const char *pane = getenv("TMUX_PANE");
  std::string target = pane && *pane ? pane : "";
  std::string prog = "tmux", verb = "display-message", print = "-p", t = "-t", fmt = format;
  char *argv[7] = {prog.data(), verb.data(), print.data()};
  int argc = 3;
  if (!target.empty()) {
    argv[argc++] = t.data();
    argv[argc++] = target.data();
  }
  argv[argc++] = fmt.data();
  argv[argc] = nullptr;

  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return "";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  int spawned = posix_spawnp(&pid, "tmux", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string answer;
  if (spawned == 0) {
    int64_t end = monotonic_ms() + answer_ms;
    for (int64_t now = monotonic_ms(); now < end; now = monotonic_ms()) {
      struct pollfd p = {out[0], POLLIN, 0};
      if (poll(&p, 1, (int)(end - now)) <= 0) continue;
      char buf[64];
      ssize_t n = read(out[0], buf, sizeof buf);
      if (n <= 0) break;
      if (answer.size() < 256) answer.append(buf, (size_t)n);
    }
    if (waitpid(pid, nullptr, WNOHANG) == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  close(out[0]);
  return answer;
}

}  // namespace

const char *const tmux_pane_only_message =
    "huem: the colours hold for this tmux pane only; with tmux's allow-passthrough on they "
    "reach the terminal too\n";

bool tmux_passes_through() {
  std::string answer = ask_tmux("#{allow-passthrough}");
  // "1" from a flag, "on" or "all" as newer tmux spells it.
  return answer.rfind("1", 0) == 0 || answer.rfind("on", 0) == 0 || answer.rfind("all", 0) == 0;
}

}  // namespace term
