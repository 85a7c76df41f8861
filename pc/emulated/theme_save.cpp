/*
 * Tells names of the form "kitty:" from file names, and holds one written theme's name until the
 * next take_theme_written, which clears it whether or not it matches.
 */
#include "pc/emulated/theme_save.h"

#include <string>

namespace emu {

namespace {

std::string written;

bool name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

}  // namespace

bool names_terminal(const char *name) {
  // Without this a bare ":" would pass, since the loop below accepts zero characters.
  if (!name_char(name[0])) return false;
  const char *p = name;
  while (name_char(*p)) ++p;
  return p[0] == ':' && p[1] == 0;
}

void theme_written(const char *name) {
  written = name;
}

bool take_theme_written(const char *name) {
  // Empty means nothing is pending, so an empty name never matches.
  bool was = !written.empty() && written == name;
  written.clear();
  return was;
}

}  // namespace emu
