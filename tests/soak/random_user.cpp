#include "soak/random_user.h"

#include "editor/editor_state.h"
#include "palette/colour_model.h"
#include "palette/palette_store.h"
#include "pc/emulated/bios_keys.h"
#include "soak/invariants.h"
#include "soak/soak_report.h"

namespace {

// The keyboard BIOS holds 15 keys; one more is lost, as on the real thing.
const size_t bios_queue = 15;
// Closing must end the program well within this many polls.
const unsigned closing_limit = 10000;

const uint16_t named_keys[] = {
    keys::alt_s,     keys::alt_h, keys::alt_l, keys::f10,   keys::esc,    keys::enter,
    keys::backspace, keys::tab,   keys::left,  keys::right, keys::up,     keys::down,
    keys::home,      keys::end,   keys::del,   keys::alt_c, keys::ctrl_z, keys::ctrl_y,
};

// The keys that move the keyboard focus and press what it is on: Tab,
// Shift-Tab, the arrows, Home/End, PgUp/PgDn, Enter, Space, + and -.
const uint16_t focus_keys[] = {
    keys::tab, keys::shift_tab, keys::left,      keys::right, keys::up,    keys::down, keys::home,
    keys::end, keys::page_up,   keys::page_down, keys::enter, keys::space, keys::plus, keys::minus,
};

// The columns of the attribute table's buttons (and the step field on the
// All row), and a few cells between them.
const int table_columns[] = {1,  3,  4,  5,  6,  7,  8,  10, 11, 12, 14, 15, 16,
                             18, 19, 20, 22, 24, 26, 27, 28, 29, 30, 31, 33, 34};

// Where the thumb of a wheel row stands now: a press there drags it.
int thumb_column(int row) {
  int k = row - 21;
  const hsi_entry &h = hsi_table[sel_fg];
  int position = wheel_mode == 1 ? dac_entry(sel_fg, work_dac)[k]
                 : k == 0        ? hue_to_pos(h.hue)
                 : k == 1        ? pct_to_pos(h.saturation)
                                 : pct_to_pos(h.intensity);
  return wheel_col + position;
}

uint16_t key_for(uint8_t c) {
  return c < 0x80 ? emu::ascii_key((char)c) : c;
}

// A name typed at random could be confirmed by a later Enter, and a save
// under it must stay inside the soak's folder: no slash is ever typed
// except in the fixed names.
uint8_t no_slash(uint8_t c) {
  return c == '/' ? '.' : c;
}

}  // namespace

random_user::random_user(soak_rng &rng, const soak_files &files, long budget)
    : rng_(rng), files_(files), budget_(budget) {}

void random_user::begin_session() {
  queue_.clear();
  polled_outside_help_ = false;
  watching_ = false;
  closing_since_ = 0;
  last_offer_ = 0;
}

void random_user::on_input_check(emu::machine &pc, emu::input_check kind) {
  heartbeat();
  soak_at.polls = pc.polls();
  soak_at.events = events_;
  check_running(pc);
  check_latch();
  if (watching_) check_held_press();
  if (spent() && queue_.empty()) {
    close_up(pc);
    return;
  }
  if (queue_.empty()) {
    t_ = pc.polls();
    plan();
  }
  apply_due(pc);
  polled_outside_help_ = kind == emu::input_check::mouse_poll && !help_showing(pc);
}

// Once a poll has found every button up, the event loop and the dialog
// clear the latch before they ask for input again; only the help screen
// keeps it set while it waits. What the poll found is what it gave the
// editor, which the driver's counts can make a button down a poll after
// the driver's state has it up.
void random_user::check_latch() {
  bool after_released_poll = polled_outside_help_ && mouse && mouse->buttons == 0;
  polled_outside_help_ = false;
  if (after_released_poll && click_latch != 0)
    soak_fail("click_latch is %u after a poll that found no button down", click_latch);
}

// However long a press is held, it is acted on once.
void random_user::check_held_press() {
  std::vector<uint8_t> now = editor_snapshot();
  if (now == last_snapshot_) return;
  last_snapshot_.swap(now);
  if (++changes_ > 1) soak_fail("a press held still acted %d times", changes_);
}

void random_user::apply_due(emu::machine &pc) {
  while (!queue_.empty() && queue_.front().at <= pc.polls()) {
    event e = queue_.front();
    queue_.pop_front();
    apply(pc, e);
  }
}

void random_user::apply(emu::machine &pc, const event &e) {
  ++events_;
  soak_at.events = events_;
  switch (e.what) {
    case action::key:
      note_event("key", e.value, (int)pc.keys_waiting());
      if (pc.keys_waiting() < bios_queue) pc.push_key(e.value);
      break;
    case action::move:
      note_event("move", e.col, e.row, pc.mouse_buttons());
      pc.move_mouse(e.col, e.row);
      break;
    case action::press:
      note_event("press", pc.mouse_col(), pc.mouse_row(), e.value);
      pc.set_buttons((uint16_t)(pc.mouse_buttons() | e.value));
      // Keys waiting could act while the press is held, and they count.
      // After a release at the same poll, the poll shows the release
      // first (the driver's counts tell it), which may act on its own.
      watching_ = e.watched && pc.keys_waiting() == 0 && released_at_ != pc.polls();
      if (watching_) {
        changes_ = 0;
        last_snapshot_ = editor_snapshot();
      }
      break;
    case action::release:
      note_event("release", pc.mouse_col(), pc.mouse_row());
      pc.set_buttons(0);
      watching_ = false;
      released_at_ = pc.polls();
      break;
  }
}

// Let go of the mouse, then Esc for whatever dialog or help screen is open
// and Alt-Q for the editor, offered again while the program runs on.
void random_user::close_up(emu::machine &pc) {
  if (closing_since_ == 0) closing_since_ = pc.polls() + 1;
  if (pc.polls() > closing_since_ + closing_limit)
    soak_fail("the editor does not quit within %u polls of Esc and Alt-Q", closing_limit);
  watching_ = false;
  pc.set_buttons(0);
  if (pc.keys_waiting() != 0 || pc.polls() < last_offer_ + 2) return;
  last_offer_ = pc.polls();
  pc.push_key(keys::esc);
  pc.push_key(keys::alt_q);
}

void random_user::plan() {
  unsigned r = rng_.below(1000);
  if (r < 180)
    plan_key();
  else if (r < 320)
    plan_click_anywhere();
  else if (r < 500)
    plan_table_click();
  else if (r < 600)
    plan_wheel();
  else if (r < 630)
    click(rng_.between(1, 3), 20);  // the mode box
  else if (r < 720)
    plan_file_dialog(true);
  else if (r < 780)
    plan_file_dialog(false);
  else if (r < 830)
    plan_garbage_dialog();
  else if (r < 870)
    plan_help();
  else if (r < 890)
    key(keys::f10);
  else if (r < 891)
    plan_quit();
  else if (r < 950)
    plan_focus_keys();
  else
    wait(rng_.between(1, 8));
  wait(rng_.between(0, 2));
}

void random_user::plan_key() {
  unsigned r = rng_.below(10);
  if (r < 5)
    key(rng_.pick(named_keys));
  else if (r < 8)
    key(key_for(no_slash((uint8_t)rng_.between(32, 126))));
  else  // anything at all, Alt-Q too, rarely
    key((uint16_t)((rng_.next() & 0xFF00) | no_slash((uint8_t)rng_.next())));
}

// A few focus keys in a row, one a pass or all at once: a walk over the
// controls that presses some of them.
void random_user::plan_focus_keys() {
  for (unsigned n = rng_.between(1, 8); n > 0; --n) {
    key(rng_.pick(focus_keys));
    if (rng_.percent(50)) wait(1);
  }
}

void random_user::plan_click_anywhere() {
  click(rng_.between(0, 79), rng_.between(0, 24));
}

void random_user::plan_table_click() {
  click(rng_.pick(table_columns), rng_.between(1, 18), rng_.percent(60) ? 1 : 2);
}

// A press beside the thumb steps once; one on the thumb drags it, here
// along the row and now and then off it, which the driver's limits stop.
void random_user::plan_wheel() {
  int row = rng_.between(21, 23);
  if (rng_.percent(40)) {
    click(rng_.between(wheel_col, 73), row);
    return;
  }
  int col = thumb_column(row);
  move(col, row);
  press(some_buttons());
  for (int k = rng_.between(1, 12); k > 0; --k) {
    wait(rng_.between(0, 2));
    col = rng_.between(8, 76);
    move(col, rng_.percent(80) ? row : rng_.between(0, 24));
  }
  wait(rng_.between(0, 2));
  release();
}

void random_user::plan_file_dialog(bool load) {
  if (rng_.percent(60))
    key(load ? keys::alt_l : keys::alt_s);
  else
    click(load ? rng_.between(43, 48) : rng_.between(55, 60), 6);
  wait(1);
  const std::vector<std::string> &names = load ? files_.load_names : files_.save_names;
  type(names[rng_.below((unsigned)names.size())]);
  finish_dialog();
}

// Typed into and then abandoned, or emptied and confirmed; keys without a
// character and control keys other than Enter among the text.
void random_user::plan_garbage_dialog() {
  const uint16_t others[] = {keys::tab,  keys::left,  keys::right, keys::up,
                             keys::down, keys::home,  keys::end,   keys::del,
                             keys::f10,  keys::alt_s, keys::alt_l, 0x0001};
  key(rng_.percent(50) ? keys::alt_l : keys::alt_s);
  wait(1);
  for (int k = rng_.between(0, 80); k > 0; --k) {
    unsigned r = rng_.below(10);
    if (r < 6)
      key(key_for(no_slash((uint8_t)rng_.between(32, 255))));
    else if (r < 8)
      key(keys::backspace);
    else
      key(rng_.pick(others));
    if (rng_.percent(30)) wait(1);
  }
  unsigned r = rng_.below(3);
  if (r == 0) {
    key(keys::esc);
  } else if (r == 1) {
    click(rng_.between(43, 56), 14);  // Cancel
  } else {
    for (int k = 0; k < 70; ++k) {
      key(keys::backspace);
      wait(1);
    }
    key(keys::enter);
  }
}

// Opened by key or button, closed by a key (used up there) or a click.
void random_user::plan_help() {
  if (rng_.percent(50))
    key(keys::alt_h);
  else
    click(rng_.between(55, 60), 5);
  wait(rng_.between(1, 4));
  if (rng_.percent(60))
    key(rng_.percent(20) ? keys::alt_q : rng_.pick(named_keys));
  else
    click(rng_.between(0, 79), rng_.between(0, 24));
}

void random_user::plan_quit() {
  if (rng_.percent(50))
    key(keys::alt_q);
  else
    click(rng_.between(67, 72), 6);
}

void random_user::finish_dialog() {
  wait(1);
  unsigned r = rng_.below(10);
  if (r < 5) {
    key(keys::enter);
  } else if (r < 7) {
    click(rng_.between(23, 36), 14);  // OK
  } else if (r < 8) {
    key(keys::esc);
  } else if (r < 9) {
    click(rng_.between(43, 56), 14);  // Cancel
  } else {
    click(rng_.between(0, 79), rng_.between(0, 24));  // anywhere: the box stays, or closes
    key(keys::enter);
  }
}

void random_user::key(uint16_t word) {
  queue_.push_back({t_, action::key, word, 0, 0, false});
}

// Mostly one key a poll, sometimes a few at once, as a fast typist.
void random_user::type(const std::string &text) {
  for (char c : text) {
    key(key_for((uint8_t)c));
    if (rng_.percent(70)) wait(1);
  }
}

void random_user::wait(unsigned polls) {
  t_ += polls;
}

void random_user::move(int col, int row) {
  queue_.push_back({t_, action::move, 0, col, row, false});
}

void random_user::press(uint16_t buttons, bool watched) {
  queue_.push_back({t_, action::press, buttons, 0, 0, watched});
}

void random_user::release() {
  queue_.push_back({t_, action::release, 0, 0, 0, false});
}

void random_user::click(int col, int row) {
  click(col, row, some_buttons());
}

void random_user::click(int col, int row, uint16_t buttons) {
  move(col, row);
  press(buttons, true);
  wait(rng_.between(1, 4));
  release();
  wait(1);
}

uint16_t random_user::some_buttons() {
  unsigned r = rng_.below(10);
  return r < 6 ? 1 : r < 9 ? 2 : 3;
}
