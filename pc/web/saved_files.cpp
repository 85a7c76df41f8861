/*
 * Tells saves by a stamp of inode, size and modification time kept for each name: a regular file
 * whose stamp is new or differs is handed to the page. Noting a file beforehand stores its stamp,
 * so the next look passes it over.
 */
#include "pc/web/saved_files.h"

#include <dirent.h>
#include <stdio.h>
#include <sys/stat.h>

#include <vector>

#include "pc/web/page_calls.h"

namespace web {

bool saved_files::stamp_of(const std::string &name, stamp *s) const {
  struct stat st;
  if (stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  *s = {(uint64_t)st.st_ino, (uint64_t)st.st_size,
        (int64_t)st.st_mtim.tv_sec * 1000000000 + st.st_mtim.tv_nsec};
  return true;
}

void saved_files::note_file(const std::string &name) {
  stamp s;
  if (stamp_of(name, &s)) known_[name] = s;
}

void saved_files::offer_changed() {
  DIR *dir = opendir(".");
  if (!dir) return;
  std::vector<std::string> names;
  while (const dirent *e = readdir(dir)) names.emplace_back(e->d_name);
  closedir(dir);
  for (const std::string &name : names) {
    stamp s;
    // Folders, "." and ".." among them, get no stamp and are skipped.
    if (!stamp_of(name, &s)) continue;
    auto known = known_.find(name);
    if (known != known_.end() && known->second == s) continue;
    known_[name] = s;
    FILE *f = fopen(name.c_str(), "rb");
    if (!f) continue;
    std::vector<uint8_t> bytes(s.size);
    size_t got = fread(bytes.data(), 1, bytes.size(), f);
    fclose(f);
    // Should the read fall short of the stamped size, only the bytes read go out.
    huem_page_download(name.c_str(), bytes.data(), (uint32_t)got);
  }
}

}  // namespace web
