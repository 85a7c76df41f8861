// Where a press on a command button counts, played through the whole
// program: each button's first and last column act, and the cell just
// beside it on either side, above and below does nothing (or is the
// neighbouring button).
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "sessions/session.h"
#include "support/temp_dir.h"

namespace {

enum command { nothing, help, load, save, quit };

const char *const main_header =
    "│ Attr  R   G   B Int Rst FG  BG   │         Sample: marked FG and BG          │";
const char *const help_header =
    "│ Click:                           │       This area is a sample of text       │";

// What the press must have done, and how the session goes on from there
// to its end by Alt-Q.
std::string outcome(command c) {
  switch (c) {
    case help:
      return std::string("row 1 \"") + help_header + "\"\nkey esc\nwait 2\nkey alt-q\n";
    case load:
      return "text 27 9 \"Enter name of file to LOAD\"\nkey esc\nwait 2\nkey alt-q\n";
    case save:
      return "text 27 9 \"Enter name of file to SAVE\"\nkey esc\nwait 2\nkey alt-q\n";
    case quit:
      return "exit\nstatus 0\n";
    default:
      // No dialog's corner, no help screen, and the editor still running.
      return std::string("row 1 \"") + main_header +
             "\"\ncell 6 8 \" \" 1B\nstate quit_flag 0\nkey alt-q\n";
  }
}

std::string session_for(int col, int row, command c) {
  std::string press = "wait 1\npress " + std::to_string(col) + " " + std::to_string(row) + "\n";
  // The Quit button ends the program on the press itself.
  if (c != quit) press += "wait 2\nrelease\nwait 2\n";
  return press + outcome(c);
}

TEST(command_buttons, each_spans_its_glyph_to_its_last_letter) {
  struct {
    int col, row;
    command does;
  } cases[] = {
      // Help: columns 55-60 of row 5.
      {55, 5, help},
      {60, 5, help},
      {54, 5, nothing},
      {61, 5, nothing},
      {57, 4, nothing},
      // Load: columns 43-48 of row 6.
      {43, 6, load},
      {48, 6, load},
      {42, 6, nothing},
      {49, 6, nothing},
      {45, 5, nothing},
      {45, 7, nothing},
      // Save: columns 55-60 of row 6, under Help.
      {55, 6, save},
      {60, 6, save},
      {54, 6, nothing},
      {61, 6, nothing},
      {57, 7, nothing},
      // Quit: columns 67-72 of row 6.
      {67, 6, quit},
      {72, 6, quit},
      {66, 6, nothing},
      {73, 6, nothing},
      {69, 5, nothing},
      {69, 7, nothing},
  };
  temp_dir dir;
  for (auto &c : cases) {
    std::string path = dir.path("press.session");
    std::ofstream(path) << session_for(c.col, c.row, c.does);
    for (auto &failure : play_session(path))
      ADD_FAILURE() << c.col << "," << c.row << ": " << failure;
  }
}

}  // namespace
