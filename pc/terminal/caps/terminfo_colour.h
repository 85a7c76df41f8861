// What the terminfo entry of a terminal says of its colours. Apart from
// the rest of the machine, in a namespace of its own: <term.h> declares a
// struct named like the machine's namespace, and macros for many words.
#ifndef HUEM_PC_TERMINAL_TERMINFO_COLOUR_H
#define HUEM_PC_TERMINAL_TERMINFO_COLOUR_H

namespace terminfo {

// The entry says 24-bit colour (RGB, or the older Tc); false where there
// is no entry.
bool says_direct_colour(const char *term_name);

}  // namespace terminfo

#endif
