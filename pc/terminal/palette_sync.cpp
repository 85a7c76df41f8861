/*
 * Turns the machine's 6-bit DAC levels into 8-bit colours and sends the terminal those that differ
 * from what it is believed to hold. The originals and start() come first, then colours_of() feeds
 * update(), which moves the held colours on.
 */
#include "pc/terminal/palette_sync.h"

#include "pc/terminal/colour_conventions.h"

namespace term {

namespace {

uint8_t level_for(uint8_t six, bool original_known, uint8_t original) {
  // Each channel is judged alone: an edit to red leaves green and blue at their exact original
  // levels.
  if (original_known && level_8_to_6(original) == six) return original;
  return level_6_to_8(six);
}

}  // namespace

void palette_sync::set_original(int attr, rgb8 c) {
  if (attr < 0 || attr > 15) return;
  original_[attr] = c;
  original_known_[attr] = true;
}

void palette_sync::colours_of(const emu::machine &pc, rgb8 out[16]) const {
  for (int a = 0; a < 16; ++a) {
    // A DAC entry is three bytes, so an attribute whose register is 20 reads bytes 60 to 62.
    const uint8_t *rgb = pc.dac() + 3 * pc.palette_registers()[a];
    bool known = original_known_[a];
    out[a] = {level_for(rgb[0], known, original_[a].r), level_for(rgb[1], known, original_[a].g),
              level_for(rgb[2], known, original_[a].b)};
  }
}

void palette_sync::start(const rgb8 now[16], bool terminal_holds_them) {
  bool holds[16];
  for (bool &h : holds) h = terminal_holds_them;
  start(now, holds);
}

void palette_sync::start(const rgb8 now[16], const bool holds[16]) {
  for (int a = 0; a < 16; ++a) {
    held_[a] = now[a];
    held_known_[a] = holds[a];
  }
}

bool palette_sync::held(int attr, rgb8 *c) const {
  if (attr < 0 || attr > 15 || !held_known_[attr]) return false;
  *c = held_[attr];
  return true;
}

uint16_t palette_sync::update(const rgb8 now[16], std::string &out) {
  uint16_t changed = 0;
  // tmux redraws the pane for a change of its palette, and what it is to
  // pass on while that redraw waits is lost: the wrapped copies go first.
  std::string passed;
  size_t at = out.size();
  for (int a = 0; a < 16; ++a) {
    if (held_known_[a] && held_[a] == now[a]) continue;
    // The mask counts in attributes, the sequences in ANSI order: changes to attributes 0 and 3
    // return 0x0009.
    changed |= (uint16_t)(1u << a);
    // Recorded even where the route is none and nothing is sent, so the same colour is not
    // reported twice.
    held_[a] = now[a];
    held_known_[a] = true;
    int ansi = vga_to_ansi(a);
    if (route_ == palette_route::osc) out += colour_set(ansi, now[a]);
    if (route_ == palette_route::linux_console) out += linux_colour_set(ansi, now[a]);
    if (passthrough_) passed += tmux_passthrough(colour_set(ansi, now[a]));
  }
  out.insert(at, passed);
  return changed;
}

}  // namespace term
