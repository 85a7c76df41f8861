/*
 * Makes and removes a test's temporary folder, reads and writes files in it, and runs a function
 * in a forked child under tighter limits. The child's result comes back only as an exit status,
 * though files it leaves in the folder can be read by the parent.
 */
#include "support/temp_dir.h"

#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "palette/palette_file.h"

namespace fs = std::filesystem;

temp_dir::temp_dir() {
  std::string pattern = (fs::temp_directory_path() / "huem-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's, so it needs the string's own buffer.
  char *made = mkdtemp(pattern.data());
  if (!made) abort();
  root_ = made;
  // Reachable by the unprivileged child of run_in_child.
  chmod(root_.c_str(), 0777);
}

temp_dir::~temp_dir() {
  std::error_code ec;
  // Owner access is added to each entry before the iterator steps into it, so a subfolder a test
  // had closed can still be emptied.
  for (auto &e : fs::recursive_directory_iterator(root_, ec))
    fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(root_, ec);
}

void temp_dir::write(const std::string &name, const std::vector<uint8_t> &bytes) const {
  std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char *>(bytes.data()), (std::streamsize)bytes.size());
}

std::vector<uint8_t> temp_dir::read(const std::string &name) const {
  std::ifstream in(path(name), std::ios::binary);
  // A file that cannot be opened gives an empty vector, the same as an empty file.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool temp_dir::exists(const std::string &name) const {
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link counts as existing.
  return fs::exists(fs::symlink_status(path(name), ec));
}

std::vector<std::string> temp_dir::names(const std::string &sub) const {
  std::vector<std::string> out;
  for (auto &e : fs::directory_iterator(sub.empty() ? root_ : path(sub)))
    out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<uint8_t> palette_bytes(const uint8_t *table) {
  std::vector<uint8_t> bytes(9 + 768);
  memcpy(bytes.data(), pal_signature, 9);
  memcpy(bytes.data() + 9, table, 768);
  return bytes;
}

int run_in_child(const std::function<int()> &body, bool unprivileged, long size_limit) {
  pid_t pid = fork();
  if (pid == 0) {
    if (unprivileged && geteuid() == 0) {
      // The group goes first: once the user id is dropped, the process may no longer change its
      // group.
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(99);
    }
    if (size_limit >= 0) {
      // Ignored, the signal no longer kills the child, and a write past the limit fails with an
      // error instead.
      signal(SIGXFSZ, SIG_IGN);
      struct rlimit limit = {(rlim_t)size_limit, (rlim_t)size_limit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by a signal gives 128 plus its number, so SIGKILL, 9, gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
