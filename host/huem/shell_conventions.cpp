/*
 * Handles the command lines a shell user types before the core sees them. main calls
 * run_help_option first and take_colour_option later; both answer -1 to let the run go on, and 0
 * or more to end it with that status. A line that still has arguments and is no other verb goes to
 * run_shell_command_line, which rewrites a LOAD line for huem_main and passes anything else on
 * unchanged.
 */
#include "host/huem/shell_conventions.h"

#include <stdio.h>
#include <string.h>

#include "control/banner.h"
#include "control/command_line.h"
#include "control/entry.h"
#include "host/schemes/common/scheme_colours.h"
#include "pc/terminal/palette/palette_search.h"
#include "pc/terminal/session/user_messages.h"

namespace term {

namespace {

const char usage_text[] =
    "usage: huem [LOAD filespec]\n"
    "\n"
    "  huem              edit the sixteen text colours, live, in this terminal\n"
    "  huem --colour direct|256   the same, drawing colours the terminal cannot\n"
    "                    keep in 24-bit colour or in the nearest of the 256\n"
    "  huem LOAD NAME    set the colours of a palette file and end; NAME may\n"
    "                    be any scheme file huem import reads\n"
    "  huem show [NAME]  the sixteen colours of NAME or of this terminal,\n"
    "                    with their contrast on colours 0 and 7\n"
    "  huem export FORMAT [NAME]   NAME's colours, or this terminal's, as FORMAT\n"
    "  huem import NAME [-o OUT]   a scheme file as a HUEM palette file\n"
    "  huem formats      the scheme formats export and import know\n"
    "  huem install [NAME] [--terminal T] [--include]   NAME's colours, or this\n"
    "                    terminal's, written where this terminal (or T) reads\n"
    "                    them; --include also adds the line that turns them on\n"
    "  huem --help, -h   this text\n"
    "  huem --version    the version\n"
    "\n"
    "NAME is looked for as typed, then with .pal; a name without a / then in\n"
    "$XDG_CONFIG_HOME/huem (~/.config/huem) and in the installed palettes,\n"
    "<prefix>/share/huem/palettes. --scheme S after LOAD, show, export,\n"
    "import or install takes scheme S of a file that holds several.\n"
    "\n"
    "In the editor: Alt-H help, Alt-C contrast, Alt-L load, Alt-S save, Alt-Q quit,\n"
    "F10 or Alt-P back to the built-in colours. See huem(1).\n";

bool is_word(const char *arg, const char *word) {
  return strcmp(arg, word) == 0;
}

// `LOAD FILE [--scheme NAME]`, the option before or after the file, read
// into the file and the scheme; false for anything else, which the core's
// command line then refuses with its usage.
bool read_load_line(int argc, char **argv, std::string *file, std::string *scheme) {
  // The shortest line that counts has three words, such as `huem LOAD dusk`.
  if (argc < 3 || !is_load_keyword(argv[1])) return false;
  bool have_file = false, have_scheme = false;
  for (int k = 2; k < argc; ++k) {
    std::string arg = argv[k];
    // A --scheme with no word after it, or a second one, matches no branch and ends in false. So
    // does a word such as --schemes, which is not taken for a file name.
    if (arg == "--scheme" && k + 1 < argc && !have_scheme) {
      *scheme = argv[++k];
      have_scheme = true;
    } else if (arg.rfind("--scheme=", 0) == 0 && !have_scheme) {
      *scheme = arg.substr(9);
      have_scheme = true;
    } else if (!have_file && arg.rfind("--scheme", 0) != 0) {
      *file = arg;
      have_file = true;
    } else {
      return false;
    }
  }
  // A scheme alone is not enough: `LOAD --scheme S` leaves have_file false.
  return have_file;
}

}  // namespace

int run_help_option(int argc, char **argv) {
  if (argc == 2 && (is_word(argv[1], "--help") || is_word(argv[1], "-h"))) {
    return end_standard_output(tell_lines(stdout, usage_text), "huem");
  }
  if (argc == 2 && is_word(argv[1], "--version")) {
    print_banner_to(stdout);
    return end_standard_output(true, "huem");
  }
  return -1;
}

int take_colour_option(int &argc, char **argv, colour_choice *chosen) {
  const char *const option = "--colour";
  const size_t length = strlen(option);
  const char *word = nullptr;
  // A line with further words, such as `--colour 256 LOAD dusk`, matches none of the three forms
  // and is left alone. --colour with nothing after it becomes an empty word, so that it gets the
  // message below.
  if (argc == 3 && is_word(argv[1], option))
    word = argv[2];
  else if (argc == 2 && strncmp(argv[1], option, length) == 0 && argv[1][length] == '=')
    word = argv[1] + length + 1;
  else if (argc == 2 && is_word(argv[1], option))
    word = "";
  if (!word) return -1;
  if (is_word(word, "direct")) {
    *chosen = colour_choice::direct;
  } else if (is_word(word, "256")) {
    *chosen = colour_choice::cube;
  } else {
    tell_line(stderr, std::string("huem: --colour takes direct or 256, not \"") + word +
                          "\"; see huem --help");
    return 1;
  }
  // main tests argc afterwards, so dropping the count to 1 is what sends it on to the editor; argv
  // itself keeps its words.
  argc = 1;
  return -1;
}

int run_shell_command_line(int argc, char **argv) {
  std::string typed, scheme;
  if (!read_load_line(argc, argv, &typed, &scheme)) return huem_main(argc, argv);
  // The scheme travels as stored state, not in load_argv, so it has to be set before the core
  // runs. It is set even when empty, in place of the choice the editor starts with.
  emu::choose_scheme({scheme, false});
  // load_argv points into this string, which must stay alive until huem_main returns.
  std::string found = find_palette(typed);
  // The core's command line, as if the file had been typed where it was found.
  char *load_argv[] = {argv[0], argv[1], found.data(), nullptr};
  int status = huem_main(3, load_argv);
  // Nothing by that name anywhere: the core said it could not open it.
  std::string looked = where_looked(typed);
  // where_looked gets the name as typed, not as found; an empty answer adds nothing to the core's
  // own message.
  if (status != 0 && !looked.empty()) tell_line(stderr, looked);
  return status;
}

}  // namespace term
