// The formats read and written through a library of their own kind: TOML,
// JSON, XML property lists, YAML, INI.
#ifndef HUEM_FORMATS_LIBRARY_FORMATS_H
#define HUEM_FORMATS_LIBRARY_FORMATS_H

#include "formats/scheme_format.h"

namespace formats {

extern const scheme_format alacritty_format;
extern const scheme_format alacritty_yaml_format;
extern const scheme_format wezterm_format;
extern const scheme_format windows_terminal_format;
extern const scheme_format iterm_format;
extern const scheme_format konsole_format;
extern const scheme_format foot_format;
extern const scheme_format foot_1_22_format;
extern const scheme_format base16_format;
extern const scheme_format base24_format;

}  // namespace formats

#endif
