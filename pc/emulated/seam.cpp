// The seam of platform/pc.h on the emulated PC: one machine for the whole run,
// and the host's own file system for where a save goes.
#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "pc/emulated/emulated_pc.h"
#include "pc/emulated/theme_save.h"

namespace emu {

namespace {

// The machine once made: every cell the program draws comes through here,
// so after the first call it is one load rather than a guard.
machine *made = nullptr;

// Apart, so that a seam call inlines only the load: with the guard inlined
// too, every cell written saved and restored registers for it.
[[gnu::noinline, gnu::cold]] machine &make_the_pc() {
  static machine pc;
  made = &pc;
  return pc;
}

}  // namespace

machine &the_pc() {
  return made ? *made : make_the_pc();
}

}  // namespace emu

void pc_int(uint8_t number, pc_regs *r) {
  emu::the_pc().interrupt(number, r);
}

uint16_t pc_read_cell(uint16_t offset) {
  return emu::the_pc().read_cell(offset);
}

void pc_write_cell(uint16_t offset, uint16_t cell) {
  emu::the_pc().write_cell(offset, cell);
}

uint16_t pc_read_low_word(uint16_t address) {
  return emu::the_pc().read_low_word(address);
}

int pc_exact_colour(uint8_t entry, const uint8_t *levels, uint8_t *rgb) {
  return emu::the_pc().exact_colour(entry, levels, rgb) ? 1 : 0;
}

// The terminal machine sends its terminal what the machine shows now.
void pc_reset_default_colours() {
  emu::the_pc().forget_scheme_defaults();
}

const char *pc_machine_notice() {
  return emu::the_pc().take_notice();
}

// The hosts it runs on, the terminal machine's among them, speak UTF-8.
bool pc_shows_code_page_437() {
  return false;
}

namespace {

// As many links as the kernel itself follows before it calls it a loop.
const int max_link_hops = 40;

// A link's target read as it is stored: relative to the link's own folder.
bool read_link(const std::string &link, std::string *target) {
  std::string buf(256, '\0');
  for (;;) {
    ssize_t n = readlink(link.c_str(), buf.data(), buf.size());
    if (n < 0) return false;
    if ((size_t)n < buf.size()) {
      buf.resize((size_t)n);
      break;
    }
    buf.resize(buf.size() * 2);
  }
  if (buf.empty()) return false;
  if (buf[0] == '/') {
    *target = buf;
  } else {
    size_t slash = link.rfind('/');
    *target = slash == std::string::npos ? buf : link.substr(0, slash + 1) + buf;
  }
  return true;
}

char *copy_out(const std::string &path) {
  char *out = static_cast<char *>(malloc(path.size() + 1));
  if (out) memcpy(out, path.c_str(), path.size() + 1);
  return out;
}

}  // namespace

// Replacing a link would cut it off from what it names, so a save goes to
// the end of the chain instead.
char *pc_file_target(const char *name, file_kind *kind) {
  // "kitty:" is a terminal's theme, not a file here to ask about replacing.
  if (emu::names_terminal(name)) {
    *kind = file_none;
    return copy_out(name);
  }
  std::string path = emu::the_pc().host_file_name(name);
  for (int hops = 0;; ++hops) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) {
      // Nothing there yet (or nothing we may look at): the save finds out.
      if (errno == ELOOP) return nullptr;
      *kind = file_none;
      return copy_out(path);
    }
    if (!S_ISLNK(st.st_mode)) {
      *kind = S_ISREG(st.st_mode) ? file_regular : S_ISFIFO(st.st_mode) ? file_pipe : file_other;
      return copy_out(path);
    }
    if (hops == max_link_hops) return nullptr;
    std::string next;
    if (!read_link(path, &next)) return nullptr;
    path = next;
  }
}
