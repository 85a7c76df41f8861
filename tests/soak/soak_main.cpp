// The soak: the whole program (huem with no arguments) on the emulated PC,
// run again and again under a random user until a budget of input events
// is spent, with the invariants checked at every input check and after
// every run.
//   huem_soak [--events N] [--seed S]
// N is 100000 unless given here or in HUEM_SOAK_EVENTS; the seed is new
// each time unless given, and a failure prints it for the replay.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>

#include "control/banner.h"
#include "control/editor_session.h"
#include "control/entry.h"
#include "editor/editor_state.h"
#include "palette/palette_store.h"
#include "platform/mouse.h"
#include "soak/invariants.h"
#include "soak/random_user.h"
#include "soak/soak_files.h"
#include "soak/soak_report.h"
#include "support/temp_dir.h"

namespace {

struct options {
  long events = 100000;
  uint64_t seed = 0;
  bool seeded = false;
};

[[noreturn]] void usage() {
  fprintf(stderr, "usage: huem_soak [--events N] [--seed S]\n");
  exit(2);
}

options parse(int argc, char **argv) {
  options o;
  if (const char *env = getenv("HUEM_SOAK_EVENTS")) o.events = atol(env);
  for (int k = 1; k < argc; ++k) {
    if (k + 1 < argc && strcmp(argv[k], "--events") == 0) {
      o.events = atol(argv[++k]);
    } else if (k + 1 < argc && strcmp(argv[k], "--seed") == 0) {
      o.seed = strtoull(argv[++k], nullptr, 10);
      o.seeded = true;
    } else {
      usage();
    }
  }
  if (o.events <= 0) usage();
  if (!o.seeded) o.seed = ((uint64_t)std::random_device{}() << 32) ^ std::random_device{}();
  return o;
}

// A new process each run: every layer starts from its power-on state. The
// machine goes on with the palette the last run left in it.
void restart_program() {
  mouse_services_reset();
  palette_store_reset();
  editor_state_reset();
  editor_session_reset();
}

// Now and then a machine without a VGA or without a mouse, a palette of
// its own, palette registers that share DAC entries; always a screen and
// a cursor of the user's own.
user_setup set_up_machine(emu::machine &pc, soak_rng &rng) {
  user_setup u;
  u.vga = !rng.percent(2);
  u.mouse = !rng.percent(3);
  pc.set_vga_present(u.vga);
  pc.set_mouse_installed(u.mouse);
  if (rng.percent(20))
    for (int e = 0; e < 256; ++e)
      pc.set_dac(e, (uint8_t)rng.below(64), (uint8_t)rng.below(64), (uint8_t)rng.below(64));
  if (rng.percent(10))
    for (int r = 0; r < 16; ++r) pc.set_palette_register(r, (uint8_t)rng.below(64));
  for (int offset = 0; offset < emu::page_bytes; offset += 2)
    pc.write_cell((uint16_t)offset, (uint16_t)rng.next());
  u.cursor_col = rng.between(0, 79);
  u.cursor_row = rng.between(0, 24);
  u.cursor_start = (uint8_t)rng.between(0, 15);
  u.cursor_end = (uint8_t)rng.between(0, 15);
  pc.set_cursor(u.cursor_col, u.cursor_row, u.cursor_start, u.cursor_end);
  u.page.assign(pc.page(), pc.page() + emu::page_bytes);
  u.dac.assign(pc.dac(), pc.dac() + 256 * 3);
  return u;
}

// The program's error stream, caught in a buffer of ours for one run.
class stderr_capture {
 public:
  stderr_capture() : saved_(stderr), file_(fmemopen(text_, sizeof text_, "w")) {
    if (!file_) soak_fail("cannot capture the error stream");
    stderr = file_;
  }
  std::string text() {
    stderr = saved_;
    fclose(file_);
    return text_;
  }

 private:
  char text_[1024] = {};
  FILE *saved_, *file_;
};

std::string banner_line() {
  stderr_capture c;
  print_banner();
  return c.text();
}

// Only a start-up without a VGA writes to the error stream; without a
// mouse the editor runs by keyboard.
void check_messages(const std::string &err, const user_setup &u, const std::string &banner) {
  std::string expected = !u.vga ? banner + "Sorry, HUEM requires a VGA system\n" : "";
  if (err != expected) soak_fail("the error stream holds \"%s\"", err.c_str());
}

}  // namespace

int main(int argc, char **argv) {
  options o = parse(argc, argv);
  soak_at = {o.seed, o.events, 0, 0, 0};
  report_position_on_sanitizer_death();
  keep_report_stream();
  std::string banner = banner_line();
  printf("soak: seed %llu, %ld events\n", (unsigned long long)o.seed, o.events);
  fflush(stdout);

  temp_dir dir;
  remove_on_failure(dir.root().c_str());
  std::string home(4096, '\0');
  if (!getcwd(home.data(), home.size()) || chdir(dir.root().c_str()) != 0)
    soak_fail("cannot move into the soak's folder");
  soak_rng rng(o.seed);
  soak_files files = make_soak_files(rng);

  emu::machine &pc = emu::the_pc();
  pc.reset();
  start_watchdog(10);
  random_user user(rng, files, o.events);
  long failed_starts = 0;
  auto start = std::chrono::steady_clock::now();
  while (!user.spent()) {
    ++soak_at.session;
    restart_program();
    user_setup before = set_up_machine(pc, rng);
    if (!before.vga) ++failed_starts;
    user.begin_session();
    pc.set_input(&user);
    char program[] = "huem";
    char *args[] = {program, nullptr};
    stderr_capture err;
    huem_main(1, args);
    pc.set_input(nullptr);
    check_messages(err.text(), before, banner);
    check_ended(pc, before);
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  if (chdir(home.c_str()) != 0) soak_fail("cannot move back to %s", home.c_str());
  printf(
      "soak: %ld events in %.2f s, %.0f events/s, %ld runs of the program (%ld without VGA), "
      "seed %llu\n",
      user.events(), seconds, user.events() / seconds, soak_at.session, failed_starts,
      (unsigned long long)o.seed);
  return 0;
}
