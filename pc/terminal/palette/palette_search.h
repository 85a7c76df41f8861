// Palettes found by name: `huem LOAD dusk`, `huem show dusk`, `huem export
// kitty dusk` and `huem import dusk` all find the same file, from any
// folder, in the folders palettes live in.
#ifndef HUEM_PC_TERMINAL_PALETTE_SEARCH_H
#define HUEM_PC_TERMINAL_PALETTE_SEARCH_H

#include <string>
#include <vector>

namespace term {

// The folders a bare name is looked for in after the working folder: the
// user's ($XDG_CONFIG_HOME/huem, else ~/.config/huem), then the installed
// palettes (<prefix>/share/huem/palettes, the prefix being where this
// program lies, else where it was built to go).
std::vector<std::string> palette_folders();

// The file a palette named `name` on a command line is: `name` itself
// when it holds a / or is there (as typed or with .pal), else the first of
// the folders that holds it so; `name` when none does.
std::string find_palette(const std::string &name);

// For a name find_palette found nowhere: where it looked, as a line for
// the error stream ("huem: looked for X and X.pal in this folder, ...");
// "" for a name that is a path or is there.
std::string where_looked(const std::string &name);

}  // namespace term

#endif
