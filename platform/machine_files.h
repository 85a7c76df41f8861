// Files as the machine under the program sees them: where a name leads,
// and palettes in other programs' formats, which only a host machine
// reads and writes.
#ifndef HUEM_PLATFORM_MACHINE_FILES_H
#define HUEM_PLATFORM_MACHINE_FILES_H

#include <stdint.h>

// What lies at a name now: a save creates, replaces or writes in place by
// it, and the load keeps away from pipes.
enum file_kind {
  file_none = 0,     // nothing yet: the save creates it
  file_regular = 1,  // a file
  file_other = 2,    // a folder, a device: never replaced
  file_pipe = 3,     // a named pipe: opening it waits for the other end, maybe for ever
  file_device = 4,   // a device that a save must not write (pc_file_device)
};

// The file a name stands for: the end of a chain of symbolic links where
// the machine has them, else the name itself. From malloc (the caller
// frees it); 0 when it cannot be found (a link that loops or cannot be read).
char *file_target(const char *name, file_kind *kind);

enum scheme_result {
  scheme_none = 0,    // no format of the machine's: a HUEM file's business
  scheme_done = 1,    // read, or made
  scheme_broken = 2,  // a format's, but unusable: scheme_problem() says why
};

// The file's sixteen colours into the 768-byte DAC table `dac`, at the
// entries the attributes show.
scheme_result scheme_import(const char *name, uint8_t *dac);
// The bytes of the file a name ending as a format's asks for, with the
// colours of `dac`; malloc'd into *bytes, the caller frees them.
scheme_result scheme_export(const char *name, const uint8_t *dac, char **bytes, uint32_t *size);
// Why the last import or export was broken, one line for the error stream.
const char *scheme_problem();

#endif
