// The seam's save on a POSIX host. A file is replaced by a new one
// written beside it, made durable and renamed over it, so that at every
// moment the name holds either the whole old file or the whole new one.
// Where that would lose something (a hard link, a folder we may not
// write), the file is written in place instead, its old bytes put back if
// the write fails.
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <string>

#include "pc/emulated/file_save.h"
#include "pc/emulated/theme_save.h"
#include "pc/emulated/write_all.h"
#include "platform/pc.h"

namespace {

int cause_of(int err) {
  switch (err) {
    case ENOSPC:
      return save_no_space;
    case EDQUOT:
      return save_over_quota;
    case EACCES:
    case EPERM:
      return save_denied;
    case EROFS:
      return save_disk_read_only;
    case ENOENT:
      return save_no_folder;
    case ENOTDIR:
      return save_not_folder;
    case EISDIR:
      return save_is_folder;
    case ENAMETOOLONG:
      return save_name_too_long;
    case EFBIG:
      return save_too_large;
    case EIO:
      return save_disk_error;
    case EBUSY:
    case ETXTBSY:
      return save_busy;
    case EMFILE:
    case ENFILE:
      return save_too_many_files;
    case ENOMEM:
      return save_no_memory;
    default:
      return save_write_error;
  }
}

size_t size_of(const file_bytes &b) {
  return (size_t)b.head_size + b.body_size;
}

bool write_bytes(int fd, const file_bytes &b) {
  return emu::write_all(fd, b.head, b.head_size, {0, 0}) &&
         emu::write_all(fd, b.body, b.body_size, {0, (off_t)b.head_size});
}

bool write_stream(int fd, const void *data, size_t size) {
  return emu::write_all(fd, data, size);
}

// A file's state as a save or a load left it: the same name with another
// identity is a file another program put in its place, the same one with
// another size or time one it wrote over. The change time is left out: a
// rename sets it, our own included.
struct stamp {
  dev_t dev;
  ino_t ino;
  off_t size;
  struct timespec mtime;
  bool operator==(const stamp &o) const {
    return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec;
  }
};

stamp stamp_from(const struct stat &st) {
  return {st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

// The file remembered, under its full path, so that the names "x" and
// "./x" are one file.
struct known_file {
  std::string path;
  stamp was;
  bool saved = false;
};
known_file known;

// Into a buffer of ours: the C library's own allocation would not be
// the program's to free where malloc is wrapped (the soak's heap watch).
std::string full_path(const char *target) {
  char full[PATH_MAX];
  return realpath(target, full) ? full : "";
}

void remember(const char *target, const struct stat &st, bool saved) {
  known.path = full_path(target);
  known.was = stamp_from(st);
  known.saved = saved;
}

// A signal that ends the program waits until the save is over, so that it
// never leaves a temporary file behind, nor a file half written in place.
class endings_held {
 public:
  endings_held() {
    sigset_t held;
    sigemptyset(&held);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, s);
    sigprocmask(SIG_BLOCK, &held, &before_);
  }
  ~endings_held() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
  endings_held(const endings_held &) = delete;
  endings_held &operator=(const endings_held &) = delete;

 private:
  sigset_t before_;
};

std::string folder_of(const std::string &path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Names nobody can guess, so that nobody can take them first on purpose;
// the clock and the process only where the kernel has no randomness to give.
uint64_t random_word() {
  uint64_t word = 0;
#ifdef __EMSCRIPTEN__
  // A browser has no getrandom; its getentropy never waits.
  if (getentropy(&word, sizeof word) == 0) return word;
#else
  if (getrandom(&word, sizeof word, GRND_NONBLOCK) == (ssize_t)sizeof word) return word;
#endif
  static uint64_t count = 0;
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  word = (uint64_t)now.tv_nsec ^ ((uint64_t)now.tv_sec << 30) ^ ((uint64_t)getpid() << 48) ^
         (++count * 0x9E3779B97F4A7C15u);
  word ^= word >> 31;
  word *= 0xBF58476D1CE4E5B9u;
  return word ^ (word >> 29);
}

// A new file beside the target, made with O_EXCL so it is never one that
// was there. A name taken is tried again with another; any other failure
// fails every name alike. The file is made 0600 when it replaces one, so
// that nothing of a private file is readable before its mode is copied.
int create_temp(const std::string &folder, bool replacing, std::string *name) {
  const int tries = 100;
  for (int k = 0; k < tries; ++k) {
    char part[32];
    snprintf(part, sizeof part, "huem-%012llx.tmp",
             (unsigned long long)(random_word() & 0xFFFFFFFFFFFFull));
    *name = folder + part;
    int fd = open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                  replacing ? 0600 : 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// The owner where we may give a file away (root may; others may only
// choose a group of their own), then the mode, which a change of owner
// may clear the set-id bits of. A file left in the saver's group loses
// what the old group was allowed: that group was not the saver's to open
// it to. The mode is what keeps a private file private, so a save that
// cannot copy it fails.
bool keep_owner_and_mode(int fd, const struct stat &old) {
  mode_t mode = old.st_mode & 07777;
  if (fchown(fd, old.st_uid, old.st_gid) != 0 && fchown(fd, (uid_t)-1, old.st_gid) != 0)
    mode &= ~(mode_t)(S_IRWXG | S_ISGID);
  return fchmod(fd, mode) == 0;
}

void sync_folder(const std::string &folder) {
  int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // The rename is done: whatever this says, the name holds the new file
  // now, and there is nothing to undo.
  fsync(fd);
  close(fd);
}

// Overwrites the file itself, for the cases where replacing it would lose
// something. The old bytes are read first and written back if the new
// ones do not all go, and room for a longer file is asked for before a
// byte of the old one is touched.
int write_in_place(const char *target, const file_bytes &b) {
  int fd = open(target, O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY);
  if (fd < 0) return errno == EACCES ? save_file_read_only : cause_of(errno);
  struct stat st;
  if (fstat(fd, &st) != 0) {
    int err = errno;
    close(fd);
    return cause_of(err);
  }
  std::string old((size_t)st.st_size, '\0');
  ssize_t got = 0;
  int err = 0;
  while ((size_t)got < old.size() && err == 0) {
    ssize_t n = pread(fd, old.data() + got, old.size() - (size_t)got, got);
    if (n < 0 && errno != EINTR) err = errno;
    if (n == 0) break;
    if (n > 0) got += n;
  }
  if (err != 0) {
    // Without the old bytes there is nothing to put back.
    close(fd);
    return cause_of(err);
  }
  old.resize((size_t)got);
  if (size_of(b) > old.size()) {
    err = posix_fallocate(fd, (off_t)old.size(), (off_t)(size_of(b) - old.size()));
    // A file system that cannot set room aside still takes the writes.
    if (err == EINVAL || err == EOPNOTSUPP) err = 0;
  }
  if (err == 0 && (!write_bytes(fd, b) || ftruncate(fd, (off_t)size_of(b)) != 0 || fsync(fd) != 0))
    err = errno;
  if (err != 0) {
    emu::write_all(fd, old.data(), old.size(), {0, 0});
    if (ftruncate(fd, (off_t)old.size()) == 0) fsync(fd);
    close(fd);
    return cause_of(err);
  }
  bool stamped = fstat(fd, &st) == 0;
  if (close(fd) != 0) return cause_of(errno);
  if (stamped) remember(target, st, true);
  return save_ok;
}

int write_device(const char *target, const file_bytes &b) {
  int fd = open(target, O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return cause_of(errno);
  bool done = write_stream(fd, b.head, b.head_size) && write_stream(fd, b.body, b.body_size);
  int err = done ? 0 : errno;
  if (close(fd) != 0 && err == 0) err = errno;
  return err ? cause_of(err) : save_ok;
}

// The new file, complete and on the disk, before its rename: a crash at
// any moment leaves the old file or the new one, never a part of either.
int fill_temp(int fd, const file_bytes &b, const struct stat *old, struct stat *written) {
  if (!write_bytes(fd, b)) return cause_of(errno);
  if (old && !keep_owner_and_mode(fd, *old)) return cause_of(errno);
  if (fsync(fd) != 0) return cause_of(errno);
  if (fstat(fd, written) != 0) return cause_of(errno);
  return save_ok;
}

int replace_file(const char *target, bool exists, const file_bytes &b) {
  std::string path = target, folder = folder_of(path);
  if (folder.size() == path.size()) return save_cannot_open;
  struct stat old;
  if (exists) {
    if (stat(target, &old) != 0) return cause_of(errno);
    // Root may write any file, so only a check as the user's own stands
    // for what the user may do; a file we may not write is not ours to
    // replace, though the folder would let us.
    if (faccessat(AT_FDCWD, target, W_OK, AT_EACCESS) != 0)
      return errno == EACCES ? save_file_read_only : cause_of(errno);
    // A new file would leave the other names with the old one.
    if (old.st_nlink > 1) return write_in_place(target, b);
  }
  std::string temp;
  int fd = create_temp(folder, exists, &temp);
  if (fd < 0) {
    int err = errno;
    // A folder we may not write, around a file we may.
    if (exists && (err == EACCES || err == EPERM)) return write_in_place(target, b);
    return cause_of(err);
  }
  struct stat written;
  int result = fill_temp(fd, b, exists ? &old : nullptr, &written);
  if (close(fd) != 0 && result == save_ok) result = cause_of(errno);
  if (result == save_ok && rename(temp.c_str(), target) != 0) result = cause_of(errno);
  if (result != save_ok) {
    unlink(temp.c_str());
    return result;
  }
  sync_folder(folder);
  remember(target, written, true);
  return save_ok;
}

}  // namespace

namespace emu {

void forget_known_file() {
  known = known_file();
}

}  // namespace emu

int pc_save_file(const char *target, file_kind kind, const file_bytes *bytes) {
  // A terminal's theme: written by the scheme helper as the save's export,
  // or refused there; never a file of that name here.
  if (emu::names_terminal(target))
    return emu::take_theme_written(target) ? save_ok : save_cannot_open;
  const file_bytes &b = *bytes;
  endings_held held;
  switch (kind) {
    case file_pipe:
      return save_is_pipe;
    case file_other:
      return write_device(target, b);
    case file_regular:
      return replace_file(target, true, b);
    default:
      return replace_file(target, false, b);
  }
}

void pc_note_loaded_file(const char *target) {
  struct stat st;
  if (stat(target, &st) == 0 && S_ISREG(st.st_mode))
    remember(target, st, false);
  else
    emu::forget_known_file();
}

int pc_file_changed(const char *target) {
  if (known.path.empty() || full_path(target) != known.path) return file_as_known;
  struct stat st;
  if (stat(target, &st) == 0 && stamp_from(st) == known.was) return file_as_known;
  return known.saved ? file_changed_since_save : file_changed_since_load;
}
