// The colour codes the Linux console draws as meant. Its codes 90-97 turn
// bold on as well, which 30-37 then leave on, and 100-107 are dark
// backgrounds; bold and blink are its intensity bits, so they are set or
// cleared with every colour.
#ifndef HUEM_PC_TERMINAL_CONSOLE_SGR_H
#define HUEM_PC_TERMINAL_CONSOLE_SGR_H

#include <string>

namespace term {

// The SGR parameters for VGA colour `colour` as foreground or background.
std::string console_colour_code(int colour, bool background);

}  // namespace term

#endif
