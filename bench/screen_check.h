// Plays a renderer's output on a terminal in memory (the tests' libvterm
// model) and tells whether it shows each frame: byte counts are only
// worth comparing between renderers that draw the same screens. REP is
// spelt out in front of it, as xterm documents it, where the terminal is
// said to have it, and is a fault where not.
#ifndef HUEM_BENCH_SCREEN_CHECK_H
#define HUEM_BENCH_SCREEN_CHECK_H

#include <string>

#include "bench/frame_record.h"
#include "tests/terminal/repeat_filter.h"
#include "tests/terminal/vterm_model.h"

namespace bench {

class screen_check {
 public:
  screen_check(bool repeats, bool multibyte)
      : repeats_(repeats), filter_(multibyte), terminal_(emu::columns, emu::rows) {}

  // Feeds the bytes sent for `fr`; the first cell that differs, as
  // "col,row: ...", or empty when the terminal shows the frame.
  std::string feed(const std::string &bytes, const frame &fr);
  // Bytes that belong to no frame.
  void feed(const std::string &bytes) { terminal_.feed(filter_.expand(bytes)); }
  // REP used where the terminal has none, or used wrongly; or empty.
  std::string repeat_fault() const;

 private:
  bool repeats_;
  repeat_filter filter_;
  vterm_model terminal_;
};

}  // namespace bench

#endif
