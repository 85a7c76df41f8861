// How the colours reach the terminal: the sixteen attributes' set in its
// palette and checked by reading them back, or computed into each cell
// where its palette cannot be trusted to keep them; in tmux the pane's
// palette; on the Linux console the kernel's map or ESC ] P; and beside
// them the terminal's default foreground, background and cursor. The
// machine's DAC is the truth: this keeps the terminal showing it, and
// tells the user, on the Message line, of colours that will not stay.
#ifndef HUEM_PC_TERMINAL_PALETTE_COLOUR_ROUTE_H
#define HUEM_PC_TERMINAL_PALETTE_COLOUR_ROUTE_H

#include <stdint.h>

#include <memory>
#include <string>
#include <vector>

#include "pc/emulated/emulated_pc.h"
#include "pc/terminal/caps/terminal_profile.h"
#include "pc/terminal/input/input_decoder.h"
#include "pc/terminal/output/colour_form.h"
#include "pc/terminal/palette/default_colour_sync.h"
#include "pc/terminal/palette/palette_probe.h"
#include "pc/terminal/palette/palette_readback.h"
#include "pc/terminal/palette/palette_sync.h"

namespace term {

class colour_route {
 public:
  colour_route(int in_fd, int out_fd, const terminal_profile &profile)
      : in_fd_(in_fd), out_fd_(out_fd), profile_(profile) {}

  // Asks the terminal its colours, puts those it told into the DAC
  // entries the attributes show (the editor takes its original palette
  // from there) and settles the route. What is typed meanwhile goes to
  // `early`.
  void start(emu::machine &pc, input_decoder &decoder, std::vector<input_event> &early);
  // On the Linux console: the palette the kernel keeps for us (`kept`,
  // its colours in `colour`), or else ESC ] P, whose colours nobody can
  // read back.
  void start_console(emu::machine &pc, bool kept, const rgb8 colour[16]);

  // How the cells are to be drawn: with the palette's entries, or in
  // colours computed from the DAC.
  colour_mode mode() const { return mode_; }

  // Nothing to send: the terminal shows the colours the machine holds.
  bool settled(const emu::machine &pc) const;
  // Appends what brings the terminal's colours to the machine's, and puts
  // these, in attribute order, into `shown`; the attributes whose colour
  // changed, a bit each.
  uint16_t update(emu::machine &pc, rgb8 shown[16], std::string &out);

  // A reply from the terminal: the read-backs' answers.
  void take(const input_event &e);
  // Replies to the read-backs are still due.
  bool awaiting() const;
  // Back from a stop: whatever ran meanwhile had the terminal, and may
  // have set its palette; `shown` is what it showed before.
  void after_stop(const rgb8 shown[16]);
  // Before the terminal is given back: a tmux pane gets back its own
  // colours where the editor only showed its defaults.
  std::string give_back() const;

 private:
  void start_colours(emu::machine &pc, palette_route route, colour_mode mode, bool passthrough,
                     bool send_unknown, const bool known[16], const rgb8 colour[16]);
  void start_defaults(const terminal_palette &found, bool passthrough);
  // Fills the colours tmux did not tell from the terminal outside it.
  void take_outside_colours(terminal_palette &found, input_decoder &decoder,
                            std::vector<input_event> &early);
  void after_change(emu::machine &pc, uint16_t changed, const bool had[16], const rgb8 before[16],
                    const rgb8 now[16], std::string &out);
  void stop_setting_colours(emu::machine &pc);
  void update_defaults(emu::machine &pc, std::string &out);

  int in_fd_, out_fd_;
  const terminal_profile &profile_;
  bool console_ = false;
  colour_mode mode_ = colour_mode::indexed;
  std::unique_ptr<palette_sync> sync_;
  palette_readback readback_{false};
  bool colours_ignored_ = false;  // the read-back found the sets ignored
  default_colour_sync defaults_;
  bool defaults_ignored_ = false;  // a set of them was found ignored, yet untold
  // How cells are drawn where the palette cannot be set.
  colour_mode computed_mode_ = colour_mode::direct;
  bool pane_only_ = false;  // in tmux, the pane keeps the colours, the terminal not
  bool pane_only_told_ = false;
  bool reset_at_end_[16] = {};  // attributes the pane was given, unasked, at the start
  rgb8 start_colour_[16] = {};
  unsigned sent_colours_ = 0;       // the machine's colour generation last sent
  unsigned sent_palette_sets_ = 0;  // the machine's whole-palette sets last sent
};

}  // namespace term

#endif
