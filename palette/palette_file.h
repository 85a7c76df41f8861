// Palette files: the 9-byte signature, then the 768 bytes of a dac_table.
#ifndef HUEM_PALETTE_PALETTE_FILE_H
#define HUEM_PALETTE_PALETTE_FILE_H

#include <stdint.h>

#include "platform/machine_files.h"

extern const char pal_signature[9];

// Results of load_palette_file.
const uint16_t load_ok = 0;
const uint16_t load_cannot_open = 1;
const uint16_t load_not_palette = 2;
const uint16_t load_read_error = 3;
// Another program's palette file (a terminal's scheme) that the machine
// reads but finds broken; pc_scheme_problem says why.
const uint16_t load_bad_scheme = 4;

// The results of save_palette_file are save_result codes
// (platform/machine_files.h).

// Loads the file named as typed, or failing that the name with ".pal"
// appended, into work_dac and the DAC. Nothing changes unless it succeeds.
// A file without the signature may be a palette in a format the machine
// reads (pc_import_scheme).
uint16_t load_palette_file(const char *name);

// Saves work_dac under the name exactly as given, in the format the name's
// ending asks the machine for (pc_export_scheme), else as a HUEM file. The
// old file is replaced only by a complete new one, or written over where it
// cannot be replaced (save_file): a failed save leaves it as it was.
// Returns a save_result.
uint16_t save_palette_file(const char *name);

// What a save under the name would replace: a file that is there now (at
// the end of a link's chain), maybe one changed on disk since this program
// loaded or saved it. A device is written in place, and nothing there is
// nothing lost.
enum replaced_file {
  replaces_nothing = 0,
  replaces_file = 1,
  replaces_file_changed_since_load = 2,
  replaces_file_changed_since_save = 3,
};
replaced_file what_save_replaces(const char *name);

// A save's result in a few words: for save_ok, save_cannot_open and
// save_write_error a message of its own ("Can't open file"), for the rest
// the cause ("disk full"). For the Message line and the error stream;
// `code` is a save_result.
const char *save_result_words(uint16_t code);

// Writes `size` bytes under the name as save_palette_file does: a link's
// target replaced whole, a device written in place, a pipe refused.
// Returns a save_result.
uint16_t save_file_bytes(const char *name, const void *bytes, uint32_t size);

#endif
