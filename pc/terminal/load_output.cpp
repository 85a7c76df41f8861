#include "pc/terminal/load_output.h"

#include <stdio.h>
#include <unistd.h>

#include "pc/terminal/colour_conventions.h"
#include "pc/terminal/palette_sequences.h"
#include "pc/terminal/terminal_profile.h"
#include "pc/terminal/tmux_pane.h"

namespace term {

std::string palette_output(const emu::machine &pc, bool linux_console) {
  std::string out;
  for (int attr = 0; attr < 16; ++attr) {
    // The command-line mode reads no palette registers; those of a VGA
    // just set to text mode pick the entries, as the machine holds them.
    // A file's colours that came at 8 bits go out as they came.
    uint8_t level[3];
    pc.colour_8bit(pc.palette_registers()[attr], level);
    rgb8 c = {level[0], level[1], level[2]};
    int ansi = vga_to_ansi(attr);
    out += linux_console ? linux_colour_set(ansi, c) : colour_set(ansi, c);
  }
  return out;
}

bool write_loaded_palette() {
  terminal_profile profile = detect_terminal(STDOUT_FILENO);
  std::string out = palette_output(emu::the_pc(), profile.linux_console);
  // tmux keeps the plain sequences for the pane; the terminal outside gets
  // them only through tmux's passthrough, where that is on. Output that
  // goes to a file is left as it is.
  bool pane = profile.in_tmux && isatty(STDOUT_FILENO);
  // The wrapped copy goes first: what tmux is to pass on while it redraws
  // the pane for a palette change is lost.
  if (pane && profile.tmux_passthrough) out = tmux_passthrough(out) + out;
  bool written = fwrite(out.data(), 1, out.size(), stdout) == out.size() && fflush(stdout) == 0;
  if (written && pane && !profile.tmux_passthrough) fputs(tmux_pane_only_message, stderr);
  return written;
}

}  // namespace term
