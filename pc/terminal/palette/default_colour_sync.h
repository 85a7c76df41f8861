// Keeps the terminal's default foreground, background and cursor equal to
// the ones the machine shows: a loaded scheme's where it gave them, else
// the terminal's own of the start, which the panic reset, Rst of every
// attribute and a HUEM file loaded bring back.
#ifndef HUEM_PC_TERMINAL_PALETTE_DEFAULT_COLOUR_SYNC_H
#define HUEM_PC_TERMINAL_PALETTE_DEFAULT_COLOUR_SYNC_H

#include <string>

#include "pc/emulated/emulated_pc.h"
#include "pc/terminal/input/input_decoder.h"
#include "pc/terminal/palette/palette_probe.h"

namespace term {

class default_colour_sync {
 public:
  // From what the terminal told at the start. Only the colours it told are
  // ever set: of one it did not tell, its own could not be given back.
  // With `passthrough` each change also goes to the terminal outside tmux.
  void start(const terminal_palette &found, bool passthrough);

  // Nothing to send for the default colours `pc` shows.
  bool settled(const emu::machine &pc) const;
  // Appends the sets that give the terminal what `pc` shows; after the
  // first change of each colour, a query for it, so that a terminal that
  // keeps its own through a set is found out.
  void update(const emu::machine &pc, std::string &out);

  // Whatever ran while the editor was stopped may have set them: the next
  // update sends each told one again.
  void resend();

  // Takes a reply; true once when it shows a set was ignored: nothing is
  // set from then on.
  bool take(const input_event &e);
  // Replies to the queries are still due.
  bool awaiting() const;
  // Once, for the Message line, when a scheme gave colours that the
  // terminal is not set to ("Cursor untold: not set"); else empty.
  std::string take_untold_notice();

 private:
  bool told_[default_colour_count] = {};
  rgb8 held_[default_colour_count] = {};  // what the terminal shows now
  bool checked_[default_colour_count] = {};
  bool resend_[default_colour_count] = {};
  bool due_[default_colour_count] = {};  // a query's reply awaited
  rgb8 before_[default_colour_count] = {};
  rgb8 after_[default_colour_count] = {};
  bool passthrough_ = false;
  bool ignored_ = false;
  bool untold_wanted_[default_colour_count] = {};
  bool untold_told_ = false;
};

}  // namespace term

#endif
