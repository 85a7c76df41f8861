// The terminal's pointer driving the emulated mouse driver as a real mouse
// drives a real one.
#ifndef HUEM_PC_TERMINAL_MOUSE_TRACKER_H
#define HUEM_PC_TERMINAL_MOUSE_TRACKER_H

#include <stdint.h>

#include "pc/emulated/emulated_pc.h"
#include "pc/terminal/input/input_decoder.h"

namespace term {

// A terminal reports where the pointer is; a mouse reports how far it
// moved, and the driver keeps its own position within the limits the
// program set, and where the program last put it. So while a button is
// held the driver moves by the pointer's motion: a drag confined to a bar
// stops at its ends, and a wheel the program winds round from one end to
// the other keeps turning. With the buttons up the driver's position is
// the pointer's, so the next press lands where the user points.
class mouse_tracker {
 public:
  // A notch turns the driver's wheel where the pointer is, for the
  // program to make of it what its screen means. With `page_shown` false
  // (the terminal is too small) no press or notch is taken, so nothing is
  // clicked that the user cannot see; releases still are.
  void apply(const input_event &e, emu::machine &pc, bool page_shown);

 private:
  uint16_t held_ = 0;
  int last_col_ = 0, last_row_ = 0;
};

}  // namespace term

#endif
