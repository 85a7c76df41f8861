// The editor's saves on the web: its files are in the page's memory, so
// a file it has written is handed to the user as a download.
#ifndef HUEM_PC_WEB_SAVED_FILES_H
#define HUEM_PC_WEB_SAVED_FILES_H

#include <stdint.h>

#include <map>
#include <string>

namespace web {

class saved_files {
 public:
  // The file as it is now is known: no download for it.
  void note_file(const std::string &name);
  // Offers each file of the folder that is new or changed since the last
  // look as a download.
  void offer_changed();

 private:
  struct stamp {
    uint64_t node, size;
    int64_t modified_ns;
    bool operator==(const stamp &) const = default;
  };
  bool stamp_of(const std::string &name, stamp *s) const;

  std::map<std::string, stamp> known_;
};

}  // namespace web

#endif
