// The program's heap as the soak sees it. The link wraps malloc, calloc,
// realloc and free (-Wl,--wrap=...), so every block the core and the
// emulated PC take or give back is on a list here; the standard C++
// library's own allocations go round the wrap and are not.
#ifndef HUEM_TESTS_SOAK_HEAP_WATCH_H
#define HUEM_TESTS_SOAK_HEAP_WATCH_H

#include <stddef.h>

#include "platform/text_screen.h"

struct heap_census {
  int regions;              // saved_region records with their cells
  int mouse_records;        // the one mouse_state of the run
  int strays;               // any other block still held
  bool screen_saved;        // one region is the whole screen
  int overflow_or_unknown;  // blocks past the list, or frees of blocks never handed out
};

// Sorts the live blocks into what the editor may hold between two input
// checks: the mouse record and the saved regions. `mouse_record` is the
// record the program made, or null.
heap_census take_census(const void *mouse_record);

// Blocks held now, of any kind.
int live_blocks();

#endif
