/*
 * File access for the installer, with every failure told as a few words in why. Reading tells a
 * file that is not there from one that can't be read, so a caller can begin a new one in the first
 * case only. A backup takes the text the caller has read, not the file again, and so has to be
 * made before write_file replaces the original.
 */
#include "host/schemes/install/install_files.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "formats/scheme_file.h"
#include "palette/palette_file.h"

namespace install {

namespace {

std::string lower_first(std::string words) {
  if (!words.empty() && words[0] >= 'A' && words[0] <= 'Z') words[0] = (char)(words[0] - 'A' + 'a');
  return words;
}

bool write_all(int fd, const std::string &text) {
  size_t done = 0;
  // write may take only a part, so it goes on from where it stopped. A result of 0 counts as
  // failure, or the loop might never end.
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += (size_t)n;
  }
  return true;
}

}  // namespace

file_state read_text(const std::string &path, std::string *text, std::string *why) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    // A file where a folder of the path should be: the folders' making says so.
    if (errno == ENOENT || errno == ENOTDIR) return file_state::missing;
    *why = strerror(errno);
    return file_state::failed;
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    *why = fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a file";
    close(fd);
    return file_state::failed;
  }
  text->clear();
  char buf[8192];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *why = strerror(errno);
      close(fd);
      return file_state::failed;
    }
    if (n == 0) break;
    text->append(buf, (size_t)n);
    // Checked after each piece, so a huge or growing file is given up at most one buffer past the
    // limit.
    if (text->size() > formats::max_scheme_bytes) {
      *why = "it is larger than any configuration (over 1 MiB)";
      close(fd);
      return file_state::failed;
    }
  }
  close(fd);
  return file_state::read;
}

bool make_folders_for(const std::string &path, std::string *why) {
  // The search starts at 1 to pass over the root's slash, and what follows the last slash is left
  // alone: /a/b/c makes /a and /a/b.
  for (size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    std::string folder = path.substr(0, slash);
    // EEXIST comes for a plain file too, so stat decides; it follows links, and a link to a folder
    // will do.
    if (mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST) {
      struct stat st;
      if (stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
      *why = "can't make folder " + folder + ": something else has its name";
      return false;
    }
    *why = "can't make folder " + folder + ": " + strerror(errno);
    return false;
  }
  return true;
}

bool keep_backup(const std::string &path, const std::string &text, std::string *backup,
                 std::string *why) {
  struct stat st;
  mode_t mode = stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0600;
  for (int k = 1; k < 100; ++k) {
    *backup = path + ".huem-backup" + (k == 1 ? "" : "." + std::to_string(k));
    // O_EXCL makes a taken name, even a dangling link, fail with EEXIST, and the next number is
    // tried. The copy stays private to the user until its text is in and fchmod gives it the
    // original's mode.
    int fd = open(backup->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      *why = "can't keep a backup as " + *backup + ": " + strerror(errno);
      return false;
    }
    bool done = write_all(fd, text) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
    // Kept at once, as close and unlink below can overwrite errno.
    int err = errno;
    // close can be the first to report a failed write, so the backup counts only once it succeeds.
    if (close(fd) != 0 && done) done = false, err = errno;
    if (done) return true;
    unlink(backup->c_str());
    *why = "can't keep a backup as " + *backup + ": " + strerror(err);
    return false;
  }
  *why = "can't keep a backup of " + path + ": " + path + ".huem-backup up to .99 are all taken";
  return false;
}

bool write_file(const std::string &path, const std::string &text, std::string *why) {
  uint16_t saved = save_file_bytes(path.c_str(), text.data(), (uint32_t)text.size());
  if (saved == save_ok) return true;
  *why = lower_first(save_result_words(saved));
  return false;
}

}  // namespace install
