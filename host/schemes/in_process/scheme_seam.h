// Other programs' palette files on the emulated PC (and so on the terminal
// machine): the seam's scheme questions answered with formats/.
#ifndef HUEM_PC_EMULATED_SCHEME_SEAM_H
#define HUEM_PC_EMULATED_SCHEME_SEAM_H

#include <string>

#include "host/schemes/common/scheme_colours.h"

namespace emu {

// What the last successful import took ("kitty; left out: foreground"),
// or "" when the last load was a HUEM file.
const std::string &last_import();

// The name the last successful import's file gave its scheme, or "".
const std::string &last_import_name();

// Why the last file tried was no scheme of any format ("not a palette
// file ...; the nearest, ghostty, cannot read it: ..."), or "".
const std::string &why_no_scheme();

}  // namespace emu

#endif
