/*
 * Decides, for each terminal, which theme files an install writes, which change to the terminal's
 * own configuration takes them in, and what the user is told. plan_install finds the target's
 * planner by name, makes sure the folders it builds on are known, and lets it fill the plan. The
 * planners get their theme text from written and choose formats and settings by version_before.
 * They write nothing themselves; the only look at the disk is for which configuration file or
 * program is there.
 */
#include "host/schemes/install/install_targets.h"

#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "formats/colour_text.h"
#include "formats/format_table.h"
#include "host/schemes/install/program_run.h"

namespace install {

const char install_marker[] = "Written by huem install";

namespace {

// The first word is what target_named and planners match, the second the title used in messages.
// An entry added here needs one in planners too, or plan_install ends with "no plan for".
const std::vector<install_target> targets = {
    {"kitty", "kitty", "kitty"},
    {"alacritty", "alacritty", "alacritty"},
    {"foot", "foot", "foot"},
    {"xterm", "xterm", nullptr},
    {"urxvt", "urxvt", nullptr},
    {"konsole", "Konsole", nullptr},
    {"xfce4-terminal", "xfce4-terminal", nullptr},
    {"ghostty", "Ghostty", nullptr},
    {"wezterm", "WezTerm", nullptr},
    {"gnome-terminal", "GNOME Terminal", nullptr},
};

// The format must be one the table knows and can write, as its writer is called straight away.
std::string written(const install_request &r, const std::string &format) {
  const formats::scheme_format *f = formats::format_named(format);
  std::string text = f->write(r.palette, r.name);
  // The marker in the format's own comment, after a script's first line.
  const char *comment = format == "xresources" ? "! " : "# ";
  std::string mark = std::string(comment) + install_marker + " for " + r.target->title +
                     "; it writes this file again at every install.\n";
  // A script's #! line works only as the very first line, so the marker goes in after its newline;
  // in other files it goes at offset 0.
  size_t at = text.starts_with("#!") ? text.find('\n') + 1 : 0;
  text.insert(at, mark);
  return text;
}

bool exists(const std::string &path) {
  return access(path.c_str(), F_OK) == 0;
}

// The first of the files a terminal reads its configuration from that is
// there, else the first, where a new one goes.
std::string first_there(const std::vector<std::string> &paths) {
  // The order of paths is the order of preference, and the list must not be empty.
  for (const std::string &p : paths)
    if (exists(p)) return p;
  return paths.front();
}

void plan_kitty(const install_request &r, const user_folders &f, install_plan *p) {
  std::string dir = f.kitty.empty() ? f.config + "/kitty" : f.kitty;
  p->format = "kitty";
  p->files = {{dir + "/huem.conf", written(r, "kitty")}};
  // The include has no folder, as kitty looks for it beside the file that includes it; both must
  // stay in dir.
  p->edits = {{dir + "/kitty.conf", edit_kind::last_line, "include huem.conf"}};
  p->once_on =
      "new kitty windows start with these colours; ctrl+shift+F5 reloads them in open ones";
}

void plan_alacritty(const install_request &r, const user_folders &f, install_plan *p) {
  // An unknown version is never before another, so it gets TOML.
  bool yaml = version_before(r.version, "0.13");
  std::string ending = yaml ? "yml" : "toml";
  p->format = yaml ? "alacritty-yaml" : "alacritty";
  p->format_note = yaml ? "alacritty " + r.version + " reads YAML (TOML from 0.13 on)" : "";
  std::string theme = f.config + "/alacritty/huem." + ending;
  p->files = {{theme, written(r, p->format)}};
  // Looked for by the ending chosen above, so an alacritty.yml left from older days is passed over
  // when the version reads TOML.
  std::string main = first_there(
      {f.config + "/alacritty/alacritty." + ending, f.config + "/alacritty." + ending,
       f.home + "/.config/alacritty/alacritty." + ending, f.home + "/.alacritty." + ending});
  config_edit e{main};
  e.single_key = "import";
  if (yaml) {
    e.kind = edit_kind::first_line;
    e.line = "import:\n  - " + theme;
  } else if (!version_before(r.version, "0.14") && !r.version.empty()) {
    // From 0.14 on the list is a setting of [general].
    e.kind = edit_kind::set_keys;
    e.section = "general";
    e.separator = " = ";
    e.keys = {{"import", "[\"" + theme + "\"]"}};
  } else {
    e.kind = edit_kind::first_line;
    e.line = "import = [\"" + theme + "\"]";
  }
  p->edits = {e};
  p->once_on = "new alacritty windows start with these colours (colours set in " + main +
               " itself still win over them)";
}

void plan_foot(const install_request &r, const user_folders &f, install_plan *p) {
  // By this test 1.22.3 is old, while 1.23.0 and an unknown version are not.
  bool old = version_before(r.version, "1.23");
  p->format = old ? "foot-1.22" : "foot";
  p->format_note = old ? "foot " + r.version + " reads [colors], not [colors-dark]" : "";
  std::string theme = f.config + "/foot/huem.ini";
  p->files = {{theme, written(r, p->format)}};
  p->edits = {{f.config + "/foot/foot.ini", edit_kind::first_line, "include=" + theme}};
  p->once_on =
      "new foot windows start with these colours (colours foot.ini sets after the "
      "include still win over them)";
}

// Serves xterm and urxvt alike: both write the same theme file and the same include, and only the
// title in the marker and messages differs.
void plan_x_resources(const install_request &r, const user_folders &f, install_plan *p) {
  std::string theme = f.home + "/.Xresources.d/huem";
  p->format = "xresources";
  p->files = {{theme, written(r, "xresources")}};
  p->edits = {{f.home + "/.Xresources", edit_kind::last_line, "#include \"" + theme + "\""}};
  p->turn_on = "xrdb -merge " + theme + " sets it for this X session";
  p->once_on = std::string("new ") + r.target->title +
               " windows start with these colours once the X resources hold them: xrdb -merge " +
               f.home + "/.Xresources now, and at every login where the session loads that file";
}

void plan_konsole(const install_request &r, const user_folders &f, install_plan *p) {
  std::string dir = f.data + "/konsole";
  p->format = "konsole";
  // The names hang together: ColorScheme=huem is huem.colorscheme without its ending, and
  // DefaultProfile below is the profile's file name. Renaming one means renaming the other. The
  // profile is not a format's output, so its marker is put in here and not by written.
  p->files = {{dir + "/huem.colorscheme", written(r, "konsole")},
              {dir + "/HUEM.profile", std::string("# ") + install_marker +
                                          " for Konsole: a profile with the huem colour scheme.\n"
                                          "[Appearance]\nColorScheme=huem\n\n"
                                          "[General]\nName=HUEM\nParent=FALLBACK/\n"}};
  config_edit e{f.config + "/konsolerc", edit_kind::set_keys};
  e.section = "Desktop Entry";
  e.keys = {{"DefaultProfile", "HUEM.profile"}};
  p->edits = {e};
  p->turn_on =
      "konsole --profile HUEM opens a window with it; or choose the HUEM profile as the "
      "default, or the scheme " +
      formats::scheme_name(r.name) + " in a profile's Appearance, in Konsole's settings";
  p->once_on = "new Konsole windows start with the HUEM profile and its colours";
}

void plan_xfce(const install_request &r, const user_folders &f, install_plan *p) {
  p->format = "xfce4-terminal";
  std::string theme = written(r, "xfce4-terminal");
  p->files = {{f.data + "/xfce4/terminal/colorschemes/huem.theme", theme}};
  // terminalrc takes the preset's own colour keys, all but its name.
  config_edit e{f.config + "/xfce4/terminal/terminalrc", edit_kind::set_keys};
  e.section = "Configuration";
  for (const formats::text_line &l : formats::split_lines(theme)) {
    size_t eq = l.text.find('=');
    // Leaves out comments, written's marker line among them, section headers and lines that set
    // nothing. An = was found, so the line has a first character to look at.
    if (eq == std::string_view::npos || l.text[0] == '#' || l.text[0] == '[') continue;
    if (l.text.substr(0, eq) != "Name")
      e.keys.emplace_back(std::string(l.text.substr(0, eq)), std::string(l.text.substr(eq + 1)));
  }
  p->edits = {e};
  p->turn_on = "choose " + formats::scheme_name(r.name) +
               " under Preferences, Colors, Presets (--include sets its colours in terminalrc "
               "instead)";
  p->once_on = "xfce4-terminal windows take these colours, the open ones too";
}

void plan_ghostty(const install_request &r, const user_folders &f, install_plan *p) {
  p->format = "ghostty";
  p->files = {{f.config + "/ghostty/themes/huem", written(r, "ghostty")}};
  // The section stays empty, so theme is set before any header; its value is the name of the file
  // under themes.
  config_edit e{f.config + "/ghostty/config", edit_kind::set_keys};
  e.separator = " = ";
  e.keys = {{"theme", "huem"}};
  p->edits = {e};
  p->once_on =
      "new Ghostty windows start with these colours; reloading its configuration "
      "applies them to open ones";
}

void plan_wezterm(const install_request &r, const user_folders &f, install_plan *p) {
  p->format = "wezterm";
  p->files = {{f.config + "/wezterm/colors/huem.toml", written(r, "wezterm")}};
  // The scheme is chosen by its own name, not by the file name huem.toml, so this must be the same
  // scheme_name of r.name that the user sees.
  std::string line = "config.color_scheme = \"" + formats::scheme_name(r.name) + "\"";
  p->by_hand =
      "wezterm.lua is a program, which huem does not rewrite: add " + line + " to it yourself";
  p->turn_on = "add " + line + " to wezterm.lua";
  p->once_on = "WezTerm takes these colours as soon as it reloads wezterm.lua";
}

void plan_gnome(const install_request &r, const user_folders &f, install_plan *p) {
  std::string script = f.config + "/huem/gnome-terminal.sh";
  p->format = "gnome-terminal";
  p->files = {{script, written(r, "gnome-terminal")}};
  // There is no configuration file to edit: taking the theme in means running the script, which
  // needs gsettings on the PATH. Without it by_hand says why that can't be done.
  p->include_runs_script = on_path("gsettings");
  if (!p->include_runs_script)
    p->by_hand =
        "GNOME Terminal keeps its colours in its settings database, set through "
        "gsettings, which is not installed here";
  p->turn_on = "sh " + script + " sets the default profile's colours through gsettings";
  p->once_on = "GNOME Terminal's windows of the default profile take these colours at once";
}

using planner = void (*)(const install_request &, const user_folders &, install_plan *);

struct target_planner {
  const char *name;
  planner plan;
  bool needs_home;  // its files are under $HOME itself, not an XDG folder
};
// Matched by name, so the order is free, but each name must be spelt as in targets.
const target_planner planners[] = {
    {"kitty", plan_kitty, false},         {"alacritty", plan_alacritty, false},
    {"foot", plan_foot, false},           {"xterm", plan_x_resources, true},
    {"urxvt", plan_x_resources, true},    {"konsole", plan_konsole, false},
    {"xfce4-terminal", plan_xfce, false}, {"ghostty", plan_ghostty, false},
    {"wezterm", plan_wezterm, false},     {"gnome-terminal", plan_gnome, false},
};

// The numbers of a version, as far as it has them: "0.13.2-dev" is 0, 13, 2.
std::vector<long> numbers_of(const std::string &version) {
  std::vector<long> out;
  const char *p = version.c_str();
  // Stops at the first part that doesn't start with a digit, so "v1.2" gives no numbers at all and
  // counts as unknown. The digit test also keeps strtol from taking a sign or leading blanks.
  while (*p >= '0' && *p <= '9') {
    char *end;
    out.push_back(strtol(p, &end, 10));
    p = end;
    if (*p != '.') break;
    ++p;
  }
  return out;
}

}  // namespace

const std::vector<install_target> &install_targets() {
  return targets;
}

const install_target *target_named(const std::string &name) {
  // Other names of urxvt; any other name must match a target exactly.
  std::string wanted = name == "rxvt-unicode" || name == "rxvt" ? "urxvt" : name;
  for (const install_target &t : targets)
    if (wanted == t.name) return &t;
  return nullptr;
}

std::string target_names() {
  std::string out;
  for (const install_target &t : targets) out += (out.empty() ? "" : ", ") + std::string(t.name);
  return out;
}

bool version_before(const std::string &version, const std::string &than) {
  std::vector<long> a = numbers_of(version), b = numbers_of(than);
  // Unknown versions are treated as recent, so the planners choose the current format for them.
  if (a.empty()) return false;
  for (size_t k = 0; k < b.size(); ++k) {
    // Parts a version lacks count as 0, and parts beyond those of than are ignored: "1" is before
    // "1.23", but "0.13.2" is not before "0.13".
    long mine = k < a.size() ? a[k] : 0;
    if (mine != b[k]) return mine < b[k];
  }
  return false;
}

install_plan plan_install(const install_request &r, const user_folders &f) {
  install_plan p;
  for (const target_planner &t : planners) {
    if (strcmp(t.name, r.target->name) != 0) continue;
    if (f.home.empty() && t.needs_home) {
      p.problem = "HOME is not set and the password database gives this user no home, and " +
                  std::string(r.target->title) + "'s files are under it; set HOME";
      return p;
    }
    // Checked before the planner runs, as it only joins strings: an empty config would turn
    // kitty's folder into /kitty at the root. When problem is set, the rest of the plan is empty.
    if (f.config.empty() || f.data.empty()) {
      p.problem =
          "neither HOME nor XDG_CONFIG_HOME and XDG_DATA_HOME (as absolute paths) are "
          "set, so there is no folder for " +
          std::string(r.target->title) + "'s files; set HOME";
      return p;
    }
    t.plan(r, f, &p);
    // For the planners that give no words of their own, such as kitty's and foot's. A plan without
    // edits has no path to name, so those planners set turn_on themselves.
    if (p.turn_on.empty() && !p.edits.empty())
      p.turn_on = "add the line below to " + p.edits[0].path;
    return p;
  }
  p.problem = "no plan for " + std::string(r.target->name);
  return p;
}

}  // namespace install
