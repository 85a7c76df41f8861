// What a shell user expects of `huem` beyond the PC's command line:
// --help and --version, and `huem LOAD NAME [--scheme S]` with palettes
// found by name (pc/terminal/palette/palette_search.h), so that `huem LOAD dusk`
// works from any folder.
#ifndef HUEM_PC_TERMINAL_SHELL_CONVENTIONS_H
#define HUEM_PC_TERMINAL_SHELL_CONVENTIONS_H

#include "pc/terminal/caps/terminal_profile.h"

namespace term {

// --help, -h or --version alone: the text on standard output, and the
// status to end with; -1 for any other command line.
int run_help_option(int argc, char **argv);

// `--colour direct` or `--colour 256` (or `--colour=...`) alone: how the
// editor draws colours the terminal's palette does not hold, for a
// terminal that shows 24-bit colour without saying so, or says so without
// showing it. The option is taken out of the command line, and -1 is
// returned; a word it does not know gets a message and the status to end
// with. Any other command line is left as it is.
int take_colour_option(int &argc, char **argv, colour_choice *chosen);

// Runs the command line through the core, LOAD's palette found by name
// and its --scheme taken, and returns the exit status.
int run_shell_command_line(int argc, char **argv);

}  // namespace term

#endif
