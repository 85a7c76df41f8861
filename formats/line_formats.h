// The formats that are lines of "key value" text, read here line by line:
// no library of the field reads them (they are each terminal's own), and
// each line is simple enough to check whole.
#ifndef HUEM_FORMATS_LINE_FORMATS_H
#define HUEM_FORMATS_LINE_FORMATS_H

#include "formats/scheme_format.h"

namespace formats {

extern const scheme_format xresources_format;
extern const scheme_format xrdb_format;
extern const scheme_format kitty_format;
extern const scheme_format ghostty_format;
extern const scheme_format gnome_terminal_format;
extern const scheme_format vtrgb_format;
extern const scheme_format vt_kernel_format;
extern const scheme_format osc_script_format;
extern const scheme_format hex_list_format;
extern const scheme_format xfce_format;

}  // namespace formats

#endif
