// The emulated PC in a browser page: the page's canvas shows its text page
// and palette, the page's keys and pointer reach its keyboard BIOS and
// mouse driver, and while the program has nothing to do the browser has
// its turn.
#ifndef HUEM_PC_WEB_WEB_PC_H
#define HUEM_PC_WEB_WEB_PC_H

#include <stdint.h>

#include <deque>

#include "pc/emulated/emulated_pc.h"
#include "pc/web/saved_files.h"

namespace web {

class web_pc : public emu::input_source {
 public:
  void on_input_check(emu::machine &pc, emu::input_check kind) override;

  // What the page reports, queued until the program next asks.
  void take_key(uint16_t bios_key);
  void take_pointer(int col, int row, uint16_t buttons);
  // Notches of the scroll wheel at the cell, toward the user positive.
  void take_wheel(int col, int row, int notches);

  // A file the page put where the editor reads: not one of its saves.
  void note_page_file(const char *name) { saved_.note_file(name); }

 private:
  struct pointer_state {
    int col, row;
    uint16_t buttons;
    int wheel;
  };

  void draw(emu::machine &pc);
  bool hand_over(emu::machine &pc, emu::input_check kind);
  void take_turn(emu::machine &pc);

  std::deque<uint16_t> keys_;
  std::deque<pointer_state> pointer_;
  uint16_t held_ = 0;  // the buttons the driver has been told of
  // What the page last drew, so that only a change draws.
  bool drawn_ = false;
  unsigned page_generation_ = 0;
  unsigned colour_generation_ = 0;
  bool blink_ = false;
  int cursor_[4] = {};
  unsigned empty_checks_ = 0;
  double last_turn_ = 0;
  saved_files saved_;
};

web_pc &the_web_pc();

}  // namespace web

#endif
