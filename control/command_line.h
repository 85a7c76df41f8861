#ifndef HUEM_CONTROL_COMMAND_LINE_H
#define HUEM_CONTROL_COMMAND_LINE_H

#include <stdint.h>

// `huem LOAD filespec`: sets the palette from a file without the editor.
// Returns the exit status: 0 loaded, 1 a usage error or a failed load.
uint16_t run_command_line(int argc, char **argv);
// The keyword as the command line reads it: "LOAD" with only A-Z and a-z
// folded, whatever the C library's locale would say.
bool is_load_keyword(const char *word);

// Why `name` could not be loaded (a result of load_palette_file other than
// load_ok), one line on the error stream: "error:can't open file NAME",
// "error:NAME: read as kitty: line 4: ...". The one wording of a failed
// load, for every program that loads a palette file.
void tell_load_error(uint16_t result, const char *name);

#endif
