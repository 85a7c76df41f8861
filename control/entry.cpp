/*
 * Routes even a lone argument to the usage check, not the editor.
 */
#include "control/entry.h"

#include "control/command_line.h"
#include "control/run_editor.h"

int huem_main(int argc, char **argv) {
  if (argc >= 2) return run_command_line(argc, argv);
  return run_editor();
}
