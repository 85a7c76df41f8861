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

// What a save met: a result of save_palette_file. The first three are all
// a machine must tell; the rest name the cause (save_result_words).
enum save_result : uint16_t {
  save_ok = 0,
  save_cannot_open = 1,
  save_write_error = 2,
  save_no_space = 3,
  save_over_quota = 4,
  save_denied = 5,
  save_file_read_only = 6,
  save_disk_read_only = 7,
  save_no_folder = 8,
  save_not_folder = 9,
  save_is_folder = 10,
  save_is_pipe = 11,
  save_name_too_long = 12,
  save_too_large = 13,
  save_disk_error = 14,
  save_busy = 15,
  save_too_many_files = 16,
  save_no_memory = 17,
  save_is_device = 18,
  save_result_count = 19,
};

// The head, then the body, as the whole file at `target` (file_target's
// answer, of its kind): the old file replaced only by a complete new one
// (or, where it cannot be, written over with its old bytes put back on a
// failure), a device written as it is, a pipe refused.
struct file_bytes {
  const void *head;  // a signature, or nothing
  uint32_t head_size;
  const void *body;
  uint32_t body_size;
};
save_result save_file(const char *target, file_kind kind, const file_bytes &bytes);

// The machine remembers the file last loaded or saved (save_file notes
// its own) as it stood then, where it can tell a file's states apart. The
// name is the one the file was opened by: links lead where they lead.
void note_loaded_file(const char *name);
enum file_change {
  file_as_known = 0,  // not the file remembered, or as it was
  file_changed_since_load = 1,
  file_changed_since_save = 2,
};
file_change file_changed(const char *target);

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
