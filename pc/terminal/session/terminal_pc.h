// The emulated PC's screen, palette, keyboard and mouse on a real
// terminal. It is the machine's input source: whenever the program asks
// for input it first draws what changed, then hands over what the user
// did, and waits for it when the program has been idle.
#ifndef HUEM_PC_TERMINAL_TERMINAL_PC_H
#define HUEM_PC_TERMINAL_TERMINAL_PC_H

#include <deque>
#include <memory>
#include <vector>

#include "pc/emulated/emulated_pc.h"
#include "pc/terminal/caps/drawing_caps.h"
#include "pc/terminal/caps/mode_report.h"
#include "pc/terminal/caps/terminal_profile.h"
#include "pc/terminal/console/gpm_mouse.h"
#include "pc/terminal/console/linux_console.h"
#include "pc/terminal/input/input_decoder.h"
#include "pc/terminal/input/mouse_tracker.h"
#include "pc/terminal/output/frame_encoder.h"
#include "pc/terminal/output/glyphs.h"
#include "pc/terminal/palette/colour_route.h"

namespace term {

class terminal_pc : public emu::input_source {
 public:
  terminal_pc(int in_fd, int out_fd, const terminal_profile &profile);

  // Reads the terminal's palette into the DAC entries the attributes show
  // and settles how colours reach the terminal. Before the program starts:
  // the editor takes its original palette from the DAC.
  void start(emu::machine &pc);

  void on_input_check(emu::machine &pc, emu::input_check kind) override;

  // Before the terminal is given back: a tmux pane gets back its own
  // colours where the editor only showed its defaults.
  void finish();

 private:
  void start_console(emu::machine &pc);
  bool take_mouse_or_input(int timeout_ms, std::vector<input_event> &events);
  void check_continued();
  void check_size();
  bool draw(emu::machine &pc);  // whether it sent anything
  bool take_input(int timeout_ms);
  void apply(const input_event &e);
  [[noreturn]] void end_from_too_small();
  void hand_over_keys(emu::machine &pc);
  void hand_over_mouse(emu::machine &pc);

  int in_fd_, out_fd_;
  terminal_profile profile_;
  drawing_caps caps_;
  glyph_table glyphs_;
  input_decoder decoder_;
  colour_route colours_{in_fd_, out_fd_, profile_};
  std::unique_ptr<frame_encoder> encoder_;
  mouse_tracker mouse_;
  uint16_t buttons_down_ = 0;  // as the terminal last reported them
  mode_states modes_;
  bool cursor_style_changed_ = false;
  std::string give_back_bytes() const;
  std::unique_ptr<linux_console> console_;  // on the Linux console only
  gpm_mouse gpm_;
  // A real driver moves the mouse as the motion comes, but no program
  // sees a press and its release in one read. Here a whole click can come
  // in one read, so a button change waits until the program has polled
  // the one before; the events behind it wait with it. So it is with a
  // change and the motion next to it (a quick grab, or the last step of a
  // drag and its release), or the press is taken where the pointer went
  // and the release where the drag had not yet been.
  std::deque<input_event> mouse_events_;
  bool change_unseen_ = false;
  bool motion_unseen_ = false;
  // Keys beyond what the BIOS buffer holds: a paste arrives faster than
  // the program reads, and none of it may be lost.
  std::deque<uint16_t> keys_;
  screen_image image_;
  // The page's generation the encoder last drew: a check that finds it,
  // the cursor and the colours unchanged has nothing to draw.
  unsigned drawn_page_ = 0;
  std::vector<input_event> early_;  // typed while the palette was being read
  bool size_known_ = false;
  bool too_small_ = false;
  viewport view_;
  int empty_checks_ = 0;
  size_t keys_left_ = 0;        // keys in the BIOS buffer as the last check left it
  bool drew_unpolled_ = false;  // the last check sent a frame and read nothing
};

}  // namespace term

#endif
