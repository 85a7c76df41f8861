#include "palette/palette_file.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "palette/palette_store.h"
#include "platform/exact_colour.h"
#include "platform/machine_files.h"

const char pal_signature[9] = {'H', 'U', 'E', 'M', 'A', 'P', '1', '0', '0'};

namespace {

const size_t signature_size = sizeof pal_signature;

// Opening a named pipe waits until something writes to it, which may be
// never: the load takes one for a name that does not open. The file is
// opened by the name the machine gives it, as a save would write it.
FILE *open_for_load(const char *name) {
  file_kind kind = file_none;
  char *target = file_target(name, &kind);
  FILE *f = target && kind != file_pipe ? fopen(target, "rb") : 0;
  free(target);
  return f;
}

// The name opened is left in *opened (from malloc): a file of another
// format is read again by the machine, under the same name.
FILE *open_with_retry(const char *name, char **opened) {
  size_t len = strlen(name);
  // Built on the heap, not in a fixed buffer: a name typed on the command
  // line can be longer than any buffer we would pick.
  char *path = (char *)malloc(len + 5);
  if (!path) return 0;
  memcpy(path, name, len + 1);
  FILE *f = open_for_load(path);
  if (!f) {
    memcpy(path + len, ".pal", 5);
    f = open_for_load(path);
  }
  if (f)
    *opened = path;
  else
    free(path);
  return f;
}

bool levels_in_range(const uint8_t *table) {
  for (int k = 0; k < dac_bytes; ++k)
    if (table[k] > max_level) return false;
  return true;
}

// No signature: maybe another program's palette file. Only what load
// returns is told apart from this.
const uint16_t load_no_signature = 100;

uint16_t read_palette(FILE *f, uint8_t *staging) {
  if (fread(staging, 1, signature_size, f) != signature_size)
    // Some systems open a folder for reading and fail only the read: that
    // is no file to load at all, not a file of the wrong kind.
    return ferror(f) ? load_cannot_open : load_no_signature;
  if (memcmp(staging, pal_signature, signature_size) != 0) return load_no_signature;
  if (fread(staging, 1, dac_bytes, f) != (size_t)dac_bytes) return load_read_error;
  // A level above 63 is not something this program wrote, and the rest of
  // the editor relies on 0-63: such a file is no palette file of ours.
  if (!levels_in_range(staging)) return load_not_palette;
  return load_ok;
}

uint16_t import_scheme(const char *opened, uint8_t *staging) {
  memcpy(staging, work_dac, dac_bytes);
  int result = scheme_import(opened, staging);
  if (result == scheme_done && levels_in_range(staging)) return load_ok;
  return result == scheme_broken ? load_bad_scheme : load_not_palette;
}

}  // namespace

uint16_t load_palette_file(const char *name) {
  char *opened = 0;
  FILE *f = open_with_retry(name, &opened);
  if (!f) return load_cannot_open;
  // On the heap, not the stack: the DOS program's stack is sized for its
  // deepest call, and the dialog's box is gone by the time a load runs.
  uint8_t *staging = (uint8_t *)malloc(dac_bytes);
  uint16_t result = staging ? read_palette(f, staging) : load_read_error;
  fclose(f);
  // A HUEM file is the whole palette: it has no default colours beside
  // the sixteen, so the terminal's own come back.
  if (result == load_ok) reset_default_colours();
  if (result == load_no_signature) result = import_scheme(opened, staging);
  if (result == load_ok) {
    set_all_levels(staging, dac_bytes);
    note_loaded_file(opened);
  }
  free(opened);
  free(staging);
  return result;
}

namespace {

uint16_t save_bytes(const char *name, const file_bytes &b) {
  file_kind kind = file_none;
  char *target = file_target(name, &kind);
  if (!target) return save_cannot_open;
  uint16_t result = save_file(target, kind, b);
  free(target);
  return result;
}

}  // namespace

replaced_file what_save_replaces(const char *name) {
  file_kind kind = file_none;
  char *target = file_target(name, &kind);
  file_change changed = kind == file_regular ? file_changed(target) : file_as_known;
  free(target);
  if (kind != file_regular) return replaces_nothing;
  return changed == file_as_known             ? replaces_file
         : changed == file_changed_since_load ? replaces_file_changed_since_load
                                              : replaces_file_changed_since_save;
}

uint16_t save_file_bytes(const char *name, const void *bytes, uint32_t size) {
  return save_bytes(name, {bytes, 0, bytes, size});
}

// One call of save_bytes for both kinds of file: where it is the only one
// (the DOS program, which has no use for save_file_bytes), it is made part
// of this, and what it can return is known here.
uint16_t save_palette_file(const char *name) {
  char *scheme = 0;
  uint32_t size = 0;
  int made = scheme_export(name, work_dac, &scheme, &size);
  if (made == scheme_broken) return save_cannot_open;
  file_bytes b = {scheme, 0, scheme, size};
  if (made == scheme_none)
    b = {pal_signature, (uint32_t)signature_size, work_dac, (uint32_t)dac_bytes};
  uint16_t result = save_bytes(name, b);
  free(scheme);
  return result;
}
