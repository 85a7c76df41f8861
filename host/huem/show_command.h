// `huem show [FILE]`: the sixteen colours of a palette file, or of the
// terminal itself, one a line, with how well each reads on black and grey.
#ifndef HUEM_PC_TERMINAL_SHOW_COMMAND_H
#define HUEM_PC_TERMINAL_SHOW_COMMAND_H

#include <string>

#include "pc/terminal/palette/palette_sequences.h"

namespace term {

// Whether the command line asks for it: the verb, in any letter case.
bool is_show_verb(int argc, char **argv);
// The whole command: the exit status, 0 when every line could be shown.
int show_main(int argc, char **argv);

// The listing of sixteen colours in ANSI order; `known` false for a colour
// the terminal did not tell. `indexed_swatches`: the swatch asks for the
// terminal's own colour n; otherwise for the colour's levels. No swatches
// when `swatches` is false. With a default `background`, each colour's
// contrast against it too.
std::string palette_listing(const rgb8 colour[16], const bool known[16], bool swatches,
                            bool indexed_swatches, const rgb8 *background = nullptr);

}  // namespace term

#endif
