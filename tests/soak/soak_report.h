// Where the soak stands, so that a failure, ours or a sanitizer's, says
// which seed and which event to replay.
#ifndef HUEM_TESTS_SOAK_SOAK_REPORT_H
#define HUEM_TESTS_SOAK_SOAK_REPORT_H

#include <stdint.h>

struct soak_position {
  uint64_t seed;
  long budget;
  long events;  // applied so far
  long session;
  unsigned polls;
};

extern soak_position soak_at;

// Called at every input check. Should none come for `seconds`, the
// program hangs somewhere that asks for no input: the watchdog reports
// the position and ends the process.
void heartbeat();
void start_watchdog(int seconds);

// The last events applied, printed with a failure: "key" with the key word
// and the keys waiting, the others with their cell and buttons.
void note_event(const char *what, int a, int b = 0, int c = 0);

// Prints the failure with the position and the recent events, and ends
// the process with status 1.
[[noreturn]] void soak_fail(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Has a sanitizer's report end with the same position.
void report_position_on_sanitizer_death();

// The folder soak_fail removes before it ends the process.
void remove_on_failure(const char *folder);

// The error stream as it was at the start: the soak's reports go there
// while the program's own stderr is being captured.
void keep_report_stream();

#endif
