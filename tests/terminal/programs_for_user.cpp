/*
 * Decides once, in the constructor, whether the built programs are used in place or from a
 * temporary copy; an empty copy_dir_ then tells readable() and the destructor that nothing was
 * copied.
 */
#include "tests/terminal/programs_for_user.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

programs_for_user::programs_for_user(bool unprivileged) : huem_(HUEM_BINARY) {
  if (!unprivileged || geteuid() != 0) return;
  std::string pattern = (std::filesystem::temp_directory_path() / "huem-bin-XXXXXX").string();
  if (!mkdtemp(pattern.data())) abort();
  copy_dir_ = pattern;
  // mkdtemp makes the folder 0700, which would shut out the user the test drops to.
  chmod(copy_dir_.c_str(), 0755);
  std::filesystem::path built = HUEM_BINARY;
  for (const char *name : {"huem", "huem-schemes"}) {
    std::filesystem::path from = built.parent_path() / name;
    if (!std::filesystem::exists(from)) continue;
    std::string to = copy_dir_ + "/" + name;
    std::filesystem::copy_file(from, to);
    chmod(to.c_str(), 0755);
  }
  huem_ = copy_dir_ + "/huem";
}

programs_for_user::~programs_for_user() {
  if (copy_dir_.empty()) return;
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(copy_dir_, ec);
}

std::string programs_for_user::readable(const std::string &path) const {
  if (copy_dir_.empty()) return path;
  std::string to = copy_dir_ + "/" + std::filesystem::path(path).filename().string();
  std::filesystem::copy_file(path, to, std::filesystem::copy_options::overwrite_existing);
  chmod(to.c_str(), 0644);
  return to;
}
