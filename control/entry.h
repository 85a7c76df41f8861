#ifndef HUEM_CONTROL_ENTRY_H
#define HUEM_CONTROL_ENTRY_H

// The program, as every machine's main runs it: chooses between the
// command-line mode and the editor from the argument count alone. Returns
// the exit status, which the machine's main hands to exit().
int huem_main(int argc, char **argv);

#endif
