// What the DOS tests compare: the machine states in RUNNER.COM's report,
// and text as the DOS build writes it to its error stream.
#ifndef HUEM_TESTS_DOS_DOS_EXPECT_H
#define HUEM_TESTS_DOS_DOS_EXPECT_H

#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "dos/dos_machine.h"

// The error stream's line ends as a DOS console needs them.
std::string dos_text(const std::string &text);

// The banner line as control/banner.cpp writes it, in DOS line ends.
std::string dos_banner();
// Free memory enough for DOS to load HUEM.COM's image and header, far less
// than the one segment the program needs.
uint16_t loadable_but_starved_kib();

inline bool same_screen(const run_machine_state &a, const run_machine_state &b) {
  return memcmp(a.screen, b.screen, sizeof a.screen) == 0;
}

inline bool same_dac(const run_machine_state &a, const run_machine_state &b) {
  return memcmp(a.dac, b.dac, sizeof a.dac) == 0;
}

// The characters of `len` cells of a screen row from `col`.
std::string screen_text(const uint8_t *screen, int row, int col, size_t len);

// The editor's message field (row 8 from column 47), trailing blanks cut.
std::string message_field(const uint8_t *screen);

// The DAC after the run is the one before, but for attribute `attr`'s
// entry, whose red and green moved by the given levels.
void expect_dac_moved(const run_report &r, int attr, int red, int green);

// The user's screen, cursor position and cursor shape are as they were.
void expect_user_screen_back(const run_report &r);

// The run reached its report and the program ended normally.
::testing::AssertionResult ran(const dos_run &run);

#endif
