/*
 * Hands each call on to the machine below and turns its plain result codes into the core's enums;
 * nothing is checked or kept here.
 */
#include "platform/machine_files.h"

#include "platform/pc.h"

char *file_target(const char *name, file_kind *kind) {
  return pc_file_target(name, kind);
}

scheme_result scheme_import(const char *name, uint8_t *dac) {
  // The cast converts nothing: the machine's numbers must already be scheme_result's, 1 for done.
  return (scheme_result)pc_import_scheme(name, dac);
}

scheme_result scheme_export(const char *name, const uint8_t *dac, char **bytes, uint32_t *size) {
  return (scheme_result)pc_export_scheme(name, dac, bytes, size);
}

const char *scheme_problem() {
  return pc_scheme_problem();
}

save_result save_file(const char *target, file_kind kind, const file_bytes &bytes) {
  return (save_result)pc_save_file(target, kind, &bytes);
}

void note_loaded_file(const char *target) {
  pc_note_loaded_file(target);
}

file_change file_changed(const char *target) {
  return (file_change)pc_file_changed(target);
}
