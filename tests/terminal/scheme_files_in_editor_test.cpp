// The real huem's editor saving and loading a terminal's scheme file: the
// file goes to huem-schemes and back, and the screen shows only the
// editor's own messages.
#include <algorithm>
#include <fstream>
#include <sstream>

#include "support/temp_dir.h"
#include "tests/terminal/fault_trials.h"

namespace {

using scheme_files_in_editor = fault_trial;

std::string text_of(const std::string &path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST_F(scheme_files_in_editor, save_as_kitty_then_load_it_back) {
  temp_dir dir;
  std::string name = dir.path("x.conf");
  ASSERT_LE(name.size(), 64u) << name;
  start();
  session->send("\x1bs");
  ASSERT_TRUE(session->wait_for_text(9, "Enter name of file to SAVE"));
  session->send(name + "\r");
  ASSERT_TRUE(session->wait_until([&] { return text_at(8, 46, 32) == "File saved OK"; }))
      << "message: " << text_at(8, 46, 32);
  std::string saved = text_of(name);
  EXPECT_NE(saved.find("color15 #ffffff\n"), std::string::npos) << saved;

  // Another colour for 1 in the file; loading it takes that colour.
  size_t at = saved.find("color1 #");
  ASSERT_NE(at, std::string::npos);
  saved.replace(at, 14, "color1 #123456");
  dir.write("x.conf", std::vector<uint8_t>(saved.begin(), saved.end()));
  // The field opens with the name just saved.
  session->send("\x1bl");
  ASSERT_TRUE(session->wait_for_text(9, "Enter name of file to LOAD"));
  session->send("\r");
  ASSERT_TRUE(session->wait_until([&] {
    // Its foreground, background and cursor are taken too: none left out.
    return text_at(8, 46, 32) == "Read as kitty";
  })) << "message: "
      << text_at(8, 46, 32);
  // The terminal took it too, exactly as the file gave it.
  const std::vector<std::string> &sets = session->colour_sets();
  EXPECT_NE(std::find(sets.begin(), sets.end(), "1;rgb:12/34/56"), sets.end());
  quit_and_expect_given_back();
}

// Terminal settings that hold several schemes: the editor's Load, where
// no scheme can be named, takes the first and says which on the Message
// line.
TEST_F(scheme_files_in_editor, a_file_of_several_schemes_loads_the_first_and_names_it) {
  temp_dir dir;
  std::string name = dir.path("settings.json");
  ASSERT_LE(name.size(), 64u) << name;
  std::string here = __FILE__;
  std::string fixture =
      text_of(here.substr(0, here.rfind("/terminal/")) + "/formats/fixtures/settings.json");
  ASSERT_FALSE(fixture.empty());
  dir.write("settings.json", std::vector<uint8_t>(fixture.begin(), fixture.end()));
  start();
  session->send("\x1bl");
  ASSERT_TRUE(session->wait_for_text(9, "Enter name of file to LOAD"));
  session->send(name + "\r");
  ASSERT_TRUE(session->wait_until([&] { return text_at(8, 46, 32) == "Scheme 1 of 2: Campbell"; }))
      << "message: " << text_at(8, 46, 32);
  // Campbell's red, which One Half Dark does not have.
  const std::vector<std::string> &sets = session->colour_sets();
  EXPECT_NE(std::find(sets.begin(), sets.end(), "1;rgb:c5/0f/1f"), sets.end());
  quit_and_expect_given_back();
}

}  // namespace
