/*
 * Gets the sixteen colours through with_tty: a Linux console is read by its own call, three bytes
 * a colour, while other terminals are sent queries and their replies decoded.
 */
#include "pc/terminal/palette/tty_palette.h"

#include <vector>

#include "pc/terminal/caps/terminal_profile.h"
#include "pc/terminal/palette/palette_probe.h"
#include "pc/terminal/session/tty_questions.h"

namespace term {

bool ask_tty_palette(rgb8 colour[16], bool known[16], terminal_palette *told) {
  terminal_palette found;
  bool asked = with_tty([&](int fd, const terminal_profile &profile) {
    if (profile.linux_console) {
      unsigned char levels[48];
      bool read = read_console_colours(fd, levels);
      for (int n = 0; n < 16; ++n) {
        found.known[n] = read;
        found.colour[n] = {levels[3 * n], levels[3 * n + 1], levels[3 * n + 2]};
      }
      return;
    }
    input_decoder decoder(profile.utf8);
    std::vector<input_event> others;
    found = ask_palette(fd, fd, decoder, palette_timing, others);
  });
  // Nothing of the caller's has been written so far, so false leaves its arrays and told as they
  // were.
  if (!asked) return false;
  for (int n = 0; n < 16; ++n) known[n] = found.known[n], colour[n] = found.colour[n];
  if (told) *told = found;
  return true;
}

}  // namespace term
