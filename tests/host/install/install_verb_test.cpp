// huem install run as users run it, each case in a home of its own: the
// theme file and the one include line, a second install, the old file
// kept, a file of the user's refused, the errors, and the terminal told
// by a pseudo-terminal's answers and variables.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/case_names.h"
#include "tests/support/temp_dir.h"
#include "tests/terminal/programs_for_user.h"
#include "tests/terminal/pty_session.h"
#include "tests/terminal/run_huem.h"

namespace {

// Runs huem as a child process against a temporary home, then checks its exit status, its messages
// and the files it leaves. The base fixture lays out that home and a folder of small scripts
// standing in for terminal programs, and its install() runs the command with an environment
// pointing at both. Fixtures built on it add tables of versions and of terminal answers, and a
// gsettings that logs its calls. Whatever a case wants found, such as a configuration, a folder or
// another program version, has to be in place before the run it checks. Cases that need a terminal
// to answer go through a pseudo-terminal session instead of install().
const std::string dusk = std::string(HUEM_PALETTE_DIR) + "/dusk.pal";

// A file that can't be opened reads as an empty string, so a missing file shows up as a failed
// comparison or search and not as an error of its own.
std::string text_of(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces what the file held. It makes no folders and reports no failure, so the folder has to
// exist first, made by the case or by an earlier install.
void put(const std::string &path, const std::string &text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Gives the permission bits alone, without the file type; a missing file gives 0, which matches
// none of the modes compared here.
mode_t mode_of(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

// A home, and the programs on PATH that tell a terminal's version.
class install_home : public testing::Test {
 protected:
  // The versions set here are defaults: a case that wants another calls fake_version() again
  // before it runs huem.
  void SetUp() override {
    mkdir(dir.path("home").c_str(), 0755);
    mkdir(dir.path("bin").c_str(), 0755);
    fake_version("foot", "foot version: 1.13.1 -pgo +ime +graphemes");
    fake_version("alacritty", "alacritty 0.11.0");
  }
  // The script prints the same line whatever its arguments are. The text goes between single
  // quotes in the shell, so it must hold none itself. The chmod is needed because a file made by
  // put() is not executable.
  void fake_version(const std::string &program, const std::string &says) {
    std::string path = dir.path("bin/" + program);
    put(path, "#!/bin/sh\necho '" + says + "'\n");
    chmod(path.c_str(), 0755);
  }
  std::string home(const std::string &sub = "") const {
    return dir.path("home") + (sub.empty() ? "" : "/" + sub);
  }
  // The XDG and kitty variables are emptied so that the settings of whoever runs the tests can't
  // lead huem out of the temporary home, and the bin folder leads PATH so that its scripts are
  // found before installed terminals. What a case passes in env goes after these defaults: a
  // variable named in both stands twice, the case's value last, and the XDG case relies on that
  // value taking effect.
  run_result install(std::vector<std::string> args, std::vector<std::string> env = {}) {
    args.insert(args.begin(), "install");
    std::vector<std::string> all = {"HOME=" + home(),
                                    "XDG_CONFIG_HOME=", "XDG_DATA_HOME=", "KITTY_CONFIG_DIRECTORY=",
                                    "PATH=" + dir.path("bin") + ":/usr/bin:/bin"};
    all.insert(all.end(), env.begin(), env.end());
    return run_huem(args, all);
  }
  temp_dir dir;
};

TEST_F(install_home, include_twice_adds_one_line_and_keeps_the_old_file_once) {
  std::string conf = home(".config/kitty/kitty.conf");
  ASSERT_EQ(install({"--terminal", "kitty", dusk}).status, 0);
  // Without --include the user's configuration is not touched.
  EXPECT_FALSE(dir.exists("home/.config/kitty/kitty.conf"));
  std::string theme = text_of(home(".config/kitty/huem.conf"));
  // This is colour 1 of dusk.pal, which other cases look for in the forms of other terminals, so
  // changing that palette means changing them all.
  EXPECT_NE(theme.find("color1 #c3615d"), std::string::npos) << theme;
  EXPECT_NE(theme.find("background #141820"), std::string::npos) << theme;

  // The folder is there because the install above made it for the theme file; put() could not
  // have.
  put(conf, "font_size 11\nforeground #ffffff\n");
  // 0640 is not what a new file gets under the common umask of 022 (0644), so finding it below on
  // both files shows that the mode was carried over.
  chmod(conf.c_str(), 0640);
  run_result r = install({"--terminal", "kitty", "--include", dusk});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(text_of(conf), "font_size 11\nforeground #ffffff\ninclude huem.conf\n");
  EXPECT_EQ(text_of(conf + ".huem-backup"), "font_size 11\nforeground #ffffff\n");
  EXPECT_EQ(mode_of(conf), 0640u);
  EXPECT_EQ(mode_of(conf + ".huem-backup"), 0640u);
  EXPECT_NE(r.out.find("kept the old " + conf + " as " + conf + ".huem-backup"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("added to " + conf + ":\n  include huem.conf\n"), std::string::npos)
      << r.out;

  // The theme file exists by now too, and is replaced without --force because huem install wrote
  // it. Only a file it did not write is refused, as the next case shows.
  r = install({"--terminal", "kitty", "--include", dusk});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(text_of(conf), "font_size 11\nforeground #ffffff\ninclude huem.conf\n");
  EXPECT_FALSE(dir.exists("home/.config/kitty/kitty.conf.huem-backup.2"));
  EXPECT_NE(r.out.find(conf + " takes it in already: left as it was"), std::string::npos) << r.out;
}

TEST_F(install_home, a_theme_file_of_the_users_is_replaced_only_when_forced) {
  std::string theme = home(".config/foot/huem.ini");
  // mkdir() makes one level at a time, so .config has to come before the folder in it.
  ASSERT_EQ(mkdir(home(".config").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(home(".config/foot").c_str(), 0755), 0);
  put(theme, "[colors]\nforeground=ffffff\n");
  run_result r = install({"--terminal", "foot", "--include", dusk});
  // The status is in the form wait() gives, with the exit code in the second byte: 1 << 8 is a
  // normal exit with code 1, while death by a signal would show in the low bits.
  EXPECT_EQ(r.status, 1 << 8);
  EXPECT_NE(r.err.find(theme + " is there and huem install did not write it"), std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("nothing written"), std::string::npos) << r.err;
  EXPECT_EQ(text_of(theme), "[colors]\nforeground=ffffff\n");
  // The refusal over the theme file also has to stop the edit --include asked for, or foot.ini
  // would point at a file that is not huem's.
  EXPECT_FALSE(dir.exists("home/.config/foot/foot.ini"));

  // There is no --include this time: --force concerns the theme file, and the user's text must
  // survive in the backup.
  r = install({"--terminal", "foot", "--force", dusk});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(text_of(theme + ".huem-backup"), "[colors]\nforeground=ffffff\n");
  EXPECT_NE(text_of(theme).find("regular1=c3615d"), std::string::npos);
}

TEST_F(install_home, an_edit_the_file_refuses_writes_nothing) {
  // The .yml name goes with the alacritty 0.11.0 that SetUp() puts on PATH; with 0.13 the theme is
  // written as .toml.
  std::string conf = home(".config/alacritty/alacritty.yml");
  std::string mine = "import:\n  - ~/.config/alacritty/mine.yml\nfont:\n  size: 9\n";
  ASSERT_EQ(mkdir(home(".config").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(home(".config/alacritty").c_str(), 0755), 0);
  put(conf, mine);
  run_result r = install({"--terminal", "alacritty", "--include", dusk});
  EXPECT_EQ(r.status, 1 << 8);
  EXPECT_NE(r.err.find(conf +
                       ": not changed: it sets import already; add this to it yourself:\n"
                       "import:\n  - " +
                       home(".config/alacritty/huem.yml")),
            std::string::npos)
      << r.err;
  // The configuration has to be judged before the theme file is written, so a refusal leaves all
  // three as they were: the configuration unchanged, no theme file and no backup.
  EXPECT_EQ(text_of(conf), mine);
  EXPECT_FALSE(dir.exists("home/.config/alacritty/huem.yml"));
  EXPECT_FALSE(dir.exists("home/.config/alacritty/alacritty.yml.huem-backup"));
}

// The terminal's version chooses the form it reads.
struct version_case {
  const char *name;
  // terminal is used twice, as the value of --terminal and as the name of the script on PATH, so
  // it must be right for both; says is the line that script prints.
  const char *terminal, *says;
  const char *file;    // under the home
  const char *within;  // what the file must hold
};

// gtest picks this up by the argument's type and prints the name where it would otherwise dump the
// struct's bytes.
void PrintTo(const version_case &c, std::ostream *os) {
  *os << c.name;
}

// install_home is a testing::Test already, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class install_version : public install_home, public testing::WithParamInterface<version_case> {};

TEST_P(install_version, writes_the_form_that_version_reads) {
  const version_case &c = GetParam();
  // Overwrites the script from SetUp(), so it has to come before the install.
  fake_version(c.terminal, c.says);
  run_result r = install({"--terminal", c.terminal, dusk});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(text_of(home(c.file)).find(c.within), std::string::npos) << text_of(home(c.file));
}

// The newline ending "[colors]\n" matters: it makes the search match that whole heading, which
// "[colors-dark]\n" does not contain. The extra words after some versions, such as -pgo or the
// bracketed hash, check that the number is picked out of a longer line.
INSTANTIATE_TEST_SUITE_P(
    install, install_version,
    testing::Values(version_case{"foot_1_13", "foot", "foot version: 1.13.1 -pgo",
                                 ".config/foot/huem.ini", "[colors]\n"},
                    version_case{"foot_1_23", "foot", "foot version: 1.23.0 -pgo",
                                 ".config/foot/huem.ini", "[colors-dark]\n"},
                    version_case{"alacritty_0_11", "alacritty", "alacritty 0.11.0",
                                 ".config/alacritty/huem.yml", "colors:"},
                    version_case{"alacritty_0_13", "alacritty", "alacritty 0.13.2 (1d7d3a7)",
                                 ".config/alacritty/huem.toml", "[colors.normal]"}),
    printed_name());

// The steps share one home and build on each other: the .config folder made for ghostty is also
// where the plain file named kitty is put later.
TEST_F(install_home, errors_say_what_happened_and_write_nothing) {
  run_result r = install({"--terminal", "nosuch", dusk});
  EXPECT_EQ(r.status, 1 << 8);
  // Only the start of the list of terminals is matched, so one added further along does not break
  // this.
  EXPECT_NE(r.err.find("no terminal \"nosuch\" to install for; --terminal takes kitty, alacritty"),
            std::string::npos)
      << r.err;

  // The configuration is a folder.
  ASSERT_EQ(mkdir(home(".config").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(home(".config/ghostty").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(home(".config/ghostty/config").c_str(), 0755), 0);
  r = install({"--terminal", "ghostty", "--include", dusk});
  EXPECT_EQ(r.status, 1 << 8);
  EXPECT_NE(r.err.find(home(".config/ghostty/config") + ": can't read it (it is a folder); nothing "
                                                        "written"),
            std::string::npos)
      << r.err;
  // A themes folder here would mean the theme was written before the configuration was found
  // unreadable.
  EXPECT_FALSE(dir.exists("home/.config/ghostty/themes"));

  // A file where its folder must go.
  put(home(".config/kitty"), "");
  r = install({"--terminal", "kitty", dusk});
  EXPECT_EQ(r.status, 1 << 8);
  EXPECT_NE(r.err.find("can't make folder " + home(".config/kitty") +
                       ": something else has its name; any file there is as it was"),
            std::string::npos)
      << r.err;

  // WezTerm's configuration is a program.
  r = install({"--terminal", "wezterm", "--include", dusk});
  EXPECT_EQ(r.status, 1 << 8);
  EXPECT_NE(r.err.find("wezterm.lua is a program"), std::string::npos) << r.err;
  EXPECT_FALSE(dir.exists("home/.config/wezterm"));
}

// With HOME empty the home is the user's in the password database, as for
// the dialog's "~/" and the palettes by name; a user with none there is
// told to set HOME. X resources live under the home itself. Run as other
// users, so nothing can land in the home of the one running the tests.
TEST_F(install_home, an_empty_home_is_the_users_in_the_password_database) {
  // Only root may switch to another user id, and setpriv does the switching, so without either the
  // case is skipped and not failed.
  if (geteuid() != 0 || access("/usr/bin/setpriv", X_OK) != 0)
    GTEST_SKIP() << "needs root and setpriv to run huem as another user";
  const struct passwd *nobody = getpwnam("nobody");
  // The case needs the install to fail at making this very folder: the error then names the home
  // that was chosen, and nothing is written there.
  if (!nobody || access(nobody->pw_dir, F_OK) == 0)
    GTEST_SKIP() << "no user nobody whose home folder does not exist";
  // Copied out at once, because getpwnam() returns a pointer to storage that the getpwuid() calls
  // below may overwrite.
  const std::string nobody_home = nobody->pw_dir;
  const uid_t nobody_id = nobody->pw_uid;
  // Counts up from here to the first id with no entry in the password database.
  uid_t unlisted = 54321;
  while (getpwuid(unlisted)) ++unlisted;
  struct {
    uid_t user;
    std::string says;
  } cases[] = {
      {nobody_id, "can't make folder " + nobody_home},
      {unlisted, "HOME is not set and the password database gives this user no home"},
  };
  // The build may lie where only root may enter.
  programs_for_user programs(true);
  const std::string palette = programs.readable(dusk);
  for (const auto &c : cases) {
    std::string id = std::to_string(c.user);
    // Called directly and not through install(), because setpriv is the program to run and huem is
    // one of its arguments, and because HOME must be empty. --clear-groups drops root's
    // supplementary groups, which would otherwise stay with the new user.
    run_result r = run_huem({"--reuid=" + id, "--regid=" + id, "--clear-groups", programs.huem(),
                             "install", "--terminal", "xterm", palette},
                            {"HOME=", "XDG_CONFIG_HOME=", "XDG_DATA_HOME=",
                             "PATH=" + dir.path("bin") + ":/usr/bin:/bin"},
                            nullptr, "/usr/bin/setpriv");
    EXPECT_EQ(r.status, 1 << 8) << id << ": " << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << id << ": " << r.err;
  }
}

TEST_F(install_home, follows_the_xdg_folders_and_ignores_relative_ones) {
  mkdir(dir.path("config").c_str(), 0755);
  mkdir(dir.path("data").c_str(), 0755);
  run_result r = install({"--terminal", "konsole", dusk}, {"XDG_CONFIG_HOME=" + dir.path("config"),
                                                           "XDG_DATA_HOME=" + dir.path("data")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(dir.exists("data/konsole/huem.colorscheme"));
  EXPECT_TRUE(dir.exists("data/konsole/HUEM.profile"));
  // Relative paths are treated as unset, so the files go to the defaults under the home,
  // .local/share and .config.
  r = install({"--terminal", "konsole", "--include", dusk},
              {"XDG_CONFIG_HOME=relative/config", "XDG_DATA_HOME=relative/data"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(dir.exists("home/.local/share/konsole/huem.colorscheme"));
  // No konsolerc was there before, so the file holds just the section and the key that select the
  // profile.
  EXPECT_EQ(text_of(home(".config/konsolerc")), "[Desktop Entry]\nDefaultProfile=HUEM.profile\n");
}

TEST_F(install_home, names_from_outside_reach_the_terminal_escaped) {
  // Sent raw, this name would set the window's title, and the ESC [2J in the scheme's name below
  // would clear the screen.
  std::string odd = "home\x1b]0;owned\x07";
  ASSERT_EQ(mkdir(dir.path(odd).c_str(), 0755), 0);
  std::string scheme = dir.path("x\x1b[2J.conf");
  // Sixteen different valid colours: n = 7 gives "color7 #112237" and n = 12 gives "color12
  // #112242".
  std::string sixteen;
  for (int n = 0; n < 16; ++n)
    sixteen += "color" + std::to_string(n) + " #1122" + (n < 10 ? "3" : "4") +
               std::to_string(n % 10) + "\n";
  put(scheme, sixteen);
  run_result r = run_huem({"install", "--terminal", "kitty", scheme},
                          {"HOME=" + dir.path(odd), "XDG_CONFIG_HOME=", "KITTY_CONFIG_DIRECTORY="});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find('\x07'), std::string::npos) << r.out;
  // Only the text shown is escaped; the file itself goes into the folder under its real name.
  EXPECT_TRUE(dir.exists(odd + "/.config/kitty/huem.conf"));
}

// Run in a terminal, with no --terminal: which one it is comes from the
// terminal.
struct told_case {
  const char *name;
  // What the pseudo-terminal answers to XTVERSION; empty in the Konsole case, where the variable
  // has to decide.
  std::string version_answer;
  std::vector<std::string> env;
  const char *said;
  const char *file;    // under the home
  const char *within;  // what the file must hold
};

void PrintTo(const told_case &c, std::ostream *os) {
  *os << c.name;
}

class install_told : public install_home, public testing::WithParamInterface<told_case> {};

TEST_P(install_told, installs_for_the_terminal_it_runs_in) {
  const told_case &c = GetParam();
  // A foot that would say 1.23, to show the answer's version is the one taken.
  fake_version("foot", "foot version: 1.23.0");
  session_options o;
  o.version_answer = c.version_answer;
  o.args = {"install", dusk};
  o.env = {"HOME=" + home(), "XDG_CONFIG_HOME=", "XDG_DATA_HOME=", "KITTY_CONFIG_DIRECTORY=",
           "PATH=" + dir.path("bin") + ":/usr/bin:/bin"};
  o.env.insert(o.env.end(), c.env.begin(), c.env.end());
  pty_session s(o);
  s.start();
  EXPECT_EQ(s.wait_exit(10000), 0) << s.output();
  EXPECT_NE(s.output().find(c.said), std::string::npos) << s.output();
  EXPECT_NE(text_of(home(c.file)).find(c.within), std::string::npos) << text_of(home(c.file));
}

INSTANTIATE_TEST_SUITE_P(
    install, install_told,
    testing::Values(told_case{"foot_by_its_answer",
                              "foot(1.13.1)",
                              {"TERM=foot"},
                              "huem install: for foot (it answered XTVERSION with foot(1.13.1))",
                              ".config/foot/huem.ini",
                              "[colors]\n"},
                    told_case{"konsole_by_its_variable",
                              "",
                              {"KONSOLE_VERSION=221203"},
                              "huem install: for Konsole (KONSOLE_VERSION is set)",
                              ".local/share/konsole/huem.colorscheme",
                              "[Color1]\nColor=195,97,93"}),
    printed_name());

}  // namespace

namespace {

// GNOME Terminal's settings, through a gsettings that logs what it is
// asked and answers for a profile as a fresh one is.
class install_gnome : public install_home {
 protected:
  // The base has to run first, as it makes the bin folder the script goes into.
  void SetUp() override {
    install_home::SetUp();
    std::string path = dir.path("bin/gsettings");
    // For "get SCHEMA KEY" the key is $3, which picks the answer. A set is logged and exits
    // without storing anything, so a later get still gives the old value. The default profile is
    // read from a file, so a case can change it without rewriting the script.
    put(path,
        "#!/bin/sh\n"
        "echo \"$*\" >>" +
            dir.path("gsettings.log") +
            "\n"
            "[ \"$1\" = get ] || exit 0\n"
            "case $3 in\n"
            "  default) cat " +
            dir.path("profile") +
            " ;;\n"
            "  palette) echo \"['#000000', '#ffffff']\" ;;\n"
            "  use-theme-colors|cursor-colors-set) echo true ;;\n"
            "  *) echo \"'#123456'\" ;;\n"
            "esac\n");
    chmod(path.c_str(), 0755);
    put(dir.path("profile"), "'b1dcc9dd-5262-4d8d-a863-c897e6d979b9'\n");
  }
  // A schema and the path of one profile, joined by a colon. The id at its end must be the one
  // SetUp() writes to the profile file.
  const std::string schema =
      "org.gnome.Terminal.Legacy.Profile:/org/gnome/terminal/legacy/profiles:/:"
      "b1dcc9dd-5262-4d8d-a863-c897e6d979b9/";
};

TEST_F(install_gnome, include_sets_the_profile_and_keeps_how_it_was) {
  run_result r = install({"--terminal", "gnome-terminal", "--include", dusk});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string script = home(".config/huem/gnome-terminal.sh");
  std::string log = text_of(dir.path("gsettings.log"));
  EXPECT_NE(log.find("set " + schema + " palette ['#141820', '#c3615d', '#7da269'"),
            std::string::npos)
      << log;
  // While use-theme-colors is true, GNOME Terminal takes its colours from the desktop theme, and
  // the palette set above would not show.
  EXPECT_NE(log.find("set " + schema + " use-theme-colors false"), std::string::npos) << log;
  EXPECT_NE(r.out.find("ran sh " + script + ": it set the default profile's colours"),
            std::string::npos)
      << r.out;
  // What it kept puts the old settings back.
  put(dir.path("gsettings.log"), "");
  // The log was emptied just before, so what is found next comes from the backup script alone. The
  // bin folder leads PATH here too, which keeps the script away from the real gsettings.
  ASSERT_EQ(run_huem({script + ".huem-backup"}, {"PATH=" + dir.path("bin") + ":/usr/bin:/bin"},
                     nullptr, "/bin/sh")
                .status,
            0);
  log = text_of(dir.path("gsettings.log"));
  EXPECT_NE(log.find("set " + schema + " palette ['#000000', '#ffffff']"), std::string::npos)
      << log;
  EXPECT_NE(log.find("set " + schema + " foreground-color '#123456'"), std::string::npos) << log;
}

TEST_F(install_gnome, a_profile_name_that_is_no_uuid_is_refused) {
  // The name becomes part of the settings path, so one with slashes could point outside the
  // profiles.
  put(dir.path("profile"), "'x/../../y'\n");
  run_result r = install({"--terminal", "gnome-terminal", "--include", dusk});
  EXPECT_EQ(r.status, 1 << 8);
  EXPECT_NE(r.err.find("default profile has a name that is no profile's); nothing written"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(dir.exists("home/.config/huem"));
}

}  // namespace

namespace {

// Eight bytes hold '#', six digits and the ending zero. The digits are lower case, as in the theme
// file this is compared with.
std::string hex(const term::rgb8 &c) {
  char text[8];
  snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

// Without FILE, as `huem export`: the palette the terminal has now.
TEST_F(install_home, without_a_file_installs_the_terminals_own_palette) {
  session_options o;
  o.args = {"install", "--terminal", "kitty"};
  o.env = {"HOME=" + home(), "XDG_CONFIG_HOME=", "KITTY_CONFIG_DIRECTORY="};
  pty_session s(o);
  s.start();
  EXPECT_EQ(s.wait_exit(10000), 0) << s.output();
  EXPECT_NE(s.output().find("huem install: for kitty, this terminal's palette"), std::string::npos)
      << s.output();
  std::string theme = text_of(home(".config/kitty/huem.conf"));
  // The space after the number keeps "color1 " from matching color15.
  for (int n : {1, 9, 15})
    EXPECT_NE(theme.find("color" + std::to_string(n) + " " + hex(s.palette[n])), std::string::npos)
        << theme;
}

// What the terminal says of itself is text from outside.
TEST_F(install_home, a_terminals_answer_is_shown_escaped) {
  session_options o;
  // C2 9B is U+009B in UTF-8, a one-character form of ESC [, so with 2J it asks for the screen to
  // be cleared. The literal is split because \x9b would otherwise take the 2 in as another hex
  // digit.
  o.version_answer =
      "kitty(0.26.5)\xc2\x9b"
      "2J";
  o.args = {"install", dusk};
  o.env = {"HOME=" + home(), "XDG_CONFIG_HOME=", "KITTY_CONFIG_DIRECTORY="};
  pty_session s(o);
  s.start();
  EXPECT_EQ(s.wait_exit(10000), 0) << s.output();
  // The match stops after the version, so the way the rest is escaped is left open; the last check
  // only requires that the raw bytes are gone.
  EXPECT_NE(s.output().find("huem install: for kitty (it answered XTVERSION with kitty(0.26.5)"),
            std::string::npos)
      << s.output();
  EXPECT_EQ(s.output().find("\xc2\x9b"), std::string::npos) << s.output();
}

}  // namespace
