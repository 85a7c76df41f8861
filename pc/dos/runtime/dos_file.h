// What a FILE is on DOS: a handle, whether a write has failed, and whether
// line ends become CR LF (the error stream only).
#ifndef HUEM_DOS_RUNTIME_DOS_FILE_H
#define HUEM_DOS_RUNTIME_DOS_FILE_H

#include <stdint.h>

struct dos_file {
  uint16_t handle;
  uint8_t open;
  uint8_t failed;
  uint8_t console_text;
};

#endif
