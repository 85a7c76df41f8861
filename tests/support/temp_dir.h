// A fresh folder for one test's files, removed with everything in it.
#ifndef HUEM_TESTS_SUPPORT_TEMP_DIR_H
#define HUEM_TESTS_SUPPORT_TEMP_DIR_H

#include <stdint.h>

#include <functional>
#include <string>
#include <vector>

class temp_dir {
 public:
  temp_dir();
  ~temp_dir();
  temp_dir(const temp_dir &) = delete;
  temp_dir &operator=(const temp_dir &) = delete;

  std::string path(const std::string &name) const { return root_ + "/" + name; }
  const std::string &root() const { return root_; }
  void write(const std::string &name, const std::vector<uint8_t> &bytes) const;
  std::vector<uint8_t> read(const std::string &name) const;
  bool exists(const std::string &name) const;
  std::vector<std::string> names(const std::string &sub = "") const;  // sorted

 private:
  std::string root_;
};

// A palette file's bytes: the signature, then `table` (768 bytes).
std::vector<uint8_t> palette_bytes(const uint8_t *table);

// Runs `body` in a child process, as an unprivileged user when we are root
// (so permissions bind), with a file size limit when `size_limit` is set
// (so writes fail as on a full disk). Returns the child's exit status.
int run_in_child(const std::function<int()> &body, bool unprivileged, long size_limit = -1);

#endif
