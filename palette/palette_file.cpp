#include "palette/palette_file.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "palette/palette_store.h"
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
  if (result == load_no_signature) result = import_scheme(opened, staging);
  free(opened);
  if (result == load_ok) set_all_levels(staging, dac_bytes);
  free(staging);
  return result;
}

namespace {

struct file_bytes {
  const void *head;  // the signature, or nothing
  uint32_t head_size;
  const void *body;
  uint32_t body_size;
};

bool write_bytes(FILE *f, const file_bytes &b) {
  if (fwrite(b.head, 1, b.head_size, f) != b.head_size) return false;
  if (fwrite(b.body, 1, b.body_size, f) != b.body_size) return false;
  return fflush(f) == 0;
}

// Devices are written as they are: there is nothing to replace.
uint16_t save_in_place(const char *target, const file_bytes &b) {
  FILE *f = fopen(target, "wb");
  if (!f) return save_cannot_open;
  bool written = write_bytes(f, b);
  if (fclose(f) != 0) written = false;
  return written ? save_ok : save_write_error;
}

bool file_writable(const char *path) {
  FILE *f = fopen(path, "r+b");
  if (!f) return false;
  fclose(f);
  return true;
}

// A new file beside the target, so the rename that replaces the target
// stays within one folder. The "x" mode never opens an existing file.
const char *file_part(const char *path) {
  const char *base = path;
  for (const char *p = path; *p; ++p)
    if (*p == '/' || *p == '\\' || *p == ':') base = p + 1;
  return base;
}

FILE *create_temp_beside(const char *target, char **temp_name) {
  size_t dir_len = (size_t)(file_part(target) - target);
  const size_t name_len = sizeof "huem00.tmp";
  char *temp = (char *)malloc(dir_len + name_len);
  if (!temp) return 0;
  memcpy(temp, target, dir_len);
  for (int k = 0; k < 100; ++k) {
    snprintf(temp + dir_len, name_len, "huem%02d.tmp", k);
    FILE *f = fopen(temp, "wbx");
    if (f) {
      *temp_name = temp;
      return f;
    }
    // Only a name already taken is worth another try; anything else (no
    // such folder, no permission) fails the same way for every name.
    FILE *taken = fopen(temp, "rb");
    if (!taken) break;
    fclose(taken);
  }
  free(temp);
  return 0;
}

uint16_t replace_file(const char *target, file_kind kind, const file_bytes &b) {
  if (*file_part(target) == 0) return save_cannot_open;
  if (kind == file_regular && !file_writable(target)) return save_cannot_open;
  char *temp = 0;
  FILE *f = create_temp_beside(target, &temp);
  if (!f) return save_cannot_open;
  errno = 0;
  bool written = write_bytes(f, b);
  if (fclose(f) != 0) written = false;
  if (written && rename(temp, target) != 0) written = false;
  bool full = errno == ENOSPC;
  if (!written) remove(temp);
  free(temp);
  return written ? save_ok : full ? save_disk_full : save_write_error;
}

uint16_t save_bytes(const char *name, const file_bytes &b) {
  file_kind kind = file_none;
  char *target = file_target(name, &kind);
  if (!target) return save_cannot_open;
  uint16_t result = kind == file_pipe     ? save_cannot_open
                    : kind == file_device ? save_device
                    : kind == file_other  ? save_in_place(target, b)
                                          : replace_file(target, kind, b);
  free(target);
  return result;
}

}  // namespace

bool save_replaces_file(const char *name) {
  file_kind kind = file_none;
  free(file_target(name, &kind));
  return kind == file_regular;
}

uint16_t save_file_bytes(const char *name, const void *bytes, uint32_t size) {
  return save_bytes(name, {bytes, 0, bytes, size});
}

uint16_t save_palette_file(const char *name) {
  char *scheme = 0;
  uint32_t size = 0;
  int made = scheme_export(name, work_dac, &scheme, &size);
  if (made == scheme_broken) return save_cannot_open;
  if (made == scheme_none)
    return save_bytes(name,
                      {pal_signature, (uint32_t)signature_size, work_dac, (uint32_t)dac_bytes});
  uint16_t result = save_file_bytes(name, scheme, size);
  free(scheme);
  return result;
}
