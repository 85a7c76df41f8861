#include "host/schemes/in_process/scheme_seam.h"

#include <stdlib.h>
#include <string.h>

#include "formats/format_error.h"
#include "formats/scheme_file.h"
#include "pc/emulated/theme_save.h"

namespace emu {

namespace {

std::string import_report;
std::string problem;
std::string not_a_scheme_reason;
std::string import_name;

}  // namespace

const std::string &last_import() {
  return import_report;
}

const std::string &last_import_name() {
  return import_name;
}

const std::string &why_no_scheme() {
  return not_a_scheme_reason;
}

}  // namespace emu

int pc_import_scheme(const char *name, uint8_t *dac) {
  using namespace emu;
  import_report.clear();
  not_a_scheme_reason.clear();
  import_name.clear();
  // Devices and pipes are read as HUEM files only: one can go on for ever.
  file_kind kind = file_none;
  free(pc_file_target(name, &kind));
  // A HUEM file has no default colours: those of a scheme before go. A
  // broken file changes nothing.
  if (kind != file_regular) return forget_scheme_defaults(), scheme_none;
  formats::imported got;
  try {
    got = formats::import_file(name, scheme_choice());
  } catch (const formats::not_a_scheme &e) {
    not_a_scheme_reason = e.what();
    forget_scheme_defaults();
    return scheme_none;
  } catch (const formats::format_error &e) {
    problem = e.what();
    post_scheme_notice(problem_notice(problem));
    return scheme_broken;
  } catch (const std::bad_alloc &) {
    problem = "out of memory";
    return scheme_broken;
  }
  take_scheme_colours(the_pc(), got.result.palette, dac);
  import_report = formats::describe_import(got);
  import_name = got.result.name;
  post_scheme_notice(import_notice(got.format->name, got.result.left_out.size(),
                                   got.result.first_scheme, got.result.schemes));
  return scheme_done;
}

int pc_export_scheme(const char *name, const uint8_t *dac, char **bytes, uint32_t *size) {
  using namespace emu;
  // Writing a terminal's theme is huem's, through huem-schemes; this
  // machine only keeps from writing a file called "kitty:" in its stead.
  if (names_terminal(name)) {
    problem = "a terminal's theme (NAME:) is saved by huem only";
    post_scheme_notice("Not saved: huem only");
    return scheme_broken;
  }
  const formats::scheme_format *f = formats::format_for_name(name);
  if (!f) return scheme_none;
  if (!f->write) {
    problem = std::string(f->name) + " files are only read, not written";
    post_scheme_notice(std::string(f->name) + " files are read only");
    return scheme_broken;
  }
  std::string text;
  try {
    text = f->write(attribute_colours(the_pc(), dac), formats::name_from_file(name));
  } catch (const std::bad_alloc &) {
    problem = "out of memory";
    return scheme_broken;
  }
  *bytes = static_cast<char *>(malloc(text.size() ? text.size() : 1));
  if (!*bytes) {
    problem = "out of memory";
    return scheme_broken;
  }
  memcpy(*bytes, text.data(), text.size());
  *size = (uint32_t)text.size();
  // No notice here: the write may still fail, and "File saved OK" under a
  // name that asked for the format says enough.
  return scheme_done;
}

const char *pc_scheme_problem() {
  return emu::problem.c_str();
}
