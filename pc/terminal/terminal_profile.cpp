#include "pc/terminal/terminal_profile.h"

#include <langinfo.h>
#include <locale.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/ioctl.h>

#include <linux/kd.h>

#include <string>

#include "pc/terminal/direct_colour.h"
#include "pc/terminal/tmux_pane.h"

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

// Asked without setlocale(), which would change how the whole program
// formats numbers and compares text.
bool locale_is_utf8() {
  locale_t loc = newlocale(LC_CTYPE_MASK, "", (locale_t)0);
  if (loc != (locale_t)0) {
    bool utf8 = names_utf8(nl_langinfo_l(CODESET, loc));
    freelocale(loc);
    return utf8;
  }
  // A locale that is named but not installed still says what the
  // terminal was set up for.
  const char *name = locale_name();
  const char *dot = strchr(name, '.');
  if (!dot) return false;
  std::string codeset(dot + 1, strcspn(dot + 1, "@"));
  return names_utf8(codeset.c_str());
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
  return p;
}

bool read_console_colours(int fd, unsigned char levels[48]) {
  return ioctl(fd, GIO_CMAP, levels) == 0;
}

}  // namespace term
