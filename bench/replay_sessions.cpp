#include "bench/replay_sessions.h"

#include "pc/emulated/bios_keys.h"

namespace bench {

namespace {

const int hue_row = 21, bar_left = 14, bar_right = 73;
const int all_row = 18, all_red_col = 7, step_col = 27;
const int attr_number_col = 4;
const int first_attr_row = 2, attr_red_col = 7, component_cols = 4;
const int table_click_count = 200;
const uint16_t left = 1, right = 2;

// Long enough for the editor to have drawn what came before.
const unsigned settle_polls = 3;

void start_up(emu::script &s) {
  s.wait(settle_polls);
}

// The thumb is first put at the bar's left end, then dragged one cell a
// poll to the right end: every hue the bar has, once each.
void hue_drag(const session_marks &marks, emu::script &s) {
  s.click(bar_left, hue_row).wait(settle_polls);
  s.call(marks.begin).press_at(bar_left, hue_row, left).wait(1);
  for (int col = bar_left + 1; col <= bar_right; ++col) s.move(col, hue_row).wait(1);
  s.call(marks.end).release().wait(settle_polls);
}

// The step raised to 8, then red raised for all sixteen attributes in
// eight clicks from wherever it was to full, and lowered again to none.
void all_row_red_sweep(const session_marks &marks, emu::script &s) {
  s.call(marks.begin);
  for (int n = 0; n < 7; ++n) s.click(step_col, all_row, left);
  for (int n = 0; n < 8; ++n) s.click(all_red_col, all_row, left);
  for (int n = 0; n < 8; ++n) s.click(all_red_col, all_row, right);
  s.wait(settle_polls).call(marks.end);
}

// Every kind of repaint of the whole screen: new frame colours (a click on
// an attribute's number), the Help screen and back, and the panic reset.
void full_redraws(const session_marks &marks, emu::script &s) {
  s.call(marks.begin);
  s.click(attr_number_col, 14 + 2, left).wait(settle_polls);
  s.click(attr_number_col, 0 + 2, right).wait(settle_polls);
  s.key(keys::alt_h).wait(settle_polls);
  s.key(emu::ascii_key(' ')).wait(settle_polls);
  s.key(keys::f10).wait(settle_polls);
  s.call(marks.end);
}

// Two hundred clicks on the table's levels: each attribute's red, green
// and blue in turn, raised and then lowered again.
void table_clicks(const session_marks &marks, emu::script &s) {
  s.call(marks.begin);
  for (int n = 0; n < table_click_count; ++n) {
    int attr = n % 16, component = (n / 16) % 3;
    uint16_t button = (n / 48) % 2 ? right : left;
    s.click(attr_red_col + component_cols * component, first_attr_row + attr, button);
  }
  s.wait(settle_polls).call(marks.end);
}

}  // namespace

const std::vector<std::string> &session_names() {
  static const std::vector<std::string> names = {"start_up", "hue_drag", "all_row_red_sweep",
                                                 "full_redraws", "table_clicks"};
  return names;
}

bool build_session(const std::string &name, const session_marks &marks, emu::script &s) {
  start_up(s);
  if (name == "start_up") {
    s.call(marks.begin).call(marks.end);
  } else if (name == "hue_drag") {
    hue_drag(marks, s);
  } else if (name == "all_row_red_sweep") {
    all_row_red_sweep(marks, s);
  } else if (name == "full_redraws") {
    full_redraws(marks, s);
  } else if (name == "table_clicks") {
    table_clicks(marks, s);
  } else {
    return false;
  }
  s.wait(settle_polls).key(keys::alt_q);
  return true;
}

int hue_drag_steps() {
  return bar_right - bar_left;
}

}  // namespace bench
