// What a shell user expects of `huem` beyond the PC's command line:
// --help and --version, and palettes found by name in the folders they
// live in, so that `huem LOAD dusk` works from any folder.
#ifndef HUEM_PC_TERMINAL_SHELL_CONVENTIONS_H
#define HUEM_PC_TERMINAL_SHELL_CONVENTIONS_H

#include <string>
#include <vector>

namespace term {

// The folders `huem LOAD NAME` looks in after the working folder: the
// user's ($XDG_CONFIG_HOME/huem, else ~/.config/huem), then the installed
// palettes (<prefix>/share/huem/palettes, the prefix being where this
// program lies, else where it was built to go).
std::vector<std::string> palette_folders();

// --help, -h or --version alone: the text on standard output, and the
// status to end with; -1 for any other command line.
int run_help_option(int argc, char **argv);

// Runs the command line through the core, with palettes found by name,
// and returns the exit status.
int run_shell_command_line(int argc, char **argv);

}  // namespace term

#endif
