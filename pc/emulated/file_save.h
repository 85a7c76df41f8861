// The seam's saves on a POSIX host (pc_save_file and the file it
// remembers), in file_save.cpp.
#ifndef HUEM_PC_EMULATED_FILE_SAVE_H
#define HUEM_PC_EMULATED_FILE_SAVE_H

namespace emu {

// The machine's power-on: no file loaded or saved yet.
void forget_known_file();

}  // namespace emu

#endif
