/*
 * At each input check this brings the palette up to date, encodes the screen to learn its cost in
 * bytes, records the result and then lets the wrapped script act.
 */
#include "bench/frame_capture.h"

#include <string.h>

#include <string>

namespace bench {

void frame_capture::on_input_check(emu::machine &pc, emu::input_check kind) {
  // As the terminal machine does: draw what the program has done so far,
  // then hand over the input.
  sync_.colours_of(pc, image_.colours);
  if (!started_) sync_.start(image_.colours, true);
  std::string palette, cells;
  sync_.update(image_.colours, palette);
  term::capture_screen(pc, &image_);
  encoder_.encode(image_, 0, cells);

  frame now;
  memcpy(now.cells, image_.cells, sizeof now.cells);
  now.cursor_col = (int8_t)image_.cursor_col;
  now.cursor_row = (int8_t)image_.cursor_row;
  now.cursor_visible = image_.cursor_visible;
  now.phase = phase_;
  now.huem_bytes = (uint32_t)cells.size();
  now.palette_bytes = (uint32_t)palette.size();
  bool changed = !started_ || memcmp(now.cells, last_.cells, sizeof now.cells) != 0 ||
                 now.cursor_col != last_.cursor_col || now.cursor_row != last_.cursor_row ||
                 now.cursor_visible != last_.cursor_visible;
  // Bytes sent for an unchanged picture are recorded too, so the frames' counts add up to all that
  // was sent.
  if ((changed || !cells.empty() || !palette.empty()) && out_) write_frame(out_, now);
  last_ = now;
  started_ = true;
  // Passed on last, so a begin_session() made from the script marks the next frame, not this one.
  input_.on_input_check(pc, kind);
}

}  // namespace bench
