// The terminals `huem install` writes for: where each looks for a theme
// or an include, in which format, the one change to its configuration
// that takes the theme in, and how the user turns it on.
#ifndef HUEM_HOST_SCHEMES_INSTALL_INSTALL_TARGETS_H
#define HUEM_HOST_SCHEMES_INSTALL_INSTALL_TARGETS_H

#include <string>
#include <vector>

#include "formats/palette16.h"
#include "host/schemes/install/config_edit.h"

namespace install {

struct install_target {
  const char *name;     // as --terminal takes it
  const char *title;    // as messages name it
  const char *program;  // the program that tells its version, or null
};

const std::vector<install_target> &install_targets();
// By its name, or an alias ("rxvt-unicode"); null for none.
const install_target *target_named(const std::string &name);
// "kitty, alacritty, ...": for the help and the errors.
std::string target_names();

// Where the user's files are: the home folder, and the XDG folders (see
// pc/terminal/session/user_folders.h). A folder unknown is "".
struct user_folders {
  std::string home, config, data;
  std::string kitty;  // $KITTY_CONFIG_DIRECTORY, where it is set
};

struct theme_file {
  std::string path, text;
};

struct install_plan {
  std::string format;       // the export format written
  std::string format_note;  // why that one, where the version decides ("" else)
  std::vector<theme_file> files;
  // --include's changes; none where the configuration is a program
  // (WezTerm's Lua), and `by_hand` says what to add.
  std::vector<config_edit> edits;
  std::string by_hand;
  // --include runs the theme file, a script of settings commands, in
  // place of an edit (GNOME Terminal's gsettings).
  bool include_runs_script = false;
  std::string turn_on;  // without --include: what to do
  std::string once_on;  // what the terminal does then
  std::string problem;  // a folder the plan needs is not known
};

struct install_request {
  const install_target *target = nullptr;
  std::string version;  // the terminal's, where known
  formats::palette16 palette{};
  std::string name;  // the scheme's name, where the format names it
};

// The version as numbers compare: "0.13.2" against "0.13" is later.
// True when `version` is known and earlier than `than`.
bool version_before(const std::string &version, const std::string &than);

// A theme file begins with this in a comment: a file that has it is one
// huem install wrote, and may replace.
extern const char install_marker[];

install_plan plan_install(const install_request &request, const user_folders &folders);

}  // namespace install

#endif
