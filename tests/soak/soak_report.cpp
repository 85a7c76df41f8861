/*
 * Keeps the soak's position and a short trail of its latest events, and prints both when the soak
 * fails or a sanitizer ends the process. note_event stamps each entry from soak_at, so the
 * counters there must be current before it is called. The watchdog runs on a thread of its own and
 * shares only the atomic beat count with heartbeat until it has a hang to report.
 */
#include "soak/soak_report.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

soak_position soak_at;

namespace {

struct noted {
  long event;
  unsigned poll;
  // Only the pointer is kept, so the text must outlive the trail, as a string literal does.
  const char *what;
  int a, b, c;
};

const int trail_length = 24;
noted trail[trail_length];
// Counts every event ever noted, not the slots in use; the slot is this modulo trail_length.
long noted_count = 0;
std::string folder_to_remove;
FILE *report = nullptr;
std::atomic<unsigned long> beats{0};

FILE *out() {
  return report ? report : stderr;
}

void print_position() {
  fprintf(out(), "soak: seed %llu, event %ld of %ld, session %ld, poll %u\n",
          (unsigned long long)soak_at.seed, soak_at.events, soak_at.budget, soak_at.session,
          soak_at.polls);
  // After 30 events first is 6, so events 6 to 29 print, oldest first, from slots 6 to 23 and then
  // 0 to 5.
  long first = noted_count > trail_length ? noted_count - trail_length : 0;
  if (first < noted_count) fprintf(out(), "soak: the last events:\n");
  for (long k = first; k < noted_count; ++k) {
    const noted &n = trail[k % trail_length];
    if (strcmp(n.what, "key") == 0)
      fprintf(out(), "  event %ld at poll %u: key %04X, %d waiting\n", n.event, n.poll, n.a, n.b);
    else
      fprintf(out(), "  event %ld at poll %u: %s at (%d, %d), buttons %d\n", n.event, n.poll,
              n.what, n.a, n.b, n.c);
  }
  fprintf(out(), "soak: replay with: huem_soak --seed %llu --events %ld\n",
          (unsigned long long)soak_at.seed, soak_at.budget);
}

void on_sanitizer_death() {
  print_position();
}

}  // namespace

// Weak, so a build without a sanitizer still links; the address is then null and tested before the
// call.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

void heartbeat() {
  beats.fetch_add(1, std::memory_order_relaxed);
}

void start_watchdog(int seconds) {
  // Compares the count once per interval, so a hang is reported after one to two intervals: with
  // 10 seconds, between about 10 and 20.
  std::thread([seconds] {
    for (unsigned long last = beats.load();;) {
      std::this_thread::sleep_for(std::chrono::seconds(seconds));
      unsigned long now = beats.load();
      if (now == last) soak_fail("no input check for %d seconds: the program hangs", seconds);
      last = now;
    }
  }).detach();
}

void note_event(const char *what, int a, int b, int c) {
  trail[noted_count % trail_length] = {soak_at.events, soak_at.polls, what, a, b, c};
  ++noted_count;
}

void soak_fail(const char *format, ...) {
  fprintf(out(), "soak: FAILED: ");
  va_list args;
  va_start(args, format);
  vfprintf(out(), format, args);
  va_end(args);
  fprintf(out(), "\n");
  print_position();
  // _exit runs no destructors and flushes no streams, so the folder is removed and the report
  // flushed by hand.
  if (!folder_to_remove.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(folder_to_remove, ec);
  }
  fflush(out());
  _exit(1);
}

void report_position_on_sanitizer_death() {
  if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(on_sanitizer_death);
}

void remove_on_failure(const char *folder) {
  folder_to_remove = folder;
}

void keep_report_stream() {
  // Has to run before stderr is first swapped for a capture buffer, or reports would land in that
  // buffer.
  report = stderr;
}
