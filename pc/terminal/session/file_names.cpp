#include "pc/terminal/session/file_names.h"

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include "pc/emulated/cp437.h"

namespace term {

namespace {

// As the shell finds it: $HOME, else the password database.
const char *home_folder() {
  const char *home = getenv("HOME");
  if (home && *home) return home;
  const struct passwd *pw = getpwuid(getuid());
  return pw && pw->pw_dir && *pw->pw_dir ? pw->pw_dir : nullptr;
}

}  // namespace

std::string host_file_name(const char *name) {
  std::string host = emu::cp437_to_utf8(name);
  const char *home = home_folder();
  if (home && host.compare(0, 2, "~/") == 0) host = std::string(home) + host.substr(1);
  return host;
}

}  // namespace term
