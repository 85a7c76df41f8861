// The built huem in a real xterm on a virtual X display, worked with the
// X pointer and keyboard and judged by the pixels xterm draws. The scripts
// beside this file do the work; they say 77 when X or its tools are not
// installed.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <string>

namespace {

const int skipped = 77;

std::string script_dir() {
  std::string file = __FILE__;
  return file.substr(0, file.rfind('/') + 1);
}

struct run_result {
  int status;
  std::string output;
};

// Bounded as a whole: every wait inside the scripts is bounded too, but a
// tool that hangs is not.
run_result run_script(const std::string &name) {
  std::string command =
      "timeout -k 5 120 bash '" + script_dir() + name + "' '" HUEM_BINARY "' 2>&1";
  run_result result = {-1, ""};
  FILE *p = popen(command.c_str(), "r");
  if (!p) return result;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) result.output.append(buf, n);
  int status = pclose(p);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

void expect_script_passes(const std::string &name) {
  run_result r = run_script(name);
  if (r.status == skipped) GTEST_SKIP() << r.output;
  EXPECT_EQ(r.status, 0) << r.output;
}

TEST(huem_in_xterm, edited_colour_shows_at_once_and_stays_after_quit) {
  expect_script_passes("edited_colour_stays.sh");
}

TEST(huem_in_xterm, repeated_characters_come_out_whole) {
  expect_script_passes("repeated_characters_in_xterm.sh");
}

TEST(huem_in_xterm, locked_palette_shows_edits_in_24_bit_colour) {
  expect_script_passes("locked_palette_shows_edits.sh");
}

TEST(huem_in_xterm, screenshot_script_pictures_the_editor) {
  expect_script_passes("screenshot_shows_the_editor.sh");
}

TEST(huem_in_xterm, tmux_as_it_comes_keeps_the_edits_and_says_what_it_cannot_know) {
  expect_script_passes("tmux_in_xterm.sh");
}

TEST(huem_in_xterm, tmux_in_a_default_xterm_reaches_every_alt_command_without_alt) {
  expect_script_passes("alt_commands_in_tmux.sh");
}

TEST(huem_in_xterm, tmux_with_passthrough_keeps_the_users_palette_outside) {
  expect_script_passes("tmux_passthrough_in_xterm.sh");
}

TEST(huem_in_xterm, default_colours_are_told_set_by_a_load_and_given_back_by_the_panic_key) {
  expect_script_passes("default_colours_in_xterm.sh");
}

TEST(huem_in_xterm, the_shells_mouse_mode_is_given_back) {
  expect_script_passes("mouse_modes_in_xterm.sh");
}

TEST(huem_in_xterm, the_cursor_in_an_empty_name_field_leaves_its_cell_the_fields_colour) {
  expect_script_passes("name_field_cursor_in_xterm.sh");
}

TEST(huem_in_xterm, alt_c_opens_the_contrast_screen) {
  expect_script_passes("contrast_screen_in_xterm.sh");
}

TEST(huem_in_xterm, signals_give_the_terminal_back) {
  expect_script_passes("signals_give_back_in_xterm.sh");
}

}  // namespace
