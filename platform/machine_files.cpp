#include "platform/machine_files.h"

#include "pc/pc.h"

static_assert(file_none == (int)pc_file_none && file_regular == (int)pc_file_regular &&
              file_other == (int)pc_file_other && file_pipe == (int)pc_file_pipe &&
              file_device == (int)pc_file_device);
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
