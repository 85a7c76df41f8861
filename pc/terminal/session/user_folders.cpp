#include "pc/terminal/session/user_folders.h"

#include <stdlib.h>

namespace term {

namespace {

std::string base_folder(const char *variable, const char *under_home) {
  const char *set = getenv(variable);
  if (set && set[0] == '/') return set;
  std::string home = home_folder();
  return home.empty() ? home : home + under_home;
}

}  // namespace

std::string home_folder() {
  const char *home = getenv("HOME");
  return home && *home ? home : "";
}

std::string config_home() {
  return base_folder("XDG_CONFIG_HOME", "/.config");
}

std::string data_home() {
  return base_folder("XDG_DATA_HOME", "/.local/share");
}

}  // namespace term
