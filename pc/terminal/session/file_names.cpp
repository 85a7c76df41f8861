/*
 * Converts the name first, then expands a leading "~/", which stays as typed when no home folder
 * is known.
 */
#include "pc/terminal/session/file_names.h"

#include "pc/emulated/cp437.h"
#include "pc/terminal/session/user_folders.h"

namespace term {

std::string host_file_name(const char *name) {
  std::string host = emu::cp437_to_utf8(name);
  if (host.compare(0, 2, "~/") != 0) return host;
  std::string home = home_folder();
  return home.empty() ? host : home + host.substr(1);
}

}  // namespace term
