#include "pc/terminal/palette/palette_sync.h"

#include "platform/colour_levels.h"

namespace term {

void palette_sync::set_original(int attr, rgb8 c) {
  if (attr < 0 || attr > 15) return;
  original_[attr] = c;
  original_known_[attr] = true;
  computed_for_ = nullptr;
  settled_ = false;
}

void palette_sync::colours_of(const emu::machine &pc, rgb8 out[16]) {
  if (computed_for_ == &pc && computed_generation_ == pc.colour_generation()) {
    for (int a = 0; a < 16; ++a) out[a] = computed_[a];
    return;
  }
  bool same_machine = computed_for_ == &pc;
  for (int a = 0; a < 16; ++a) {
    int entry = pc.palette_registers()[a];
    // A drag changes one entry: the others' colours stand.
    if (same_machine && entry == computed_entry_[a] &&
        pc.entry_generation(entry) == computed_entry_generation_[a]) {
      out[a] = computed_[a];
      continue;
    }
    computed_entry_[a] = entry;
    computed_entry_generation_[a] = pc.entry_generation(entry);
    // What the machine keeps exactly (a file's colours, the terminal's own)
    // comes first; the terminal's colours of before are what Rst brings back.
    const uint8_t original[3] = {original_[a].r, original_[a].g, original_[a].b};
    uint8_t level[3];
    pc.attribute_colour(a, level, nullptr, original_known_[a] ? original : nullptr);
    out[a] = {level[0], level[1], level[2]};
    computed_[a] = out[a];
  }
  computed_for_ = &pc;
  computed_generation_ = pc.colour_generation();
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
  settled_ = false;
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
    changed |= (uint16_t)(1u << a);
    held_[a] = now[a];
    held_known_[a] = true;
    int ansi = vga_to_ansi(a);
    if (route_ == palette_route::osc) out += colour_set(ansi, now[a]);
    if (route_ == palette_route::linux_console) out += linux_colour_set(ansi, now[a]);
    if (passthrough_) passed += tmux_passthrough(colour_set(ansi, now[a]));
  }
  out.insert(at, passed);
  settled_ = true;
  return changed;
}

}  // namespace term
