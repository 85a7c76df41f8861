// The built huem in a pseudo-terminal, with the tests' terminal in memory
// answering its palette queries, against programs that stand for the
// least the same could cost. One line a figure, "name: value":
// - idle: the CPU an editor left alone takes, as a share of one core, and
//   how often it wakes;
// - drag: the CPU of a long drag on the hue bar, against a relay that
//   reads the same input and writes the same output and does nothing
//   else, placed by the scheduler and on one core; how often each was
//   moved to another CPU or preempted; the editor's peak memory;
// - start: from starting the program to its first full screen, against
//   a minimal ncurses program that shows the same screen (paired runs).
#include <sched.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/terminal/pty_session.h"

namespace {

const int idle_ms = 3000;
const int hue_row = 21, bar_left = 14, bar_right = 73;
const int drag_steps = 1000;
const int drag_rounds = 5;
const int start_pairs = 31;
const int wait_ms = 10000;

int64_t now_us() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (int64_t)t.tv_sec * 1000000 + t.tv_nsec / 1000;
}

// The scheduler's count of the time it ran, in nanoseconds: the clock
// ticks of /proc/PID/stat are too coarse for a tenth of a percent.
double run_seconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  double ns = -1;
  in >> ns;
  return ns < 0 ? -1 : ns / 1e9;
}

// How often the process was switched out: to wait, and before it was
// done (`forced`).
struct switches {
  long waited = 0, forced = 0;
  long moved = 0;  // onto another CPU
};

switches switches_of(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  switches total;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string name;
    long n = 0;
    fields >> name >> n;
    if (name == "voluntary_ctxt_switches:") total.waited = n;
    if (name == "nonvoluntary_ctxt_switches:") total.forced = n;
  }
  std::ifstream sched("/proc/" + std::to_string(pid) + "/sched");
  for (std::string line; std::getline(sched, line);)
    if (line.rfind("se.nr_migrations", 0) == 0)
      total.moved = atol(line.substr(line.find(':') + 1).c_str());
  return total;
}

long wakeups(pid_t pid) {
  switches s = switches_of(pid);
  return s.waited + s.forced;
}

bool fail(const char *what) {
  fprintf(stderr, "pty_bench: %s\n", what);
  return false;
}

bool full_screen(const pty_session &s) {
  return s.screen().char_at(79, 24) == U'┘' &&
         s.screen().row_text(1).find("Attr") != std::string::npos;
}

bool measure_idle() {
  pty_session session;
  session.start();
  if (!session.wait_for_text(1, "Attr")) return fail("the editor did not come up");
  session.settle(500);
  double cpu_before = run_seconds(session.pid());
  long woke_before = wakeups(session.pid());
  session.settle(idle_ms);
  double cpu = run_seconds(session.pid()) - cpu_before;
  long woke = wakeups(session.pid()) - woke_before;
  session.send("\x1bq");
  if (cpu_before < 0 || session.wait_exit() != 0)
    return fail("could not measure, or the editor did not end on Alt-Q");
  double seconds = idle_ms / 1000.0;
  printf("idle_cpu_percent_of_a_core: %.3f\n", 100.0 * cpu / seconds);
  printf("idle_wakeups_per_second: %.0f\n", (double)woke / seconds);
  return true;
}

// Back and forth along the bar, one cell a step.
int drag_col(int step) {
  int span = bar_right - bar_left;
  int k = (step + 1) % (2 * span);
  return bar_left + (k <= span ? k : 2 * span - k);
}

// The drag, step by step as a user's: each motion once the screen shows
// the one before. The CPU it took; its output and, after each step, how
// much input and output there was, into `output` and `steps`.
double drag(pty_session &session, bool huem, const std::vector<std::string> &inputs,
            std::vector<size_t> *after, switches *switched) {
  size_t start = session.output().size();
  double before = run_seconds(session.pid());
  switches switched_before = switches_of(session.pid());
  for (size_t k = 0; k < inputs.size(); ++k) {
    session.send(inputs[k]);
    bool shown;
    if (huem) {
      // The press on the thumb, where the mouse already is, shows nothing:
      // it is given time to be taken. Each motion shows as the thumb where
      // it went.
      int col = k == 0 ? bar_left : drag_col((int)k - 1);
      if (k == 0) session.settle(100);
      shown = session.wait_until([&] { return session.screen().char_at(col, hue_row) == U'▓'; },
                                 wait_ms);
      session.settle(0);
      after->push_back(session.output().size() - start);
    } else {
      shown = session.wait_until([&] { return session.output().size() - start >= (*after)[k]; },
                                 wait_ms);
    }
    if (!shown) {
      fprintf(stderr, "pty_bench: step %zu not shown\n%s\n", k,
              session.screen().row_text(hue_row).c_str());
      return -1;
    }
  }
  switches switched_after = switches_of(session.pid());
  switched->waited += switched_after.waited - switched_before.waited;
  switched->forced += switched_after.forced - switched_before.forced;
  switched->moved += switched_after.moved - switched_before.moved;
  return run_seconds(session.pid()) - before;
}

// One drag in a new editor: its CPU, or -1; what it sent before the drag
// and in all, how much after each step, and its peak memory.
double editor_drag(const std::vector<std::string> &inputs, size_t *start, std::string *output,
                   std::vector<size_t> *after, long *rss_kib, switches *switched) {
  pty_session editor;
  editor.start();
  if (!editor.wait_until([&] { return full_screen(editor); }, wait_ms)) return -1;
  // The thumb to the start of the bar first, to be held there.
  editor.send(sgr_press(bar_left, hue_row) + sgr_release(bar_left, hue_row));
  if (!editor.wait_until([&] { return editor.screen().char_at(bar_left, hue_row) == U'▓'; }))
    return -1;
  editor.settle(300);
  *start = editor.output().size();
  after->clear();
  double cpu = drag(editor, true, inputs, after, switched);
  editor.send(sgr_release(bar_left, hue_row) + "\x1bq");
  if (cpu < 0 || editor.wait_exit() != 0) return -1;
  *rss_kib = std::max(*rss_kib, editor.usage().ru_maxrss);
  *output = editor.output().substr(0, *start + after->back());
  return cpu;
}

double relay_drag(const std::vector<std::string> &inputs, const std::string &dir, size_t start,
                  const std::vector<size_t> &after, switches *switched) {
  session_options options;
  options.program = HUEM_PTY_RELAY;
  options.args = {dir + "/output", dir + "/steps"};
  // The relay reads only the drag: the terminal answers none of the
  // questions in the output it replays.
  options.answer_colours = options.answer_device_attributes = false;
  options.answer_modes = options.answer_sgr_report = false;
  pty_session relay(options);
  relay.start();
  if (!relay.wait_until([&] { return relay.output().size() >= start; }, wait_ms)) return -1;
  size_t relay_start = relay.output().size();
  std::vector<size_t> relay_after;
  for (size_t a : after) relay_after.push_back(a + start - relay_start);
  double cpu = drag(relay, false, inputs, &relay_after, switched);
  relay.hang_up();
  relay.wait_exit();
  return cpu;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The drag by the editor and by the relay in turn, a few times: the CPU a
// process gets is noisy on a shared machine.
bool measure_drag(const std::string &dir) {
  std::vector<std::string> inputs = {sgr_press(bar_left, hue_row)};
  for (int k = 0; k < drag_steps; ++k) inputs.push_back(sgr_drag(drag_col(k), hue_row));
  size_t start = 0;
  std::string output;
  std::vector<size_t> after, again;
  long rss_kib = 0;
  switches recorded;
  if (editor_drag(inputs, &start, &output, &after, &rss_kib, &recorded) < 0)
    return fail("the editor did not follow the drag");
  {
    std::ofstream out(dir + "/output", std::ios::binary);
    out << output;
    std::ofstream steps(dir + "/steps");
    steps << start << "\n";
    size_t input_total = 0;
    for (size_t k = 0; k < inputs.size(); ++k) {
      input_total += inputs[k].size();
      steps << input_total << " " << start + after[k] << "\n";
    }
  }
  // Rounds as the scheduler places the programs, then with the bench (the
  // terminal) and each program on one CPU: a program woken on another CPU
  // than the one it last ran on starts with cold caches, which costs a
  // program with more code to bring back the more.
  cpu_set_t free_cpus;
  if (sched_getaffinity(0, sizeof free_cpus, &free_cpus) != 0) return fail("no CPU set");
  for (const char *placing : {"", "one_core_"}) {
    bool one_core = *placing != 0;
    if (one_core) {
      cpu_set_t one;
      CPU_ZERO(&one);
      CPU_SET(sched_getcpu(), &one);
      if (sched_setaffinity(0, sizeof one, &one) != 0) return fail("could not keep to one CPU");
    }
    std::vector<double> huem_ms, relay_ms, ratio;
    switches huem_switched, relay_switched;
    for (int round = 0; round < drag_rounds; ++round) {
      size_t round_start = 0;
      double a = editor_drag(inputs, &round_start, &output, &again, &rss_kib, &huem_switched);
      double b = relay_drag(inputs, dir, start, after, &relay_switched);
      if (a < 0) return fail("the editor did not follow the drag");
      if (b <= 0) return fail("the relay did not follow the drag");
      huem_ms.push_back(a * 1000);
      relay_ms.push_back(b * 1000);
      ratio.push_back(a / b);
    }
    if (one_core) sched_setaffinity(0, sizeof free_cpus, &free_cpus);
    printf("drag_%shuem_cpu_ms: %.1f\n", placing, median(huem_ms));
    printf("drag_%srelay_cpu_ms: %.1f\n", placing, median(relay_ms));
    printf("drag_%scpu_per_relay: %.2f\n", placing, median(ratio));
    // Each switch costs both programs alike: a program switched out before
    // it waits again pays for one more.
    double steps = (double)drag_rounds * drag_steps;
    printf("drag_%shuem_preempted_per_step: %.2f\n", placing, (double)huem_switched.forced / steps);
    printf("drag_%srelay_preempted_per_step: %.2f\n", placing,
           (double)relay_switched.forced / steps);
    printf("drag_%shuem_moved_per_step: %.2f\n", placing, (double)huem_switched.moved / steps);
    printf("drag_%srelay_moved_per_step: %.2f\n", placing, (double)relay_switched.moved / steps);
  }
  printf("drag_steps: %d\n", drag_steps);
  printf("drag_rounds: %d\n", drag_rounds);
  printf("editor_max_rss_kib: %ld\n", rss_kib);
  return true;
}

// The time to the first full screen of one run, in microseconds, or -1.
int64_t first_screen_us(const session_options &options, const std::string &quit) {
  pty_session session(options);
  int64_t start = now_us(), shown = -1;
  session.start();
  session.wait_until(
      [&] {
        if (full_screen(session)) shown = now_us();
        return shown >= 0;
      },
      wait_ms);
  session.send(quit);
  if (session.wait_exit() != 0) return -1;
  return shown < 0 ? -1 : shown - start;
}

bool measure_start(const std::string &dir) {
  // The screen the ncurses program is to show: the editor's own.
  pty_session editor;
  editor.start();
  if (!editor.wait_until([&] { return full_screen(editor); }, wait_ms))
    return fail("the editor did not come up");
  editor.settle(200);
  std::string screen_file = dir + "/screen";
  {
    std::ofstream out(screen_file);
    for (int row = 0; row < 25; ++row)
      for (int col = 0; col < 80; ++col) {
        std::string text;
        char32_t ch = editor.screen().char_at(col, row);
        // UTF-8 of one character.
        if (ch < 0x80) {
          text = (char)ch;
        } else if (ch < 0x800) {
          text = {(char)(0xC0 | ch >> 6), (char)(0x80 | (ch & 0x3F))};
        } else {
          text = {(char)(0xE0 | ch >> 12), (char)(0x80 | ((ch >> 6) & 0x3F)),
                  (char)(0x80 | (ch & 0x3F))};
        }
        out << editor.screen().fg_index(col, row) << " " << editor.screen().bg_index(col, row)
            << " " << text << "\n";
      }
  }
  editor.send("\x1bq");
  editor.wait_exit();

  session_options peer;
  peer.program = HUEM_NCURSES_START;
  peer.args = {screen_file};
  std::vector<double> huem, ncurses, ratio;
  for (int k = 0; k < start_pairs; ++k) {
    int64_t a = first_screen_us({}, "\x1bq"), b = first_screen_us(peer, "q");
    if (a < 0 || b < 0) return fail("a program did not show its screen");
    huem.push_back((double)a);
    ncurses.push_back((double)b);
    ratio.push_back((double)a / (double)b);
  }
  printf("first_screen_pairs: %d\n", start_pairs);
  printf("first_screen_huem_us: %.0f\n", median(huem));
  printf("first_screen_ncurses_us: %.0f\n", median(ncurses));
  printf("first_screen_huem_per_ncurses: %.2f\n", median(ratio));
  return true;
}

}  // namespace

// With "drag", only the drag: for a profiler to see nothing else.
int main(int argc, char **argv) {
  char dir[] = "/tmp/huem-pty-bench-XXXXXX";
  if (!mkdtemp(dir)) return 1;
  bool drag_only = argc == 2 && std::string(argv[1]) == "drag";
  bool ok =
      drag_only ? measure_drag(dir) : measure_idle() && measure_drag(dir) && measure_start(dir);
  for (const char *f : {"output", "steps", "screen"}) unlink((std::string(dir) + "/" + f).c_str());
  rmdir(dir);
  return ok ? 0 : 1;
}
