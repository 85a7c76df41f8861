#include "pc/terminal/caps/terminal_caps.h"

#include <langinfo.h>
#include <locale.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/ioctl.h>

#include <linux/kd.h>

#include <string>

#include "pc/terminal/caps/terminfo_entry.h"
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

bool is_console_device(int fd) {
  char kb_type = 0;
  return ioctl(fd, KDGKBTYPE, &kb_type) == 0;
}

bool term_names_linux(const char *term) {
  return term && strcmp(term, "linux") == 0;
}

bool colorterm_says_direct(const char *colorterm) {
  return colorterm &&
         (strcasecmp(colorterm, "truecolor") == 0 || strcasecmp(colorterm, "24bit") == 0);
}

}  // namespace

terminal_facts learn_terminal(int fd) {
  terminal_facts f;
  const char *term = getenv("TERM");
  f.console_device = is_console_device(fd);
  f.term_names_linux = term_names_linux(term);
  const char *tmux = getenv("TMUX");
  f.in_tmux = tmux && *tmux;
  f.utf8 = locale_is_utf8();
  f.colorterm_direct = colorterm_says_direct(getenv("COLORTERM"));
  // The entry is read only where COLORTERM has not said it already.
  f.terminfo_direct = !f.colorterm_direct && terminfo::read_entry(term).direct_colour;
  f.tmux_passthrough = f.in_tmux && tmux_passes_through();
  return f;
}

terminal_profile decide_profile(const terminal_facts &f) {
  terminal_profile p;
  p.linux_console = f.console_device || f.term_names_linux;
  p.in_tmux = f.in_tmux;
  p.utf8 = f.utf8;
  p.direct_colour_named = f.colorterm_direct || f.terminfo_direct;
  p.tmux_passthrough = f.tmux_passthrough;
  p.chosen_colour = colour_choice::told;
  return p;
}

terminal_profile detect_terminal(int fd) {
  return decide_profile(learn_terminal(fd));
}

bool on_linux_console(int fd) {
  return is_console_device(fd) || term_names_linux(getenv("TERM"));
}

bool direct_colour_named(const char *colorterm, const char *term_name) {
  return colorterm_says_direct(colorterm) || terminfo::read_entry(term_name).direct_colour;
}

drawing_caps caps_from_terminfo(const char *name) {
  drawing_caps caps;
  if (!name || !*name) return caps;
  terminfo::entry e = terminfo::read_entry(name);
  caps.erase_with_background = e.bce;
  caps.erase_characters = e.ech == "\x1b[%p1%dX";
  caps.repeat = caps.repeat_multibyte = e.rep == "%p1%c\x1b[%p2%{1}%-%db";
  caps.cursor_style = e.ss == "\x1b[%p1%d q";
  return caps;
}

drawing_caps detect_drawing_caps(const terminal_profile &profile, const char *term) {
  drawing_caps caps;
  if (profile.in_tmux) {
    // tmux's own entries say none of these, but it erases with the
    // background and repeats single-byte characters (not others).
    caps.erase_with_background = caps.erase_characters = caps.repeat = true;
    // It keeps a style for each pane and passes it on to the terminal.
    caps.cursor_style = true;
    return caps;
  }
  if (profile.linux_console) {
    // The console erases with the current colours and knows ECH, but has
    // no REP, whatever TERM was set to.
    caps.erase_with_background = caps.erase_characters = true;
    return caps;
  }
  return caps_from_terminfo(term);
}

bool draws_direct_colour(const terminal_profile &profile, bool answered_direct) {
  if (profile.chosen_colour != colour_choice::told)
    return profile.chosen_colour == colour_choice::direct;
  return profile.direct_colour_named || answered_direct;
}

}  // namespace term
