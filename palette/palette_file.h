// Palette files: the 9-byte signature, then the 768 bytes of a dac_table.
#ifndef HUEM_PALETTE_PALETTE_FILE_H
#define HUEM_PALETTE_PALETTE_FILE_H

#include <stdint.h>

extern const char pal_signature[9];

// Results of load_palette_file.
const uint16_t load_ok = 0;
const uint16_t load_cannot_open = 1;
const uint16_t load_not_palette = 2;
const uint16_t load_read_error = 3;
// Another program's palette file (a terminal's scheme) that the machine
// reads but finds broken; pc_scheme_problem says why.
const uint16_t load_bad_scheme = 4;

// Results of save_palette_file.
const uint16_t save_ok = 0;
const uint16_t save_cannot_open = 1;
const uint16_t save_write_error = 2;
const uint16_t save_device = 3;     // a device the machine will not write (file_device)
const uint16_t save_disk_full = 4;  // the disk took fewer bytes: nothing replaced

// Loads the file named as typed, or failing that the name with ".pal"
// appended, into work_dac and the DAC. Nothing changes unless it succeeds.
// A file without the signature may be a palette in a format the machine
// reads (pc_import_scheme).
uint16_t load_palette_file(const char *name);

// Saves work_dac under the name exactly as given, in the format the name's
// ending asks the machine for (pc_export_scheme), else as a HUEM file. The
// old file is replaced only by a complete new one: a failed save leaves it
// as it was.
uint16_t save_palette_file(const char *name);

// Whether a save under the name would replace a file that is there now
// (at the end of a link's chain): a device is written in place, and
// nothing there is nothing lost.
bool save_replaces_file(const char *name);

// Writes `size` bytes under the name as save_palette_file does: a link's
// target replaced whole, a device written in place, a pipe refused.
uint16_t save_file_bytes(const char *name, const void *bytes, uint32_t size);

#endif
