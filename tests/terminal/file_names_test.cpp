// A name typed in the editor's dialog names the same file as that name
// typed in the shell: the terminal machine gives the file system UTF-8,
// and "~/" is the home folder.
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <memory>

#include "support/temp_dir.h"
#include "tests/terminal/pty_session.h"

namespace {

struct dialog_names : ::testing::Test {
  void start(const session_options &options = {}) {
    session = std::make_unique<pty_session>(options);
    session->start();
    ASSERT_TRUE(session->wait_for_text(1, "Attr")) << session->screen().row_text(0);
  }

  // Saves through the dialog and waits for the editor to say so (or, with
  // `then`, for the message that follows it at once).
  void save_as(const std::string &typed, const char *then = "File saved OK") {
    session->send("\x1bs");
    ASSERT_TRUE(session->wait_for_text(9, "Enter name of file to SAVE"));
    session->send(typed + "\r");
    ASSERT_TRUE(session->wait_for_text(8, then)) << session->screen().row_text(8);
  }

  std::unique_ptr<pty_session> session;
  temp_dir dir;
};

// Letters that are Alt keys when Meta sets the eighth bit, and code page
// 437 letters above 0x80, all typed and all kept.
TEST_F(dialog_names, saved_from_the_dialog_loads_from_the_command_line) {
  const std::string name = "caf\u00e9\u00a3\u00fc\u00f1\u00e8.pal";
  start();
  save_as(dir.path(name));
  session->send("\x1bq");
  ASSERT_EQ(session->wait_exit(), 0);
  EXPECT_EQ(dir.names(), std::vector<std::string>{name});

  session_options load;
  load.args = {"LOAD", dir.path("caf\u00e9\u00a3\u00fc\u00f1\u00e8")};
  pty_session shell(load);
  shell.start();
  EXPECT_EQ(shell.wait_exit(), 0) << shell.output();
}

// A character the text page cannot show is not typed, and the box says so
// while the name is typed; the save's result follows it on the Message
// line, and the name as kept loads again.
TEST_F(dialog_names, home_folder_and_a_character_refused_aloud) {
  session_options options;
  options.env = {"HOME=" + dir.root()};
  start(options);
  session->send("\x1bs");
  ASSERT_TRUE(session->wait_for_text(9, "Enter name of file to SAVE"));
  session->send("~/a\u65e5");
  ASSERT_TRUE(session->wait_for_text(12, "That character can't be shown"));
  session->send("b.pal\r");
  ASSERT_TRUE(session->wait_for_text(8, "File saved OK")) << session->screen().row_text(8);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"ab.pal"});
  session->send("\x1bl");
  ASSERT_TRUE(session->wait_for_text(9, "Enter name of file to LOAD"));
  // The field opens with the name the save was given.
  ASSERT_TRUE(session->wait_for_text(11, "~/ab.pal"));
  EXPECT_EQ(session->screen().row_text(8).find("can't be shown"), std::string::npos);
  session->send("\r");
  ASSERT_TRUE(session->wait_for_text(8, "File loaded OK"));
  session->send("\x1bq");
  ASSERT_EQ(session->wait_exit(), 0);
}

// Only "~/" is the home folder: "~name" is a file of that name here (the
// user's of that name is a shell's doing, which the dialog does not
// copy), and an empty HOME is no home, not the root folder: the name
// "~/tmp/..." must not write to /tmp/....
TEST_F(dialog_names, tilde_alone_and_an_empty_home_are_not_the_home_folder) {
  const char *own_home = getpwuid(getuid()) ? getpwuid(getuid())->pw_dir : nullptr;
  if (!own_home || std::string(own_home) == "/")
    GTEST_SKIP() << "this user's home in the password database is the root folder";
  session_options options;
  options.folder = dir.root();
  options.env = {"HOME=" + dir.path("home")};
  start(options);
  save_as("~name.pal");
  session->send("\x1bq");
  ASSERT_EQ(session->wait_exit(), 0);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"~name.pal"});

  options.env = {"HOME="};
  start(options);
  save_as("~" + dir.path("b.pal"), "Not saved");
  session->send("\x1bq");
  ASSERT_EQ(session->wait_exit(), 0);
  EXPECT_FALSE(dir.exists("b.pal"));
}

// A letter spelt in more bytes than it needs (é in three, ≡ in four) is
// no letter: it types nothing, and the é after it in two bytes is kept.
TEST_F(dialog_names, an_overlong_letter_types_nothing) {
  session_options options;
  options.folder = dir.root();
  start(options);
  save_as(
      "a\xe0\x83\xa9"
      "b\xf0\x82\x89\xa1"
      "c\u00e9.pal");
  session->send("\x1bq");
  ASSERT_EQ(session->wait_exit(), 0);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"abc\u00e9.pal"});
}

// Away from the name field such a character asks for nothing, so it
// changes nothing: no notice, no cell.
TEST_F(dialog_names, a_character_the_page_cannot_show_does_nothing_on_the_main_screen) {
  start();
  session->settle(300);
  std::vector<std::string> before;
  for (int row = 0; row < 24; ++row) before.push_back(session->screen().row_text(row));
  session->send("\u00c8\u65e5");
  session->settle(500);
  for (int row = 0; row < 24; ++row) EXPECT_EQ(session->screen().row_text(row), before[row]);
  session->send("\x1bq");
  ASSERT_EQ(session->wait_exit(), 0);
}

}  // namespace
