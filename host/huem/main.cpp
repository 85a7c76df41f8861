// HUEM on a terminal: the editor drawn in it with its palette, and
// `huem LOAD file` handing the file's palette to it.
#include <stdio.h>
#include <stdlib.h>

#include "control/banner.h"
#include "control/entry.h"
#include "host/huem/load_output.h"
#include "host/huem/shell_conventions.h"
#include "host/huem/show_command.h"
#include "host/schemes/relay/scheme_program.h"
#include "pc/terminal/session/terminal_run.h"
#include "pc/terminal/session/user_messages.h"

int main(int argc, char **argv) {
  if (int status = term::run_help_option(argc, argv); status >= 0) exit(status);
  if (term::is_show_verb(argc, argv)) exit(term::show_main(argc, argv));
  term::colour_choice chosen = term::colour_choice::told;
  if (int status = term::take_colour_option(argc, argv, &chosen); status >= 0) exit(status);
  if (argc >= 2 && term::is_scheme_verb(argv[1]))
    exit(term::hand_verb_to_scheme_program(argc, argv));
  if (argc >= 2) {
    int status = term::run_shell_command_line(argc, argv);
    // A palette that never reached the terminal is not set.
    if (status == 0 && !term::write_loaded_palette()) {
      print_banner();
      term::tell_line(stderr, "error:can't write the palette to standard output");
      status = 1;
    }
    exit(status);
  }
  if (!term::begin_terminal_session(chosen)) exit(1);
  int status = huem_main(argc, argv);
  term::end_terminal_session();
  exit(status);
}
