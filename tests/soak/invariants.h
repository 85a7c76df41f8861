// What must hold whenever the program asks for input, and after it ends.
#ifndef HUEM_TESTS_SOAK_INVARIANTS_H
#define HUEM_TESTS_SOAK_INVARIANTS_H

#include <stdint.h>

#include <vector>

#include "pc/emulated/emulated_pc.h"

// Anything the editor may change, for telling whether a press acted.
std::vector<uint8_t> editor_snapshot();

// True while the help screen covers the editor.
bool help_showing(const emu::machine &pc);

// The palette, the colour model, the editor state, the heap, the mouse
// cursor and the machine, checked at an input check of a running editor.
void check_running(const emu::machine &pc);

// What the user had before the program started.
struct user_setup {
  std::vector<uint8_t> page;
  int cursor_col, cursor_row;
  uint8_t cursor_start, cursor_end;
  std::vector<uint8_t> dac;
  bool vga, mouse;
};

// After the program has ended: the user's screen and cursor as they were,
// nothing left on the heap, no fault; without a VGA, no change at all.
void check_ended(const emu::machine &pc, const user_setup &before);

#endif
