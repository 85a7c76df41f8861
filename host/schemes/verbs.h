// The verbs of the huem command beside LOAD (`huem export ...`), parsed
// with CLI11 in huem-schemes, which huem hands them to. LOAD keeps its own
// rules in the core's command-line mode.
#ifndef HUEM_PC_TERMINAL_VERBS_H
#define HUEM_PC_TERMINAL_VERBS_H

#include <CLI/CLI.hpp>

namespace term {

// Adds one or more sub-commands to the app: only the one named `asked`
// when it is one of them (a command line runs one verb, and building the
// others costs every start), else all. A sub-command's callback sets
// `status` to the exit status of its run.
using verb_adder = void (*)(CLI::App &app, int &status, const char *asked);

// The scheme verbs: export, import, formats.
void add_scheme_verbs(CLI::App &app, int &status, const char *asked);

// Parses and runs a verb; returns the exit status (0, or 1 for any error,
// usage errors included; `--help` is 0).
int run_verb(int argc, char **argv);

}  // namespace term

#endif
