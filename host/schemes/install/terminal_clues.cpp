#include "host/schemes/install/terminal_clues.h"

#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <fstream>

#include "pc/terminal/caps/tty_identity.h"

namespace install {

namespace {

bool starts_with_folded(std::string_view text, std::string_view start) {
  if (text.size() < start.size()) return false;
  for (size_t k = 0; k < start.size(); ++k)
    if (tolower((unsigned char)text[k]) != start[k]) return false;
  return true;
}

// XTVERSION's answer begins with the program's name, then its version in
// brackets or after a blank: "XTerm(379)", "WezTerm 20240203-110809".
struct version_name {
  const char *start;     // lower case
  const char *terminal;  // null: a program that answers for itself, not for a terminal
};
const version_name version_names[] = {
    {"kitty", "kitty"},         {"foot", "foot"},       {"xterm", "xterm"},
    {"wezterm", "wezterm"},     {"ghostty", "ghostty"}, {"konsole", "konsole"},
    {"alacritty", "alacritty"}, {"urxvt", "urxvt"},     {"rxvt", "urxvt"},
    {"tmux", nullptr},          {"screen", nullptr},
};

std::string version_after(std::string_view answer, size_t name_size) {
  std::string_view rest = answer.substr(name_size);
  while (!rest.empty() && (rest.front() == '(' || rest.front() == ' ' || rest.front() == '-'))
    rest.remove_prefix(1);
  size_t end = 0;
  while (end < rest.size() && (isalnum((unsigned char)rest[end]) || rest[end] == '.')) ++end;
  return std::string(rest.substr(0, end));
}

bool from_version_answer(const std::string &answer, identified *out) {
  for (const version_name &v : version_names) {
    if (!starts_with_folded(answer, v.start)) continue;
    if (!v.terminal) return false;
    out->terminal = v.terminal;
    out->version = version_after(answer, strlen(v.start));
    out->clue = "it answered XTVERSION with " + answer;
    return true;
  }
  return false;
}

// The first number of the secondary attributes says the terminal's kind;
// only these two are one program's own.
bool from_attributes(const std::string &answer, identified *out) {
  std::string kind = answer.substr(0, answer.find(';'));
  const char *terminal = kind == "41" ? "xterm" : kind == "85" ? "urxvt" : nullptr;
  if (!terminal) return false;
  out->terminal = terminal;
  out->clue = "its device attributes (" + answer + ") are " + terminal + "'s";
  return true;
}

// A variable set (to anything, or to `value`) names a terminal. What the
// value of TERM and TERM_PROGRAM names is checked by its start.
struct variable_clue {
  const char *variable;
  const char *value;  // null: set at all; else the value's start
  const char *terminal;
};
const variable_clue variable_clues[] = {
    {"KITTY_WINDOW_ID", nullptr, "kitty"},
    {"TERM", "xterm-kitty", "kitty"},
    {"ALACRITTY_WINDOW_ID", nullptr, "alacritty"},
    {"ALACRITTY_SOCKET", nullptr, "alacritty"},
    {"ALACRITTY_LOG", nullptr, "alacritty"},
    {"TERM", "alacritty", "alacritty"},
    {"TERM", "foot", "foot"},
    {"WEZTERM_PANE", nullptr, "wezterm"},
    {"TERM_PROGRAM", "WezTerm", "wezterm"},
    {"GHOSTTY_RESOURCES_DIR", nullptr, "ghostty"},
    {"TERM_PROGRAM", "ghostty", "ghostty"},
    {"TERM", "xterm-ghostty", "ghostty"},
    {"KONSOLE_VERSION", nullptr, "konsole"},
    {"GNOME_TERMINAL_SCREEN", nullptr, "gnome-terminal"},
    {"GNOME_TERMINAL_SERVICE", nullptr, "gnome-terminal"},
    {"XTERM_VERSION", nullptr, "xterm"},
    {"TERM", "rxvt-unicode", "urxvt"},
    {"COLORTERM", "rxvt", "urxvt"},
};

bool from_environment(const terminal_clues &c, identified *out) {
  for (const variable_clue &v : variable_clues) {
    const char *set = c.environment(v.variable);
    if (!set || (!*set && !v.value)) continue;
    if (v.value && strncmp(set, v.value, strlen(v.value)) != 0) continue;
    out->terminal = v.terminal;
    out->clue = std::string(v.variable) + (v.value ? "=" + std::string(set) : " is set");
    if (strcmp(v.variable, "KONSOLE_VERSION") == 0 || strcmp(v.variable, "XTERM_VERSION") == 0)
      out->version = set;
    return true;
  }
  return false;
}

// As the kernel names them: cut to 15 bytes.
struct program_name {
  const char *name;
  const char *terminal;
};
const program_name program_names[] = {
    {"kitty", "kitty"},
    {"alacritty", "alacritty"},
    {"foot", "foot"},
    {"footclient", "foot"},
    {"xterm", "xterm"},
    {"urxvt", "urxvt"},
    {"urxvtd", "urxvt"},
    {"rxvt-unicode", "urxvt"},
    {"konsole", "konsole"},
    {"xfce4-terminal", "xfce4-terminal"},
    {"gnome-terminal-", "gnome-terminal"},
    {"ghostty", "ghostty"},
    {"wezterm-gui", "wezterm"},
};

bool from_ancestors(const terminal_clues &c, identified *out) {
  for (const std::string &a : c.ancestors)
    for (const program_name &p : program_names)
      if (a == p.name) {
        out->terminal = p.terminal;
        out->clue = "it runs under " + a;
        return true;
      }
  return false;
}

}  // namespace

identified identify_terminal(const terminal_clues &clues) {
  identified found;
  if (from_version_answer(clues.version_answer, &found) ||
      from_attributes(clues.attributes_answer, &found) || from_environment(clues, &found) ||
      from_ancestors(clues, &found))
    return found;
  const char *term = clues.environment("TERM");
  // Several terminals are made of VTE and say only that.
  if (const char *vte = clues.environment("VTE_VERSION"); vte && *vte)
    found.clue = "it is a VTE terminal (VTE_VERSION is set), which could be any of several";
  else if (term && strncmp(term, "linux", 5) == 0)
    found.clue =
        "it is the Linux console, which reads no theme file: huem export vtrgb or "
        "vt-kernel writes its colours (see huem(1))";
  else if (!clues.version_answer.empty())
    found.clue = "it answered XTVERSION with " + clues.version_answer;
  return found;
}

namespace {

// Its name and its parent, from /proc; false where there is no such process.
bool read_process(pid_t pid, std::string *name, pid_t *parent) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  // "PID (NAME) STATE PPID ...": the name may hold blanks and brackets.
  size_t open = line.find('('), close = line.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open) return false;
  *name = line.substr(open + 1, close - open - 1);
  *parent = (pid_t)atol(line.c_str() + close + 4);
  return true;
}

}  // namespace

terminal_clues gather_clues() {
  terminal_clues c;
  c.environment = [](const char *name) -> const char * { return getenv(name); };
  pid_t pid = getppid();
  std::string name;
  // Bounded: a loop in what /proc says must not hang the command.
  for (int k = 0; k < 64 && pid > 1 && read_process(pid, &name, &pid); ++k)
    c.ancestors.push_back(name);
  term::terminal_identity said = term::ask_tty_identity();
  c.version_answer = said.version;
  c.attributes_answer = said.attributes;
  return c;
}

}  // namespace install
