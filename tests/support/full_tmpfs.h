// A filesystem of a few pages mounted over a folder, which the test then
// fills: a disk that is full. Mounting needs root; mounted() says whether
// it worked.
#ifndef HUEM_TESTS_SUPPORT_FULL_TMPFS_H
#define HUEM_TESTS_SUPPORT_FULL_TMPFS_H

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "support/temp_dir.h"

class full_tmpfs {
 public:
  full_tmpfs(const temp_dir &dir, const std::string &name) : at_(dir.path(name)) {
    mkdir(at_.c_str(), 0755);
    mounted_ = mount("tmpfs", at_.c_str(), "tmpfs", 0, "size=64k") == 0;
  }
  ~full_tmpfs() {
    if (mounted_) umount2(at_.c_str(), MNT_DETACH);
  }
  full_tmpfs(const full_tmpfs &) = delete;
  full_tmpfs &operator=(const full_tmpfs &) = delete;
  bool mounted() const { return mounted_; }

  // Whatever fits, until nothing more does.
  void fill() const {
    int fd = open((at_ + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    static const char block[4096] = {};
    while (write(fd, block, sizeof block) > 0) {
    }
    while (write(fd, block, 1) > 0) {
    }
    close(fd);
  }

 private:
  std::string at_;
  bool mounted_ = false;
};

#endif
