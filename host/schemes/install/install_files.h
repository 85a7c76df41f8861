// The files `huem install` reads and writes: read whole, folders made,
// an old file kept as a backup before anything changes it, and a new one
// written as the editor's Save writes (a complete new file renamed over
// the old, its mode kept; nothing lost on failure).
#ifndef HUEM_HOST_SCHEMES_INSTALL_INSTALL_FILES_H
#define HUEM_HOST_SCHEMES_INSTALL_INSTALL_FILES_H

#include <string>

namespace install {

enum class file_state { missing, read, failed };

// The file's text; on failure `why` says so in a few words.
file_state read_text(const std::string &path, std::string *text, std::string *why);

// The folders down to the file's own, made where missing. False with `why`.
bool make_folders_for(const std::string &path, std::string *why);

// A copy of the file beside it, under the first free one of PATH.huem-backup,
// PATH.huem-backup.2, ...: made new (never over another file), with the
// old one's permissions, and on the disk before the caller goes on.
bool keep_backup(const std::string &path, const std::string &text, std::string *backup,
                 std::string *why);

// `text` under the name as the editor saves. False with `why`; the old
// file is then as it was.
bool write_file(const std::string &path, const std::string &text, std::string *why);

}  // namespace install

#endif
