// The one change `huem install --include` makes to a terminal's own
// configuration, worked out on its text: a line that takes the theme file
// in, or the few settings that choose it. Nothing else of the file moves.
#ifndef HUEM_HOST_SCHEMES_INSTALL_CONFIG_EDIT_H
#define HUEM_HOST_SCHEMES_INSTALL_CONFIG_EDIT_H

#include <string>
#include <utility>
#include <vector>

namespace install {

enum class edit_kind {
  // `line` after everything: where later settings win (kitty, X resources).
  last_line,
  // `line` before the first [section] or [table]: where the file's
  // top-level settings must stand (foot's include, alacritty's import).
  first_line,
  // `keys` set in [section] ("" for the top, before any section): a
  // key there is replaced, one missing added at the section's end, a
  // section missing added at the file's end.
  set_keys,
};

struct config_edit {
  std::string path = {};  // the file changed
  edit_kind kind = edit_kind::last_line;
  std::string line = {};     // of last_line and first_line, maybe several lines
  std::string section = {};  // of set_keys, without its brackets
  std::vector<std::pair<std::string, std::string>> keys = {};
  std::string separator = "=";  // between a key and its value, as written
  // A key the file may already have (alacritty's `import` list), which
  // one more line would set twice: where it is there the edit is refused
  // and the user asked to add the line to it.
  std::string single_key = {};
};

struct edit_result {
  enum { changed, already, refused } outcome;
  std::string text;  // changed: the new text; refused: why, for the user
};

edit_result apply_edit(const std::string &old_text, const config_edit &edit);

}  // namespace install

#endif
