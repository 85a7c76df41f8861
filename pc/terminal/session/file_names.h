// File names on the terminal machine: the editor's names are code page 437
// bytes, the host's are UTF-8, so a name typed in the dialog and the same
// name typed in the shell open the same file.
#ifndef HUEM_PC_TERMINAL_FILE_NAMES_H
#define HUEM_PC_TERMINAL_FILE_NAMES_H

#include <string>

namespace term {

// Each code page 437 character of `name` as its UTF-8 look-alike, and a
// leading "~/" as the home folder.
std::string host_file_name(const char *name);

}  // namespace term

#endif
