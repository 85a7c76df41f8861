// What a shell user expects of `huem` beyond the PC's command line:
// --help and --version, and `huem LOAD NAME [--scheme S]` with palettes
// found by name (pc/terminal/palette_search.h), so that `huem LOAD dusk`
// works from any folder.
#ifndef HUEM_PC_TERMINAL_SHELL_CONVENTIONS_H
#define HUEM_PC_TERMINAL_SHELL_CONVENTIONS_H

namespace term {

// --help, -h or --version alone: the text on standard output, and the
// status to end with; -1 for any other command line.
int run_help_option(int argc, char **argv);

// Runs the command line through the core, LOAD's palette found by name
// and its --scheme taken, and returns the exit status.
int run_shell_command_line(int argc, char **argv);

}  // namespace term

#endif
