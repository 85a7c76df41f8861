// A terminal in memory, libvterm's, for checking what the terminal machine
// sends: the cells, their colours and the cursor as a terminal shows them.
#ifndef HUEM_TESTS_TERMINAL_VTERM_MODEL_H
#define HUEM_TESTS_TERMINAL_VTERM_MODEL_H

#include <stdint.h>
#include <vterm.h>

#include <functional>
#include <string>

#include "pc/terminal/palette/palette_sequences.h"

class vterm_model {
 public:
  vterm_model(int cols, int rows);
  ~vterm_model();
  vterm_model(const vterm_model &) = delete;
  vterm_model &operator=(const vterm_model &) = delete;

  // Bytes as the terminal reads them: a character may be cut anywhere
  // between two calls.
  void feed(const std::string &bytes);
  void resize(int cols, int rows);

  char32_t char_at(int col, int row) const;  // a blank for a cell never written
  std::string row_text(int row) const;       // UTF-8, every column
  // The palette index of a cell's colour, or -1 when it is not one.
  int fg_index(int col, int row) const;
  int bg_index(int col, int row) const;
  // A cell's colour as 24-bit colour; false when it is not one.
  bool fg_rgb(int col, int row, term::rgb8 *c) const;
  bool bg_rgb(int col, int row, term::rgb8 *c) const;
  int cursor_col() const;
  int cursor_row() const;
  bool cursor_visible() const { return cursor_visible_; }

  // Control strings libvterm leaves to its user (OSC 4 among them), as
  // the text between "ESC ]" and the terminator.
  std::function<void(const std::string &)> on_osc;
  // What the terminal itself answers (the device attributes).
  std::function<void(const std::string &)> on_reply;

 private:
  VTermScreenCell cell(int col, int row) const;
  static int osc_callback(const char *command, size_t length, void *self);
  static int prop_callback(VTermProp prop, VTermValue *value, void *self);
  static void output_callback(const char *bytes, size_t length, void *self);

  VTerm *vt_;
  VTermScreen *screen_;
  VTermParserCallbacks fallbacks_ = {};
  VTermScreenCallbacks callbacks_ = {};
  bool cursor_visible_ = true;
  // The start of a UTF-8 character the last bytes cut off: libvterm
  // decodes a character cut between two writes wrongly, so it waits here
  // for the rest.
  std::string cut_off_;
};

#endif
