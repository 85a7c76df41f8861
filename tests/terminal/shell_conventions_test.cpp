// `huem` as a shell user expects it: --help and --version, and palettes
// found by name in the user's folder and among the installed ones.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/temp_dir.h"
#include "tests/terminal/run_huem.h"

namespace {

namespace fs = std::filesystem;

struct option_case {
  const char *name;
  const char *arg;
  const char *first_line;
};

TEST(shell_conventions, help_and_version_go_to_standard_output_and_end_well) {
  const option_case cases[] = {
      {"help", "--help", "usage: huem [LOAD filespec]\n"},
      {"h", "-h", "usage: huem [LOAD filespec]\n"},
      {"version", "--version", "HUEM 1.00 "},
  };
  for (const option_case &c : cases) {
    run_result r = run_huem({c.arg});
    EXPECT_EQ(r.status, 0) << c.name;
    EXPECT_EQ(r.out.rfind(c.first_line, 0), 0u) << c.name << ": " << r.out;
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << c.name << ": no palette is sent";
    EXPECT_EQ(r.err, "") << c.name;
  }
}

// A --colour word it does not know ends at once, saying which it takes,
// with the word shown safely.
TEST(shell_conventions, an_unknown_colour_choice_is_a_usage_error) {
  for (std::vector<std::string> args :
       {std::vector<std::string>{"--colour", "blue\x1b[31m"}, {"--colour"}, {"--colour=24"}}) {
    run_result r = run_huem(args);
    EXPECT_EQ(r.status >> 8, 1) << args[0];
    EXPECT_EQ(r.err.rfind("huem: --colour takes direct or 256, not", 0), 0u) << r.err;
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

// A copy of huem installed under a prefix of its own, with the user's
// folder beside it: the user's palette of a name comes before the
// installed one, and the installed ones are found from anywhere.
struct palettes_by_name : ::testing::Test {
  palettes_by_name() {
    fs::create_directories(installed);
    fs::create_directories(user);
    fs::create_directories(dir.path("prefix/bin"));
    fs::copy_file(HUEM_BINARY, program);
    chmod(program.c_str(), 0755);
    // The helper where an install puts it, so that it too finds the
    // palettes from where it lies.
    fs::create_directories(dir.path("prefix/libexec/huem"));
    fs::copy_file(fs::path(HUEM_BINARY).parent_path() / "huem-schemes",
                  dir.path("prefix/libexec/huem/huem-schemes"));
    chmod(dir.path("prefix/libexec/huem/huem-schemes").c_str(), 0755);
    fs::copy_file(shipped("dusk"), installed + "/dusk.pal");
    fs::copy_file(shipped("green"), installed + "/green.pal");
    fs::copy_file(shipped("amber"), user + "/dusk.pal");
  }

  static std::string shipped(const std::string &name) {
    return std::string(HUEM_PALETTE_DIR) + "/" + name + ".pal";
  }

  run_result load(const std::string &name) { return run({"LOAD", name}); }
  run_result run(const std::vector<std::string> &args, const char *out_path = nullptr) {
    return run_huem(args, env, out_path, program, folder);
  }

  temp_dir dir;
  std::string installed = dir.path("prefix/share/huem/palettes");
  std::string user = dir.path("config/huem");
  std::string program = dir.path("prefix/bin/huem");
  std::vector<std::string> env = {"XDG_CONFIG_HOME=" + dir.path("config"),
                                  "HOME=" + dir.path("home")};
  const char *folder = nullptr;  // huem's working folder; null: the test's
};

TEST_F(palettes_by_name, user_folder_first_then_the_installed_palettes) {
  run_result green = load("green"), dusk = load("dusk");
  ASSERT_EQ(green.status, 0) << green.err;
  ASSERT_EQ(dusk.status, 0) << dusk.err;
  EXPECT_EQ(green.out, load(shipped("green")).out);
  EXPECT_EQ(dusk.out, load(shipped("amber")).out);
  // Without $XDG_CONFIG_HOME the user's folder is ~/.config/huem.
  fs::create_directories(dir.path("home/.config/huem"));
  fs::copy_file(shipped("paper"), dir.path("home/.config/huem/mine"));
  env = {"HOME=" + dir.path("home")};
  run_result mine = load("mine");
  ASSERT_EQ(mine.status, 0) << mine.err;
  EXPECT_EQ(mine.out, load(shipped("paper")).out);
}

// Run in the fixture's folder, where config/huem holds the user's dusk
// (amber): a relative $XDG_CONFIG_HOME is ignored, so ~/.config/huem is
// the user's folder; with HOME empty too, ~ is this user's home in the
// password database (as for the dialog's "~/" and huem install), never the
// root. A palette here comes before one of its name in the palette
// folders, with or without .pal; and `load` is LOAD.
TEST_F(palettes_by_name, relative_config_empty_home_here_first_and_lower_case_load) {
  folder = dir.root().c_str();
  fs::create_directories(dir.path("home/.config/huem"));
  fs::copy_file(shipped("paper"), dir.path("home/.config/huem/dusk.pal"));
  env = {"XDG_CONFIG_HOME=config", "HOME=" + dir.path("home")};
  EXPECT_EQ(load("dusk").out, load(shipped("paper")).out) << "relative XDG_CONFIG_HOME";

  env = {"XDG_CONFIG_HOME=config", "HOME="};
  run_result nowhere = load("nowhere");
  const struct passwd *own = getpwuid(getuid());
  std::string own_folder = own && *own->pw_dir ? std::string(own->pw_dir) + "/.config/huem/, " : "";
  EXPECT_NE(nowhere.err.find("in this folder, " + own_folder + installed + "/ and "),
            std::string::npos)
      << nowhere.err;
  EXPECT_EQ(nowhere.err.find(" /.config"), std::string::npos) << nowhere.err;

  fs::copy_file(shipped("paper"), dir.path("green.pal"));
  fs::copy_file(shipped("paper"), dir.path("dusk"));
  for (const char *name : {"green", "dusk"}) {
    run_result here = load(name);
    ASSERT_EQ(here.status, 0) << name << ": " << here.err;
    EXPECT_EQ(here.out, load(shipped("paper")).out) << name;
  }

  folder = nullptr;
  run_result lower = run({"load", "green"});
  ASSERT_EQ(lower.status, 0) << lower.err;
  EXPECT_EQ(lower.out, load("green").out);
  EXPECT_EQ(lower.out, load(shipped("green")).out);
}

// The error of old, word for word, and then where else it looked; a name
// with a folder in it is only looked for there.
TEST_F(palettes_by_name, nothing_by_that_name_says_where_it_looked) {
  run_result r = load("nowhere");
  EXPECT_EQ(r.status >> 8, 1);
  EXPECT_EQ(r.out, "");
  size_t error = r.err.find("\nerror:can't open file nowhere\n");
  ASSERT_NE(error, std::string::npos) << r.err;
  std::string after = r.err.substr(error + 31);
  EXPECT_EQ(after.rfind("huem: looked for nowhere and nowhere.pal in this folder, ", 0), 0u)
      << after;
  EXPECT_NE(after.find(user + "/, " + installed + "/"), std::string::npos) << after;

  run_result path = load("./green");
  EXPECT_EQ(path.status >> 8, 1);
  EXPECT_EQ(path.err.find("looked for"), std::string::npos) << path.err;
}

// Every verb that takes a palette finds it as LOAD does: the user's first,
// then the installed ones, and says where it looked when it is nowhere.
TEST_F(palettes_by_name, every_verb_finds_a_palette_by_name) {
  run_result by_name = run({"export", "kitty", "green"});
  run_result by_path = run({"export", "kitty", shipped("green")});
  ASSERT_EQ(by_name.status, 0) << by_name.err;
  EXPECT_EQ(by_name.out, by_path.out);
  EXPECT_EQ(run({"export", "kitty", "dusk"}).out, run({"export", "kitty", shipped("amber")}).out)
      << "the user's dusk";
  run_result show = run({"show", "green"});
  ASSERT_EQ(show.status, 0) << show.err;
  EXPECT_EQ(show.out, run({"show", shipped("green")}).out);
  run_result import = run({"import", "green"});
  ASSERT_EQ(import.status, 0) << import.err;
  EXPECT_EQ(import.out, run({"import", shipped("green")}).out);
  EXPECT_EQ(import.out.size(), 777u);

  for (std::vector<std::string> args : {std::vector<std::string>{"show", "nowhere"},
                                        {"export", "kitty", "nowhere"},
                                        {"import", "nowhere"}}) {
    run_result r = run(args);
    EXPECT_EQ(r.status >> 8, 1) << args[0];
    EXPECT_NE(r.err.find("huem: looked for nowhere and nowhere.pal in this folder, " + user +
                         "/, " + installed + "/"),
              std::string::npos)
        << args[0] << ": " << r.err;
  }
}

// Output that cannot be written is an error that says so, whatever wrote it.
TEST_F(palettes_by_name, a_full_standard_output_fails_with_a_message) {
  const std::vector<std::string> runs[] = {
      {"formats"},       {"--help"},          {"--version"},         {"export", "kitty", "green"},
      {"show", "green"}, {"import", "green"}, {"formats", "--help"},
  };
  for (const std::vector<std::string> &args : runs) {
    run_result r = run(args, "/dev/full");
    EXPECT_EQ(r.status >> 8, 1) << args[0];
    EXPECT_NE(r.err.find("can't write to standard output"), std::string::npos)
        << args[0] << ": " << r.err;
  }
}

}  // namespace
