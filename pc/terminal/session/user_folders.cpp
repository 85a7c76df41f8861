#include "pc/terminal/session/user_folders.h"

#include <pwd.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

namespace term {

namespace {

std::string base_folder(const char *variable, const char *under_home) {
  const char *set = getenv(variable);
  if (set && set[0] == '/') return set;
  std::string home = home_folder();
  return home.empty() ? home : home + under_home;
}

// The programs are linked whole, and the C library's lookup loads its
// modules at run time, which crash such a program (the systemd one does
// for a user it does not know); so the local file is read as it stands.
// A user known only to a directory service has no home here: set HOME.
std::string home_in_password_file() {
  FILE *file = fopen("/etc/passwd", "re");
  if (!file) return "";
  std::string home;
  const uid_t me = getuid();
  while (const struct passwd *pw = fgetpwent(file))
    if (pw->pw_uid == me) {
      home = pw->pw_dir ? pw->pw_dir : "";
      break;
    }
  fclose(file);
  return home;
}

}  // namespace

// The password database is where login found HOME in the first place, so
// a program started without it (cron, a service, `env -i`) still belongs
// to a user with a home: the dialog's "~/", the user's palettes and
// `huem install` all go on working there rather than each deciding
// differently. An empty HOME counts as unset, never as the root folder.
std::string home_folder() {
  const char *home = getenv("HOME");
  if (home && *home) return home;
  return home_in_password_file();
}

std::string config_home() {
  return base_folder("XDG_CONFIG_HOME", "/.config");
}

std::string data_home() {
  return base_folder("XDG_DATA_HOME", "/.local/share");
}

}  // namespace term
