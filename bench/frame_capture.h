// Draws the emulated PC's screen as the terminal machine does, at every
// input check, and records each frame that changed something.
#ifndef HUEM_BENCH_FRAME_CAPTURE_H
#define HUEM_BENCH_FRAME_CAPTURE_H

#include <stdio.h>

#include "bench/frame_record.h"
#include "pc/emulated/script.h"
#include "pc/terminal/output/frame_encoder.h"
#include "pc/terminal/output/glyphs.h"
#include "pc/terminal/palette/palette_sync.h"

namespace bench {

class frame_capture : public emu::input_source {
 public:
  // `out` may be null: the frames are drawn and not kept.
  frame_capture(emu::script &input, FILE *out, term::drawing_caps caps)
      : input_(input), out_(out), encoder_(term::colour_mode::indexed, glyphs_, caps) {}

  void begin_session() { phase_ = phase::session; }
  void on_input_check(emu::machine &pc, emu::input_check kind) override;

 private:
  emu::script &input_;
  FILE *out_;
  term::glyph_table glyphs_{true};
  // Indexed colour with the palette set by OSC 4: what an xterm gets.
  term::frame_encoder encoder_;
  term::palette_sync sync_{term::palette_route::osc, false};
  term::screen_image image_ = {};
  bool started_ = false;
  frame last_ = {};
  phase phase_ = phase::start_up;
};

}  // namespace bench

#endif
