// Keeps the terminal's sixteen colours equal to the colours the emulated
// VGA gives the sixteen attributes, sending only what changed.
#ifndef HUEM_PC_TERMINAL_PALETTE_SYNC_H
#define HUEM_PC_TERMINAL_PALETTE_SYNC_H

#include <stdint.h>

#include <string>

#include "pc/emulated/emulated_pc.h"
#include "pc/terminal/palette/palette_sequences.h"

namespace term {

enum class palette_route {
  none,           // the terminal's palette is not ours to set
  osc,            // OSC 4
  linux_console,  // ESC ] P
};

class palette_sync {
 public:
  // With `passthrough` every change also goes to the terminal outside
  // tmux, as an OSC 4 wrapped for tmux to pass on.
  palette_sync(palette_route route, bool passthrough) : route_(route), passthrough_(passthrough) {}

  // From now on the palette goes this way (none: it is not set any more).
  void set_route(palette_route route) {
    route_ = route;
    settled_ = false;
  }

  // The 8-bit colour the terminal had for attribute `attr` before we
  // began. A level the editor has not changed is sent back exactly as it
  // was, not as the nearest 6-bit level makes it.
  void set_original(int attr, rgb8 c);

  // What each attribute shows: DAC entry pal_regs[a], in 8 bits.
  void colours_of(const emu::machine &pc, rgb8 out[16]);

  // The terminal holds `now` already (true), or holds nothing known yet,
  // so the first update sends all sixteen (false).
  void start(const rgb8 now[16], bool terminal_holds_them);
  // The same, colour by colour: `holds[a]` says the terminal has now[a].
  void start(const rgb8 now[16], const bool holds[16]);

  // The colour last sent for attribute `attr`; false when none is known.
  bool held(int attr, rgb8 *c) const;

  // Appends the sequences for the colours that differ from what was last
  // sent; returns the mask of attributes whose colour changed.
  uint16_t update(const rgb8 now[16], std::string &out);
  // Nothing has changed in here since the last update: for the colours
  // it was given, another update would send nothing.
  bool settled() const { return settled_; }

 private:
  palette_route route_;
  bool passthrough_;
  bool original_known_[16] = {};
  rgb8 original_[16] = {};
  bool held_known_[16] = {};
  rgb8 held_[16] = {};
  bool settled_ = false;
  // The last answer of colours_of: it is asked at every input check, and
  // the colours seldom change between two.
  const emu::machine *computed_for_ = nullptr;
  unsigned computed_generation_ = 0;
  rgb8 computed_[16] = {};
  // For each attribute, the DAC entry and its generation computed_ holds.
  int computed_entry_[16] = {};
  unsigned computed_entry_generation_[16] = {};
};

}  // namespace term

#endif
