// The real huem's editor saving to "kitty:": the theme file `huem install
// --terminal kitty` writes, byte for byte, the Message line naming it, and
// a name no terminal has or a folder that takes no file refused with the
// palette as it was.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "support/temp_dir.h"
#include "tests/terminal/fault_trials.h"

namespace {

std::string text_of(const std::string &path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// A home of the test's own, open to an unprivileged huem, with dusk.pal
// to edit.
class save_terminal_theme : public fault_trial {
 protected:
  void SetUp() override {
    chmod(dir.root().c_str(), 0755);
    mkdir(home().c_str(), 0777);
    chmod(home().c_str(), 0777);
    std::ifstream in(std::string(HUEM_PALETTE_DIR) + "/dusk.pal", std::ios::binary);
    dir.write("home/dusk.pal", std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
  }
  std::string home(const std::string &sub = "") const {
    return dir.path("home") + (sub.empty() ? "" : "/" + sub);
  }
  std::vector<std::string> env() const {
    return {"HOME=" + home(), "XDG_CONFIG_HOME=", "XDG_DATA_HOME=", "KITTY_CONFIG_DIRECTORY="};
  }
  void start_in_home(bool unprivileged = false) {
    session_options o;
    o.env = env();
    o.folder = home();
    o.unprivileged = unprivileged;
    start(o);
  }
  // The dialog's `prompt`, `name` typed, and the Message line once it says
  // `expected` (or as it stands when it does not in time).
  std::string ask(const char *keys, const char *prompt, const std::string &name,
                  const std::string &expected) {
    session->send(keys);
    if (!session->wait_for_text(9, prompt)) return "no dialog";
    session->send(name + "\r");
    session->wait_until([&] { return text_at(8, 46, 32) == expected; });
    return text_at(8, 46, 32);
  }
  std::string save(const std::string &name, const std::string &expected) {
    return ask("\x1bs", "SAVE", name, expected);
  }
  std::string load(const std::string &name) { return ask("\x1bl", "LOAD", name, "File loaded OK"); }
  temp_dir dir;
};

// The palette huem starts with is the terminal's own, as `huem install`
// without FILE reads it: the two files are one.
TEST_F(save_terminal_theme, writes_what_huem_install_writes_and_names_it) {
  const std::string saved = "Saved ~/.config/kitty/huem.conf";
  start_in_home();
  EXPECT_EQ(save("kitty:", saved), saved);
  std::string theme = text_of(home(".config/kitty/huem.conf"));
  EXPECT_NE(theme.find("color1 #"), std::string::npos) << theme;
  // No include line, and no file called "kitty:" here.
  EXPECT_FALSE(dir.exists("home/.config/kitty/kitty.conf"));
  EXPECT_FALSE(dir.exists("home/kitty:"));
  // Saved again, it replaces its own file without asking.
  EXPECT_EQ(save("kitty:", saved), saved);
  quit_and_expect_given_back();
  ASSERT_TRUE(dir.exists("home/.config/kitty/huem.conf"));
  unlink(home(".config/kitty/huem.conf").c_str());

  session_options o;
  o.env = env();
  o.folder = home();
  o.args = {"install", "--terminal", "kitty"};
  pty_session install(o);
  install.start();
  int status = install.wait_exit(10000);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << install.output();
  EXPECT_EQ(text_of(home(".config/kitty/huem.conf")), theme);
}

TEST_F(save_terminal_theme, a_name_no_terminal_has_or_a_file_of_the_users_is_refused) {
  mkdir(home(".config").c_str(), 0777);
  mkdir(home(".config/foot").c_str(), 0777);
  std::ofstream(home(".config/foot/huem.ini")) << "mine\n";
  start_in_home();
  EXPECT_EQ(save("nosuch:", "Not saved: no terminal nosuch"), "Not saved: no terminal nosuch");
  EXPECT_EQ(save("foot:", "Not saved: theme isn't huem's"), "Not saved: theme isn't huem's");
  quit_and_expect_given_back();
  EXPECT_EQ(dir.names("home"), (std::vector<std::string>{".config", "dusk.pal"}));
  EXPECT_EQ(dir.names("home/.config"), (std::vector<std::string>{"foot"}));
  EXPECT_EQ(text_of(home(".config/foot/huem.ini")), "mine\n");
}

// The palette edited stays: saved after as a HUEM file, it is dusk's.
TEST_F(save_terminal_theme, a_failed_write_keeps_the_palette_and_says_why) {
  mkdir(home(".config").c_str(), 0777);
  mkdir(home(".config/kitty").c_str(), 0555);
  chmod(home(".config/kitty").c_str(), 0555);
  // As nobody when root, so that the folder's mode binds.
  start_in_home(true);
  ASSERT_EQ(load("dusk.pal"), "File loaded OK");
  const std::string denied = "Not saved: permission denied";
  std::string said = save("kitty:", denied);
  EXPECT_EQ(said, denied);
  EXPECT_FALSE(dir.exists("home/.config/kitty/huem.conf"));
  EXPECT_EQ(save("after.pal", "File saved OK"), "File saved OK");
  quit_and_expect_given_back();
  EXPECT_EQ(dir.read("home/after.pal"), dir.read("home/dusk.pal"));
}

}  // namespace
