#ifndef HUEM_CONTROL_BANNER_H
#define HUEM_CONTROL_BANNER_H

// The one-line version banner on the error stream, ahead of every message
// the program writes there.
void print_banner();

#endif
