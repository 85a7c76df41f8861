// What a FILE is on DOS: a handle, whether a write has failed, whether
// line ends become CR LF (the error stream only), and whether the file was
// created here, with the bytes DOS said it took.
#ifndef HUEM_DOS_RUNTIME_DOS_FILE_H
#define HUEM_DOS_RUNTIME_DOS_FILE_H

#include <stdint.h>

struct dos_file {
  uint16_t handle;
  uint8_t open;
  uint8_t failed;
  uint8_t console_text;
  uint8_t created;
  // Modulo 64 KiB, as the end a seek gives is compared with it: the files
  // HUEM writes are far smaller.
  uint16_t written;
};

#endif
