// The real huem's editor loading hostile files through its dialog, and a
// name typed with characters whose code page 437 codes are C1 bytes: the
// Message line says what happened in the editor's own words, and nothing
// the files hold reaches the terminal.
#include <string>

#include "support/temp_dir.h"
#include "tests/bad_input/hostile_text.h"
#include "tests/terminal/fault_trials.h"

namespace {

using hostile_text_in_editor = fault_trial;

TEST_F(hostile_text_in_editor, dialog_loads_say_only_the_editors_words) {
  temp_dir dir;
  struct {
    std::string typed;  // as the terminal sends it, UTF-8
    const char *message;
  } loads[] = {
      {dir.path("hostile-kitty-osc-title-value"), "Bad kitty file, line 2"},
      {dir.path("hostile-kitty-osc52-value"), "Bad kitty file, line 2"},
      {dir.path("hostile-xresources-escape-key"), "Read as xresources, 1 left out"},
      {dir.path("hostile-osc-script-other"), "Read as osc-script"},
      {dir.path("hostile-windows-terminal-json-escape"), "Bad windows-terminal file"},
      // ¢ is 9Bh, CSI as a C1 byte, in code page 437; é is 82h.
      {dir.path("n\xc2\xa2"
                "31m\xc3\xa9"),
       "Can't open file"},
  };
  for (const auto &l : loads) {
    std::string seed = l.typed.substr(dir.root().size() + 1);
    if (seed.rfind("hostile-", 0) == 0) dir.write(seed, hostile_file(seed));
    ASSERT_LE(l.typed.size(), 64u) << l.typed;
  }
  start();
  for (const auto &l : loads) {
    session->send("\x1bl");
    ASSERT_TRUE(session->wait_for_text(9, "Enter name of file to LOAD"));
    // The field opens with the last name: emptied first.
    session->send(std::string(64, '\x7f'));
    session->send(l.typed + "\r");
    EXPECT_TRUE(session->wait_until([&] { return text_at(8, 46, 32) == l.message; }))
        << l.typed << "\nmessage: " << text_at(8, 46, 32);
  }
  quit_and_expect_given_back();
  const std::string &out = session->output();
  for (const char *sent : {"PWNED", "\x1b]0;", "\x1b]2;", "\x1b]52;"})
    EXPECT_EQ(out.find(sent), std::string::npos) << "the terminal was sent " << sent;
  // The editor's own sequences aside, its output is UTF-8 with no C1.
  EXPECT_EQ(first_raw_byte(out, false), "");
}

}  // namespace
