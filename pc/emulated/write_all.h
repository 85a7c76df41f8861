// Every byte of a buffer to a descriptor, whatever the kernel takes at a
// time: a file, a terminal, a console. What to do when the descriptor
// would block differs by caller, so it is theirs to say.
#ifndef HUEM_PC_EMULATED_WRITE_ALL_H
#define HUEM_PC_EMULATED_WRITE_ALL_H

#include <stddef.h>
#include <sys/types.h>

namespace emu {

struct write_policy {
  // A descriptor someone else left non-blocking: how long to wait, in
  // milliseconds, for it to take more; -1 for as long as it takes, 0 to
  // give up at once.
  int wait_ms = 0;
  // Where in the file to write (pwrite), or -1 at its current place.
  off_t at = -1;
};

// True when every byte went; false, with errno set (EIO where the kernel
// took nothing and said no more), where they could not. A signal only
// interrupts it.
bool write_all(int fd, const void *bytes, size_t size, write_policy policy = {});

}  // namespace emu

#endif
