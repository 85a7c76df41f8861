#include "pc/terminal/caps/terminal_profile.h"

#include <langinfo.h>
#include <locale.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/ioctl.h>

#include <linux/kd.h>

#include <string>

#include "pc/terminal/caps/direct_colour.h"
#include "pc/terminal/palette/tmux_pane.h"

namespace term {

namespace {

bool names_utf8(const char *codeset) {
  return codeset && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0);
}

// The first of LC_ALL, LC_CTYPE and LANG that is set decides, as for the
// C library itself.
const char *locale_name() {
  for (const char *var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char *value = getenv(var);
    if (value && *value) return value;
  }
  return "";
}

// A locale name that says its character set ("C.UTF-8", "de_DE.utf8")
// is taken at its word: the statically linked C library cannot load most
// locales and would call every one of them ASCII. Only a name without one
// is asked of the C library, without setlocale(), which would change how
// the whole program formats numbers and compares text.
bool locale_is_utf8() {
  const char *name = locale_name();
  if (const char *dot = strchr(name, '.')) {
    std::string codeset(dot + 1, strcspn(dot + 1, "@"));
    return names_utf8(codeset.c_str());
  }
  locale_t loc = newlocale(LC_CTYPE_MASK, "", (locale_t)0);
  if (loc == (locale_t)0) return false;
  bool utf8 = names_utf8(nl_langinfo_l(CODESET, loc));
  freelocale(loc);
  return utf8;
}

}  // namespace

bool on_linux_console(int fd) {
  char kb_type = 0;
  const char *term = getenv("TERM");
  return ioctl(fd, KDGKBTYPE, &kb_type) == 0 || (term && strcmp(term, "linux") == 0);
}

terminal_profile detect_terminal(int fd) {
  terminal_profile p;
  p.linux_console = on_linux_console(fd);
  const char *tmux = getenv("TMUX");
  p.in_tmux = tmux && *tmux;
  p.utf8 = locale_is_utf8();
  p.direct_colour_named = direct_colour_named(getenv("COLORTERM"), getenv("TERM"));
  p.tmux_passthrough = p.in_tmux && tmux_passes_through();
  p.chosen_colour = colour_choice::told;
  return p;
}

bool read_console_colours(int fd, unsigned char levels[48]) {
  return ioctl(fd, GIO_CMAP, levels) == 0;
}

}  // namespace term
