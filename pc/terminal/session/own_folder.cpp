/*
 * Cuts the path behind /proc/self/exe at its last slash.
 */
#include "pc/terminal/session/own_folder.h"

#include <limits.h>
#include <unistd.h>

namespace term {

std::string own_folder() {
  char exe[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return std::string();
  // readlink adds no terminating zero, so the length must come from n.
  std::string path(exe, (size_t)n);
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace term
