#include "pc/emulated/scheme_seam.h"

#include <stdlib.h>
#include <string.h>

#include "formats/format_error.h"
#include "formats/scheme_file.h"
#include "pc/emulated/host_colours.h"

namespace emu {

namespace {

std::string scheme_choice;
std::string import_report;
std::string problem;

// The Message line has room for pc_notice_length characters.
void notify(std::string text) {
  if (text.size() > (size_t)pc_notice_length) text.resize(pc_notice_length);
  the_pc().post_notice(text.c_str());
}

// "read as kitty: line 4: ..." becomes "Bad kitty file, line 4".
std::string short_problem(const std::string &message) {
  std::string format, line;
  const std::string read_as = "read as ";
  if (message.compare(0, read_as.size(), read_as) == 0) {
    size_t end = message.find(':', read_as.size());
    format = message.substr(read_as.size(), end - read_as.size()) + " ";
    size_t at = message.find(": line ", end);
    if (at == end && at != std::string::npos) {
      size_t stop = message.find(':', at + 2);
      line = ", " + message.substr(at + 2, stop - at - 2);
    }
  }
  std::string text = "Bad " + format + "file" + line;
  if (text.size() > (size_t)pc_notice_length) text = "Bad palette file" + line;
  return text;
}

}  // namespace

formats::palette16 attribute_colours(const machine &pc, const uint8_t *dac) {
  formats::palette16 p{};
  for (int a = 0; a < 16; ++a) {
    int entry = pc.palette_registers()[a];
    uint8_t level[3];
    // The machine's own DAC knows which levels are exact; a table that
    // differs from it is taken as it stands.
    pc.colour_8bit(entry, level);
    for (int k = 0; k < 3; ++k)
      if (dac[3 * entry + k] != pc.dac()[3 * entry + k])
        level[k] = dac_level_to_8(dac[3 * entry + k]);
    p.colour[vga_to_ansi_colour(a)] = {level[0], level[1], level[2]};
  }
  return p;
}

void choose_scheme(const std::string &name) {
  scheme_choice = name;
}

const std::string &last_import() {
  return import_report;
}

}  // namespace emu

int pc_import_scheme(const char *name, uint8_t *dac) {
  using namespace emu;
  import_report.clear();
  // Devices and pipes are read as HUEM files only: one can go on for ever.
  pc_file_kind kind = pc_file_none;
  free(pc_file_target(name, &kind));
  if (kind != pc_file_regular) return pc_scheme_none;
  formats::imported got;
  try {
    got = formats::import_file(name, {scheme_choice});
  } catch (const formats::not_a_scheme &) {
    return pc_scheme_none;
  } catch (const formats::format_error &e) {
    problem = e.what();
    notify(short_problem(problem));
    return pc_scheme_broken;
  } catch (const std::bad_alloc &) {
    problem = "out of memory";
    return pc_scheme_broken;
  }
  machine &pc = the_pc();
  for (int a = 0; a < 16; ++a) {
    int entry = pc.palette_registers()[a];
    const formats::rgb &c = got.result.palette.colour[vga_to_ansi_colour(a)];
    const uint8_t exact[3] = {c.r, c.g, c.b};
    for (int k = 0; k < 3; ++k) dac[3 * entry + k] = level_8_to_dac(exact[k]);
    pc.keep_exact(entry, exact);
  }
  import_report = formats::describe_import(got);
  std::string notice = std::string("Read as ") + got.format->name;
  if (!got.result.left_out.empty())
    notice += ", " + std::to_string(got.result.left_out.size()) + " left out";
  notify(notice);
  return pc_scheme_done;
}

int pc_export_scheme(const char *name, const uint8_t *dac, char **bytes, uint32_t *size) {
  using namespace emu;
  const formats::scheme_format *f = formats::format_for_name(name);
  if (!f) return pc_scheme_none;
  if (!f->write) {
    problem = std::string(f->name) + " files are only read, not written";
    notify(std::string(f->name) + " files are read only");
    return pc_scheme_broken;
  }
  std::string text;
  try {
    text = f->write(attribute_colours(the_pc(), dac));
  } catch (const std::bad_alloc &) {
    problem = "out of memory";
    return pc_scheme_broken;
  }
  *bytes = static_cast<char *>(malloc(text.size() ? text.size() : 1));
  if (!*bytes) {
    problem = "out of memory";
    return pc_scheme_broken;
  }
  memcpy(*bytes, text.data(), text.size());
  *size = (uint32_t)text.size();
  // No notice here: the write may still fail, and "File saved OK" under a
  // name that asked for the format says enough.
  return pc_scheme_done;
}

const char *pc_scheme_problem() {
  // The pointer holds only until the problem text is next set.
  return emu::problem.c_str();
}
