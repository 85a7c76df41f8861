// The frames of a replayed session as the benchmark's programs hand them
// to each other: what the screen showed at each pass that changed it,
// and how many bytes HUEM's renderer sent for it.
#ifndef HUEM_BENCH_FRAME_RECORD_H
#define HUEM_BENCH_FRAME_RECORD_H

#include <stdint.h>
#include <stdio.h>

#include <vector>

#include "pc/emulated/emulated_pc.h"

namespace bench {

enum class phase : uint8_t {
  start_up,  // from a cleared terminal to the editor's first screen
  session,   // what the scripted input did after that
};

struct frame {
  uint8_t cells[emu::page_bytes];  // character, attribute, as in video memory
  int8_t cursor_col, cursor_row;
  uint8_t cursor_visible;
  bench::phase phase;
  uint32_t huem_bytes;     // the frame encoder's output for this frame
  uint32_t palette_bytes;  // the colour sets sent with it
};

bool write_frame(FILE *f, const frame &fr);
std::vector<frame> read_frames(FILE *f);

}  // namespace bench

#endif
