// The folder the running program lies in, as the kernel tells it: where
// huem finds its helper and its installed palettes when the tree it was
// installed in has moved.
#ifndef HUEM_PC_TERMINAL_SESSION_OWN_FOLDER_H
#define HUEM_PC_TERMINAL_SESSION_OWN_FOLDER_H

#include <string>

namespace term {

// Empty where it cannot be told.
std::string own_folder();

}  // namespace term

#endif
