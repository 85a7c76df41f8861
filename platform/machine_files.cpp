#include "platform/machine_files.h"

#include "platform/pc.h"

static_assert(file_none == (int)pc_file_none && file_regular == (int)pc_file_regular &&
              file_other == (int)pc_file_other && file_pipe == (int)pc_file_pipe &&
              file_device == (int)pc_file_device);
static_assert(
    save_ok == (int)pc_save_ok && save_cannot_open == (int)pc_save_cannot_open &&
    save_write_error == (int)pc_save_write_error && save_no_space == (int)pc_save_no_space &&
    save_over_quota == (int)pc_save_over_quota && save_denied == (int)pc_save_denied &&
    save_file_read_only == (int)pc_save_file_read_only &&
    save_disk_read_only == (int)pc_save_disk_read_only &&
    save_no_folder == (int)pc_save_no_folder && save_not_folder == (int)pc_save_not_folder &&
    save_is_folder == (int)pc_save_is_folder && save_is_pipe == (int)pc_save_is_pipe &&
    save_name_too_long == (int)pc_save_name_too_long && save_too_large == (int)pc_save_too_large &&
    save_disk_error == (int)pc_save_disk_error && save_busy == (int)pc_save_busy &&
    save_too_many_files == (int)pc_save_too_many_files &&
    save_no_memory == (int)pc_save_no_memory && save_is_device == (int)pc_save_is_device &&
    save_result_count == (int)pc_save_result_count);
static_assert(file_as_known == (int)pc_file_as_known &&
              file_changed_since_load == (int)pc_file_changed_since_load &&
              file_changed_since_save == (int)pc_file_changed_since_save);
static_assert(scheme_none == (int)pc_scheme_none && scheme_done == (int)pc_scheme_done &&
              scheme_broken == (int)pc_scheme_broken);

char *file_target(const char *name, file_kind *kind) {
  return pc_file_target(name, (pc_file_kind *)kind);
}

scheme_result scheme_import(const char *name, uint8_t *dac) {
  return (scheme_result)pc_import_scheme(name, dac);
}

scheme_result scheme_export(const char *name, const uint8_t *dac, char **bytes, uint32_t *size) {
  return (scheme_result)pc_export_scheme(name, dac, bytes, size);
}

const char *scheme_problem() {
  return pc_scheme_problem();
}

save_result save_file(const char *target, file_kind kind, const file_bytes &bytes) {
  pc_file_bytes b = {bytes.head, bytes.head_size, bytes.body, bytes.body_size};
  return (save_result)pc_save_file(target, (pc_file_kind)kind, &b);
}

void note_loaded_file(const char *target) {
  pc_note_loaded_file(target);
}

file_change file_changed(const char *target) {
  return (file_change)pc_file_changed(target);
}
