// INT 16h read keystroke and INT 21h check input status, over one queue of
// BIOS key words.
#include "pc/emulated/emulated_pc.h"

namespace emu {

void machine::push_key(uint16_t bios_key) {
  keys_.push_back(bios_key);
}

void machine::keyboard_bios(pc_regs *r) {
  if (reg_hi(r->ax) != 0x00) return;
  ask_input(input_check::key_read);
  if (keys_waiting() == 0) {
    // A real BIOS would wait for ever here; a test must end instead.
    r->ax = 0;
    ++faults_;
    return;
  }
  r->ax = keys_[key_head_++];
  if (key_head_ == keys_.size()) {
    keys_.clear();
    key_head_ = 0;
  }
}

void machine::dos(pc_regs *r) {
  if (reg_hi(r->ax) != 0x0B) return;
  // Without a mouse to poll, the program's loop is timed by its key
  // checks, each the start of a pass, so what a pass does is seen at the
  // next.
  if (!mouse_installed_) ++polls_;
  ask_input(input_check::key_status);
  r->ax = reg_make(reg_hi(r->ax), keys_waiting() ? 0xFF : 0x00);
}

}  // namespace emu
