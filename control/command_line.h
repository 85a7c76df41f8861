#ifndef HUEM_CONTROL_COMMAND_LINE_H
#define HUEM_CONTROL_COMMAND_LINE_H

#include <stdint.h>

// `huem LOAD filespec`: sets the palette from a file without the editor.
// Returns the exit status: 0 loaded, 1 a usage error or a failed load.
uint16_t run_command_line(int argc, char **argv);

#endif
