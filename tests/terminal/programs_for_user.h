// The built programs where an unprivileged user can run them. The build
// may lie in a folder only root may enter (a clone in a mktemp folder), so
// a test that drops to another user when run as root runs copies, huem
// and huem-schemes beside it as they are installed, in a folder of their
// own that is removed with this.
#ifndef HUEM_TESTS_TERMINAL_PROGRAMS_FOR_USER_H
#define HUEM_TESTS_TERMINAL_PROGRAMS_FOR_USER_H

#include <string>

class programs_for_user {
 public:
  // With `unprivileged` false, or when not root, the built programs as
  // they are: nothing is copied.
  explicit programs_for_user(bool unprivileged);
  ~programs_for_user();
  programs_for_user(const programs_for_user &) = delete;
  programs_for_user &operator=(const programs_for_user &) = delete;

  const std::string &huem() const { return huem_; }
  // A file the programs are to read, copied beside them where they were
  // copied (from the source tree, which lies with the build); else `path`.
  std::string readable(const std::string &path) const;

 private:
  std::string huem_;
  std::string copy_dir_;
};

#endif
