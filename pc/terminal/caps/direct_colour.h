// Whether a terminal shows 24-bit colour as it is sent, or rounds it to a
// smaller set: asked of the environment, of terminfo, and of the terminal.
#ifndef HUEM_PC_TERMINAL_DIRECT_COLOUR_H
#define HUEM_PC_TERMINAL_DIRECT_COLOUR_H

#include <string>

#include "pc/terminal/palette/palette_sequences.h"

namespace term {

// Sets a 24-bit foreground, asks the terminal what it now draws with
// (DECRQSS for SGR), and sets the pen back.
std::string direct_colour_query();
// The colour that query sets.
constexpr rgb8 direct_colour_probe = {1, 2, 3};

// A DECRQSS reply's text between "ESC P" and the terminator ("1$r0;38:2::1:2:3m"):
// true, with the colour, when it reports a 24-bit foreground.
bool parse_sgr_report(const std::string &text, rgb8 *foreground);

}  // namespace term

#endif
