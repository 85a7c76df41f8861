#include "host/huem/load_output.h"

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>

#include "host/schemes/common/scheme_colours.h"
#include "pc/terminal/caps/terminal_caps.h"
#include "pc/terminal/console/linux_console.h"
#include "pc/terminal/palette/palette_sequences.h"
#include "pc/terminal/palette/tmux_pane.h"
#include "pc/terminal/session/user_messages.h"

namespace term {

namespace {

// In ANSI order. The command-line mode reads no palette registers; those
// of a VGA just set to text mode pick the entries, as the machine holds
// them. A file's colours that came at 8 bits go out as they came.
std::array<rgb8, 16> loaded_colours(const emu::machine &pc) {
  uint8_t level[16][3];
  pc.terminal_colours(level);
  std::array<rgb8, 16> ansi;
  for (int n = 0; n < 16; ++n) ansi[n] = {level[n][0], level[n][1], level[n][2]};
  return ansi;
}

}  // namespace

std::string palette_output(const emu::machine &pc, bool linux_console) {
  std::array<rgb8, 16> colours = loaded_colours(pc);
  std::string out;
  for (int ansi = 0; ansi < 16; ++ansi)
    out += linux_console ? linux_colour_set(ansi, colours[ansi]) : colour_set(ansi, colours[ansi]);
  // A scheme's default foreground, background and cursor, with OSC 10, 11
  // and 12: the console has no such colours.
  if (linux_console) return out;
  formats::palette16 kept = emu::kept_defaults();
  const std::optional<formats::rgb> *defaults[3] = {&kept.foreground, &kept.background,
                                                    &kept.cursor};
  for (int k = 0; k < 3; ++k)
    if (*defaults[k]) {
      char text[32];
      const formats::rgb &c = **defaults[k];
      snprintf(text, sizeof text, "\x1b]%d;rgb:%02x/%02x/%02x\x1b\\", 10 + k, c.r, c.g, c.b);
      out += text;
    }
  return out;
}

bool write_loaded_palette() {
  // Only what the sequences depend on: the locale and terminfo, which the
  // editor asks for too, would double what a LOAD costs.
  bool console = on_linux_console(STDOUT_FILENO);
  const char *tmux = getenv("TMUX");
  // The sequences change what this console shows; the kernel's map is
  // what the next huem reads, and every console of the machine takes it.
  if (console) set_console_palette(STDOUT_FILENO, loaded_colours(emu::the_pc()).data());
  std::string out = palette_output(emu::the_pc(), console);
  // tmux keeps the plain sequences for the pane; the terminal outside gets
  // them only through tmux's passthrough, where that is on. Output that
  // goes to a file is left as it is.
  bool pane = tmux && *tmux && isatty(STDOUT_FILENO);
  bool passthrough = pane && tmux_passes_through();
  // The wrapped copy goes first: what tmux is to pass on while it redraws
  // the pane for a palette change is lost.
  if (passthrough) out = tmux_passthrough(out) + out;
  bool written = fwrite(out.data(), 1, out.size(), stdout) == out.size() && fflush(stdout) == 0;
  if (written && pane && !passthrough) tell_lines(stderr, tmux_pane_only_message);
  // Only on the console itself: what is recorded holds the sequences alone.
  if (written && console) repaint_console(STDOUT_FILENO);
  return written;
}

}  // namespace term
