// GNOME Terminal keeps its colours in its settings database, not in a
// file: --include runs the settings script huem install wrote, after the
// profile's colours as they were are kept in a script that puts them back.
#ifndef HUEM_HOST_SCHEMES_INSTALL_GNOME_SETTINGS_H
#define HUEM_HOST_SCHEMES_INSTALL_GNOME_SETTINGS_H

#include <string>

namespace install {

// The default profile's colour settings, read with gsettings, as a
// script of `gsettings set` lines. False with `why`.
bool gnome_settings_now(std::string *script, std::string *why);

// Shell words: `text` in single quotes, so that nothing in it is read by
// the shell.
std::string shell_quoted(const std::string &text);

}  // namespace install

#endif
