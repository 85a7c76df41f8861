#include "pc/terminal/caps/terminfo_colour.h"

#include <curses.h>
#include <term.h>

namespace terminfo {

bool says_direct_colour(const char *term_name) {
  if (!term_name || !*term_name) return false;
  int error = 0;
  // Without a file descriptor terminfo only reads the entry; it neither
  // asks the terminal for its size nor prints a word.
  TERMINAL *previous = cur_term;
  if (setupterm(term_name, -1, &error) != OK) return false;
  char rgb[] = "RGB", tc[] = "Tc";
  // RGB is a flag in most entries and a number of bits in some.
  bool direct = tigetflag(rgb) == 1 || tigetnum(rgb) > 0 || tigetflag(tc) == 1;
  del_curterm(set_curterm(previous));
  return direct;
}

}  // namespace terminfo
