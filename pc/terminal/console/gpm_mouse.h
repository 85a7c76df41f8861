// The mouse on the Linux console, which reports none itself: through the
// gpm daemon, when it runs, taking every event for ourselves so that
// clicks and drags reach the editor instead of making selections.
#ifndef HUEM_PC_TERMINAL_GPM_MOUSE_H
#define HUEM_PC_TERMINAL_GPM_MOUSE_H

#include <stdint.h>

#include <vector>

#include "pc/terminal/input/input_decoder.h"

namespace term {

class gpm_mouse {
 public:
  gpm_mouse() = default;
  gpm_mouse(const gpm_mouse &) = delete;
  gpm_mouse &operator=(const gpm_mouse &) = delete;
  ~gpm_mouse();

  // For the virtual console `tty_fd` is on; false when it is none, or
  // gpm does not run or does not take us.
  bool open(int tty_fd);
  // Where its events come; -1 when not open.
  int fd() const { return fd_; }
  // Takes the events that have come, as the terminal's decoder gives
  // them: 0-based cells, a press or release for each button.
  void read(std::vector<input_event> &out);
  // Puts gpm's pointer back where the mouse last was: the console takes
  // it off the screen with every write, and gpm draws it again only when
  // the mouse moves.
  void draw_pointer();

 private:
  int fd_ = -1;
  uint16_t held_ = 0;
  int pointer_x_ = 0, pointer_y_ = 0;  // gpm's, from 1; 0 before the first event
};

// One gpm event as the decoder's events; `held` is kept across calls.
// `type` and `buttons` are gpm's, `wheel` its notches (up positive).
void translate_gpm_event(int type, int gpm_buttons, int x, int y, int wheel, uint16_t &held,
                         std::vector<input_event> &out);

}  // namespace term

#endif
