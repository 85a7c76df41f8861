// Where a press on the file dialog counts, played through the whole
// program: "x" is typed, the press made, then "y" and Enter. A press on
// OK loads "x", one on Cancel loads nothing, and one that misses both hot
// areas lets the typing go on to "xy", which is no palette file.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "sessions/session.h"
#include "support/temp_dir.h"

namespace {

const char *const loaded = "File loaded OK";
const char *const abandoned = "";
const char *const missed = "Not a HUEM file";

std::string session_for(int col, int row, const char *button, const char *message) {
  char text[512];
  snprintf(text, sizeof text, R"(setup file x palette ramp
setup file xy bytes "xy"
wait 1
key alt-l
wait 2
key x
wait 2
press %d %d %s
wait 1
release
wait 1
key y
wait 2
key enter
wait 2
text 46 8 " %-31s" 1B
key alt-q
)",
           col, row, button, message);
  return text;
}

TEST(dialog_buttons, only_the_inside_of_a_button_middle_row_counts) {
  struct {
    int col, row;
    const char *button, *message;
  } cases[] = {
      // OK: frame columns 22-37, rows 13-15; hot area 23-36 of row 14.
      {23, 14, "left", loaded},
      {36, 14, "left", loaded},
      {29, 14, "right", loaded},
      {22, 14, "left", missed},
      {37, 14, "left", missed},
      {29, 13, "left", missed},
      {29, 15, "left", missed},
      // Cancel: frame columns 42-57; hot area 43-56 of row 14.
      {43, 14, "left", abandoned},
      {56, 14, "right", abandoned},
      {42, 14, "left", missed},
      {57, 14, "left", missed},
      {50, 13, "left", missed},
      {50, 15, "left", missed},
      // Between them, on the field, and outside the box.
      {39, 14, "left", missed},
      {10, 11, "left", missed},
      {2, 20, "left", missed},
  };
  temp_dir dir;
  for (auto &c : cases) {
    std::string path = dir.path("press.session");
    std::ofstream(path) << session_for(c.col, c.row, c.button, c.message);
    for (auto &failure : play_session(path))
      ADD_FAILURE() << c.col << "," << c.row << " " << c.button << ": " << failure;
  }
}

}  // namespace
