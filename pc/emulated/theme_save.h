// A Save to "kitty:", a terminal's name and a colon: the palette written
// as the theme file that terminal reads, where `huem install` writes it.
// Writing it is the scheme helper's (it knows the terminals); the file
// seam here only keeps such a name from being taken for a file in the
// current folder, and tells the save it was done.
#ifndef HUEM_PC_EMULATED_THEME_SAVE_H
#define HUEM_PC_EMULATED_THEME_SAVE_H

namespace emu {

// The form only: letters, digits and '-', then a colon and nothing else.
// Whether a terminal has that name is the helper's to say.
bool names_terminal(const char *name);

// The theme for `name` is written: the save under that name that follows
// is done already.
void theme_written(const char *name);
// True, once, where the theme for `name` was written.
bool take_theme_written(const char *name);

}  // namespace emu

#endif
