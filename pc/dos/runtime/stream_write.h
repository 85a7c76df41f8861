// Writing bytes to a stream, with the error stream's line ends made CR LF.
#ifndef HUEM_DOS_RUNTIME_STREAM_WRITE_H
#define HUEM_DOS_RUNTIME_STREAM_WRITE_H

#include <stddef.h>

#include "pc/dos/runtime/dos_file.h"

// False, and the stream marked failed, when DOS took fewer bytes.
bool stream_write(dos_file *f, const char *from, size_t n);

#endif
