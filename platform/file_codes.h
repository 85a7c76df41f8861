// What the core and the machine under it say to each other about files,
// written once for both sides of the seam: what lies at a name, what a
// save met, whether a file changed, what became of a scheme file.
#ifndef HUEM_PLATFORM_FILE_CODES_H
#define HUEM_PLATFORM_FILE_CODES_H

#include <stdint.h>

// What lies at a name now: a save creates, replaces or writes in place by
// it, and the load keeps away from pipes.
enum file_kind {
  file_none = 0,     // nothing yet: the save creates it
  file_regular = 1,  // a file
  file_other = 2,    // a folder, a device: never replaced
  file_pipe = 3,     // a named pipe: opening it waits for the other end, maybe for ever
  // A device that a save must not write: DOS's, where one is a name in
  // every folder, CON the very screen the editor is on.
  file_device = 4,
};

// What a save met. The first three are all a machine must tell (DOS
// tells no more); the rest name the cause, for the user's own words
// (save_result_words).
enum save_result : uint16_t {
  save_ok = 0,
  save_cannot_open = 1,  // the cause untold
  save_write_error = 2,  // the cause untold
  save_no_space = 3,
  save_over_quota = 4,
  save_denied = 5,          // the folder (or a folder on the way) may not be written
  save_file_read_only = 6,  // the file may not be written
  save_disk_read_only = 7,
  save_no_folder = 8,
  save_not_folder = 9,  // a name on the way is no folder
  save_is_folder = 10,
  save_is_pipe = 11,
  save_name_too_long = 12,
  save_too_large = 13,  // beyond what the file system or the user's limit allows
  save_disk_error = 14,
  save_busy = 15,
  save_too_many_files = 16,
  save_no_memory = 17,
  save_is_device = 18,  // a device the machine will not write (file_device)
  save_result_count = 19,
};

// The bytes a save writes: the head, then the body.
struct file_bytes {
  const void *head;  // a signature, or nothing
  uint32_t head_size;
  const void *body;
  uint32_t body_size;
};

// The file remembered (the last loaded or saved), as it stands now.
enum file_change {
  file_as_known = 0,  // not the file remembered, or as it was
  file_changed_since_load = 1,
  file_changed_since_save = 2,
};

// What became of a file in another program's format.
enum scheme_result {
  scheme_none = 0,    // no format of the machine's: a HUEM file's business
  scheme_done = 1,    // read, or made
  scheme_broken = 2,  // a format's, but unusable: the machine's problem text says why
};

#endif
