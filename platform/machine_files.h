// Files as the machine under the program sees them: where a name leads,
// and palettes in other programs' formats, which only a host machine
// reads and writes.
#ifndef HUEM_PLATFORM_MACHINE_FILES_H
#define HUEM_PLATFORM_MACHINE_FILES_H

#include <stdint.h>

#include "platform/file_codes.h"

// The file a name stands for: the end of a chain of symbolic links where
// the machine has them, else the name itself. From malloc (the caller
// frees it); 0 when it cannot be found (a link that loops or cannot be read).
char *file_target(const char *name, file_kind *kind);

// What a save met: a result of save_palette_file. The first three are all
// a machine must tell; the rest name the cause (save_result_words).

// The head, then the body, as the whole file at `target` (file_target's
// answer, of its kind): the old file replaced only by a complete new one
// (or, where it cannot be, written over with its old bytes put back on a
// failure), a device written as it is, a pipe refused.
save_result save_file(const char *target, file_kind kind, const file_bytes &bytes);

// The machine remembers the file last loaded or saved (save_file notes
// its own) as it stood then, where it can tell a file's states apart. The
// name is the one the file was opened by: links lead where they lead.
void note_loaded_file(const char *name);
file_change file_changed(const char *target);

// The file's sixteen colours into the 768-byte DAC table `dac`, at the
// entries the attributes show.
scheme_result scheme_import(const char *name, uint8_t *dac);
// The bytes of the file a name ending as a format's asks for, with the
// colours of `dac`; malloc'd into *bytes, the caller frees them.
scheme_result scheme_export(const char *name, const uint8_t *dac, char **bytes, uint32_t *size);
// Why the last import or export was broken, one line for the error stream.
const char *scheme_problem();

#endif
