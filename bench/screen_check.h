// Plays a renderer's output on a terminal in memory (the tests' libvterm
// model) and tells whether it shows each frame: byte counts are only
// worth comparing between renderers that draw the same screens.
#ifndef HUEM_BENCH_SCREEN_CHECK_H
#define HUEM_BENCH_SCREEN_CHECK_H

#include <string>

#include "bench/frame_record.h"
#include "tests/terminal/vterm_model.h"

namespace bench {

class screen_check {
 public:
  screen_check() : terminal_(emu::columns, emu::rows) {}

  // Feeds the bytes sent for `fr`; the first cell that differs, as
  // "col,row: ...", or empty when the terminal shows the frame.
  std::string feed(const std::string &bytes, const frame &fr);
  // Bytes that belong to no frame.
  void feed(const std::string &bytes) { terminal_.feed(bytes); }

 private:
  vterm_model terminal_;
};

}  // namespace bench

#endif
