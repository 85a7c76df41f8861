// What an idle editor costs: huem in a pseudo-terminal, drawn and left
// alone, its CPU time over a few seconds as a share of one core, with the
// times it woke up. One line a figure, "name: value".
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/terminal/pty_session.h"

namespace {

const int idle_ms = 3000;

// The scheduler's count of the time it ran, in nanoseconds: the clock
// ticks of /proc/PID/stat are too coarse for a tenth of a percent.
double run_seconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  double ns = -1;
  in >> ns;
  return ns < 0 ? -1 : ns / 1e9;
}

long wakeups(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  long total = 0;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string name;
    long n = 0;
    fields >> name >> n;
    if (name == "voluntary_ctxt_switches:" || name == "nonvoluntary_ctxt_switches:") total += n;
  }
  return total;
}

}  // namespace

int main() {
  pty_session session;
  session.start();
  if (!session.wait_for_text(1, "Attr")) {
    fprintf(stderr, "idle_cpu: the editor did not come up\n");
    return 1;
  }
  session.settle(500);
  double cpu_before = run_seconds(session.pid());
  long woke_before = wakeups(session.pid());
  session.settle(idle_ms);
  double cpu = run_seconds(session.pid()) - cpu_before;
  long woke = wakeups(session.pid()) - woke_before;
  session.send("\x1bq");
  if (cpu_before < 0 || session.wait_exit() != 0) {
    fprintf(stderr, "idle_cpu: could not measure, or the editor did not end on Alt-Q\n");
    return 1;
  }
  double seconds = idle_ms / 1000.0;
  printf("idle_seconds: %.1f\n", seconds);
  printf("idle_cpu_percent_of_a_core: %.3f\n", 100.0 * cpu / seconds);
  printf("idle_wakeups_per_second: %.0f\n", (double)woke / seconds);
  return 0;
}
