// The user's folders as the XDG base directories define them: where
// configuration and data live, for HUEM's own palettes and for the other
// programs' files `huem install` writes.
#ifndef HUEM_PC_TERMINAL_SESSION_USER_FOLDERS_H
#define HUEM_PC_TERMINAL_SESSION_USER_FOLDERS_H

#include <string>

namespace term {

// $XDG_CONFIG_HOME, else ~/.config; "" when neither is known (no home).
// A relative XDG_CONFIG_HOME is ignored, as the convention says.
std::string config_home();
// $XDG_DATA_HOME, else ~/.local/share; as config_home.
std::string data_home();
// $HOME, else (unset or empty) this user's home in /etc/passwd; "" when
// neither gives one. The one answer to "where is ~".
std::string home_folder();

}  // namespace term

#endif
