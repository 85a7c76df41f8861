#include "pc/terminal/caps/terminfo_entry.h"

#include <curses.h>
#include <term.h>

namespace terminfo {

namespace {

std::string string_of(const char *cap) {
  char *value = tigetstr(cap);
  return value && value != (char *)-1 ? std::string(value) : std::string();
}

}  // namespace

entry read_entry(const char *name) {
  entry e;
  if (!name || !*name) return e;
  int error = 0;
  // Our own copy, set aside again at once: nothing else in the program
  // reads terminfo. No descriptor: the size is not asked for here.
  TERMINAL *saved = cur_term;
  if (setupterm(name, -1, &error) != OK) {
    set_curterm(saved);
    return e;
  }
  TERMINAL *ours = cur_term;
  e.found = true;
  e.bce = tigetflag("bce") > 0;
  e.ech = string_of("ech");
  e.rep = string_of("rep");
  e.ss = string_of("Ss");
  char rgb[] = "RGB", tc[] = "Tc";
  // RGB is a flag in most entries and a number of bits in some.
  e.direct_colour = tigetflag(rgb) == 1 || tigetnum(rgb) > 0 || tigetflag(tc) == 1;
  set_curterm(saved);
  del_curterm(ours);
  return e;
}

}  // namespace terminfo
