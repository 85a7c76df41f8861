/*
 * Settles what a shell user typed before and around the core's huem_main(). run_help_option() and
 * take_colour_option() return -1 when the caller should carry on, and an exit status otherwise.
 * run_shell_command_line() replaces a bare palette name with a path found through
 * palette_folders() and leaves the loading to the core. take_colour_option() cuts argc down to 1,
 * so it has to come before the core reads the command line.
 */
#include "pc/terminal/shell_conventions.h"

#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "control/banner.h"
#include "control/entry.h"
#include "pc/terminal/user_messages.h"

#ifndef HUEM_INSTALLED_PALETTES
// Stands in only when the build defines no folder of its own.
#define HUEM_INSTALLED_PALETTES "/usr/local/share/huem/palettes"
#endif

namespace term {

namespace {

const char usage_text[] =
    "usage: huem [LOAD filespec]\n"
    "\n"
    "  huem              edit the sixteen text colours, live, in this terminal\n"
    "  huem --colour direct|256   the same, drawing colours the terminal cannot\n"
    "                    keep in 24-bit colour or in the nearest of the 256\n"
    "  huem LOAD NAME    set the colours of a palette file and end; NAME is\n"
    "                    looked for as typed, then with .pal, then in\n"
    "                    $XDG_CONFIG_HOME/huem (~/.config/huem) and in the\n"
    "                    installed palettes, <prefix>/share/huem/palettes;\n"
    "                    NAME may also be any scheme file huem import reads\n"
    "  huem show [FILE]  the sixteen colours of FILE or of this terminal,\n"
    "                    with their contrast on colours 0 and 7\n"
    "  huem export FORMAT [FILE]   FILE's colours, or this terminal's, as FORMAT\n"
    "  huem import FILE [-o OUT]   a scheme file as a HUEM palette file\n"
    "  huem formats      the scheme formats export and import know\n"
    "  huem --help, -h   this text\n"
    "  huem --version    the version\n"
    "\n"
    "In the editor: Alt-H help, Alt-C contrast, Alt-L load, Alt-S save, Alt-Q quit,\n"
    "F10 or Alt-P back to the built-in colours. See huem(1).\n";

bool is_word(const char *arg, const char *word) {
  return strcmp(arg, word) == 0;
}

// As the core's command line reads it: A-Z and a-z folded, nothing else.
bool is_load_keyword(const char *word) {
  const char *keyword = "LOAD";
  // A shorter word fails at its ending zero, so nothing past it is read; a longer one, such as
  // LOADED, passes the loop and fails the last test.
  for (; *keyword; ++word, ++keyword) {
    char c = *word >= 'a' && *word <= 'z' ? (char)(*word - 'a' + 'A') : *word;
    if (c != *keyword) return false;
  }
  return *word == 0;
}

// A folder of that name counts as well, since F_OK asks only whether the path is there.
bool exists(const std::string &path) {
  return access(path.c_str(), F_OK) == 0;
}

std::string user_folder() {
  const char *config = getenv("XDG_CONFIG_HOME");
  // A relative one is to be ignored, as the convention says.
  if (config && config[0] == '/') return std::string(config) + "/huem";
  // An empty XDG_CONFIG_HOME ends up here too. Without a usable HOME the result is empty, which
  // palette_folders() leaves out.
  const char *home = getenv("HOME");
  return home && *home ? std::string(home) + "/.config/huem" : std::string();
}

std::string installed_folder_beside_program() {
  char exe[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return std::string();
  // readlink() writes no ending zero, so the length has to come from n.
  std::string path(exe, (size_t)n);
  size_t bin = path.rfind('/');
  if (bin == std::string::npos || bin == 0) return std::string();
  // Two slashes back from the end is the prefix: /opt/huem/bin/huem has them at 13 and 9, giving
  // /opt/huem/share/huem/palettes. The test for bin == 0 above keeps bin - 1 from wrapping round.
  size_t prefix = path.rfind('/', bin - 1);
  if (prefix == std::string::npos) return std::string();
  return path.substr(0, prefix) + "/share/huem/palettes";
}

// The first of the folders that holds NAME or NAME.pal; empty for none.
std::string find_in_folders(const std::string &name) {
  // The folder outranks the ending: NAME.pal in an earlier folder wins over a plain NAME in a
  // later one.
  for (const std::string &folder : palette_folders())
    for (const char *ending : {"", ".pal"}) {
      std::string path = folder + "/" + name + ending;
      if (exists(path)) return path;
    }
  return std::string();
}

}  // namespace

std::vector<std::string> palette_folders() {
  std::vector<std::string> folders;
  // The order is the search order, the user's own folder first. Comparing neighbours is enough to
  // drop the usual repeat: with the default above, /usr/local/bin/huem yields the same folder from
  // its own place and from the macro.
  for (const std::string &f :
       {user_folder(), installed_folder_beside_program(), std::string(HUEM_INSTALLED_PALETTES)})
    if (!f.empty() && (folders.empty() || folders.back() != f)) folders.push_back(f);
  return folders;
}

int run_help_option(int argc, char **argv) {
  if (argc == 2 && (is_word(argv[1], "--help") || is_word(argv[1], "-h"))) {
    tell_lines(stdout, usage_text);
    return fflush(stdout) == 0 ? 0 : 1;
  }
  if (argc == 2 && is_word(argv[1], "--version")) {
    print_banner_to(stdout);
    return fflush(stdout) == 0 ? 0 : 1;
  }
  return -1;
}

int take_colour_option(int &argc, char **argv, colour_choice *chosen) {
  const char *const option = "--colour";
  const size_t length = strlen(option);
  const char *word = nullptr;
  // Both spellings lead to word: for --colour=256 the first 8 characters match, the ninth is the
  // equals sign, and word starts just after it. A bare --colour becomes an empty word, so it gets
  // the error message below instead of passing as no option.
  if (argc == 3 && is_word(argv[1], option))
    word = argv[2];
  else if (argc == 2 && strncmp(argv[1], option, length) == 0 && argv[1][length] == '=')
    word = argv[1] + length + 1;
  else if (argc == 2 && is_word(argv[1], option))
    word = "";
  if (!word) return -1;
  if (is_word(word, "direct")) {
    *chosen = colour_choice::direct;
  } else if (is_word(word, "256")) {
    *chosen = colour_choice::cube;
  } else {
    tell_line(stderr, std::string("huem: --colour takes direct or 256, not \"") + word +
                          "\"; see huem --help");
    return 1;
  }
  // The option is used up: the caller's argc now counts the program name alone, and -1 lets the
  // start go on.
  argc = 1;
  return -1;
}

int run_shell_command_line(int argc, char **argv) {
  // Only a bare name is looked for elsewhere: a path means that path.
  bool by_name = argc == 3 && is_load_keyword(argv[1]) && argv[2][0] != 0 &&
                 strchr(argv[2], '/') == nullptr && !exists(argv[2]) &&
                 !exists(std::string(argv[2]) + ".pal");
  // argv[2] may point into this string while the core runs, so it must live until huem_main()
  // returns.
  std::string found = by_name ? find_in_folders(argv[2]) : std::string();
  char *typed = by_name ? argv[2] : nullptr;
  if (!found.empty()) argv[2] = found.data();
  int status = huem_main(argc, argv);
  // The caller's argument goes back before found is destroyed, or argv[2] would be left dangling.
  if (typed) argv[2] = typed;
  // Nothing by that name anywhere: the core said it could not open it.
  if (by_name && found.empty() && status != 0) {
    std::string line =
        std::string("huem: looked for ") + typed + " and " + typed + ".pal in this folder";
    std::vector<std::string> folders = palette_folders();
    // The last folder is joined with "and", the others with commas: two folders A and B read "in
    // this folder, A/ and B/".
    for (size_t k = 0; k < folders.size(); ++k)
      line += (k + 1 < folders.size() ? ", " : " and ") + folders[k] + "/";
    tell_line(stderr, line);
  }
  return status;
}

}  // namespace term
