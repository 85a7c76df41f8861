// The verbs of the huem command beside LOAD (`huem export ...`), parsed
// with CLI11 in huem-schemes, which huem hands them to. LOAD keeps its own
// rules in the core's command-line mode.
#ifndef HUEM_PC_TERMINAL_VERBS_H
#define HUEM_PC_TERMINAL_VERBS_H

#include <CLI/CLI.hpp>
#include <string>

#include "formats/palette16.h"

namespace term {

// Adds one or more sub-commands to the app: only the one named `asked`
// when it is one of them (a command line runs one verb, and building the
// others costs every start), else all. A sub-command's callback sets
// `status` to the exit status of its run.
using verb_adder = void (*)(CLI::App &app, int &status, const char *asked);

// The scheme verbs: export, import, formats.
void add_scheme_verbs(CLI::App &app, int &status, const char *asked);
// huem install: a palette written where a terminal program reads it.
void add_install_verb(CLI::App &app, int &status, const char *asked);
// The editor's Save to "kitty:" (`name`, a terminal's name and a colon):
// the theme files `huem install --terminal kitty` writes, without FILE,
// and nothing else changed. `notice` for the Message line says which file
// was written, or why none was; `why` says it whole, for the error stream.
struct theme_saved {
  bool ok = false;
  std::string why, notice;
};
theme_saved save_theme_for(const std::string &name, const formats::palette16 &palette);

// The palette a verb works on: FILE's, found by name and read as LOAD
// does (`scheme` choosing one of several), or without FILE the
// terminal's own, asked on /dev/tty. False after saying why; `verb` is
// what naming a FILE would do ("export").
bool palette_for_verb(const std::string &file, const std::string &scheme, const char *verb,
                      formats::palette16 *out);
// What a written scheme is called: `asked` (--name), else as FILE called
// it, else after FILE; "" without FILE.
std::string scheme_name_for(const std::string &asked, const std::string &file);

// Parses and runs a verb; returns the exit status (0, or 1 for any error,
// usage errors included; `--help` is 0).
int run_verb(int argc, char **argv);

}  // namespace term

#endif
