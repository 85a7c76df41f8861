#ifndef HUEM_CONTROL_BANNER_H
#define HUEM_CONTROL_BANNER_H

#include <stdio.h>

// The one-line version banner on the error stream, ahead of every message
// the program writes there.
void print_banner();
// The same line on another stream (the version a user asked for).
void print_banner_to(FILE *stream);

#endif
