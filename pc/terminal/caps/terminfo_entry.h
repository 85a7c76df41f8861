// A terminal's terminfo entry, through libtinfo. Its own file: the
// library's header declares a `struct term` at the top level, which the
// rest of the terminal machine's namespace would clash with.
#ifndef HUEM_PC_TERMINAL_TERMINFO_ENTRY_H
#define HUEM_PC_TERMINAL_TERMINFO_ENTRY_H

#include <string>

namespace terminfo {

struct entry {
  bool found = false;
  bool bce = false;            // back-colour erase
  std::string ech, rep;        // the capabilities' strings, empty where absent
  std::string ss;              // Ss, the cursor's style (an extended capability)
  bool direct_colour = false;  // 24-bit colour: RGB, or the older Tc
};

// The entry for `name`, read without touching any terminal; none for no
// name (libtinfo would take $TERM's).
entry read_entry(const char *name);

}  // namespace terminfo

#endif
