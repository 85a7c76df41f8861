#include "pc/terminal/session/terminal_run.h"

#include <stdio.h>
#include <unistd.h>

#include <memory>

#include "pc/emulated/emulated_pc.h"
#include "pc/terminal/caps/terminal_caps.h"
#include "pc/terminal/console/linux_console.h"
#include "pc/terminal/session/file_names.h"
#include "pc/terminal/session/terminal_modes.h"
#include "pc/terminal/session/terminal_pc.h"
#include "pc/terminal/session/user_messages.h"

namespace term {

namespace {

std::unique_ptr<terminal_pc> session;

}  // namespace

bool begin_terminal_session(colour_choice chosen) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    tell_line(stderr,
              "huem: the editor needs a terminal; without one, set a palette with huem LOAD "
              "filespec");
    return false;
  }
  terminal_profile profile = detect_terminal(STDOUT_FILENO);
  profile.chosen_colour = chosen;
  // The console decides what it decodes, whatever the locale says.
  if (profile.linux_console) profile.utf8 = console_takes_utf8(STDOUT_FILENO, profile.utf8);
  // The Linux console knows no mode questions and would print the end of
  // each on the screen.
  if (!take_terminal(STDIN_FILENO, STDOUT_FILENO, !profile.linux_console)) {
    tell_line(stderr, "huem: can't set up the terminal");
    return false;
  }
  session = std::make_unique<terminal_pc>(STDIN_FILENO, STDOUT_FILENO, profile);
  session->start(emu::the_pc());
  emu::the_pc().set_input(session.get());
  // The names the editor's dialog gives; the command line's are the
  // host's already.
  emu::the_pc().set_file_names(host_file_name);
  // The terminal shows its own pointer; a text cursor drawn as well would
  // only move while a button is held, and stay behind over the digits.
  emu::the_pc().set_mouse_cursor_drawn(false);
  return true;
}

void end_terminal_session() {
  emu::the_pc().set_input(nullptr);
  if (session) session->finish();
  emu::the_pc().set_file_names(nullptr);
  session.reset();
  give_back_terminal();
}

}  // namespace term
