// A mouse driver that the test runner puts behind INT 33h: it answers the
// calls HUEM makes and plays the control file's steps, one per poll.
#ifndef HUEM_TESTS_DOS_TESTBED_SCRIPTED_MOUSE_H
#define HUEM_TESTS_DOS_TESTBED_SCRIPTED_MOUSE_H

#include "tests/dos/testbed/run_control.h"

// The INT 33h vector, both words.
struct far_vector {
  uint16_t offset, segment;
};

far_vector read_mouse_vector();
void write_mouse_vector(far_vector v);

// Points the vector at the scripted driver, which plays `control` and
// takes its snapshots into `report`.
void install_scripted_mouse(const run_control *control, run_report *report);

// What the scripted driver saw, into the report.
void report_scripted_mouse(run_report *report);

#endif
