#include "pc/terminal/session/terminal_pc.h"

#include <errno.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <string>

#include "pc/emulated/bios_keys.h"
#include "pc/terminal/caps/terminal_caps.h"
#include "pc/terminal/console/console_screen.h"
#include "pc/terminal/output/size_message.h"
#include "pc/terminal/session/terminal_input.h"
#include "pc/terminal/session/terminal_modes.h"
#include "pc/terminal/session/terminal_signals.h"

namespace term {

namespace {

// The event loop asks twice a pass (keyboard, then mouse). Once a whole
// pass has brought no input and drawn nothing, or right after a check
// that sent a frame, it waits at each check: input still wakes it at
// once, and an idle editor sleeps instead of spinning.
const int idle_after_checks = 2;
// Input or a resize ends the wait at once, so its length costs nothing
// but wake-ups: a program at work between two checks that draw nothing
// waits no longer than that.
const int idle_wait = wait_as_read;
// How long the end waits for the answers to queries still out.
const int late_answers_ms = 300;
// The BIOS keyboard buffer's size; the rest wait their turn with us, up
// to far more than anyone pastes into a 64-character field.
const size_t key_buffer_size = 15;
const size_t key_queue_size = 4096;
// Events wait only behind what the program has not polled yet.
const size_t mouse_queue_size = 4096;
const char no_mouse_notice[] = "No mouse (no gpm): Tab, arrows";

// Below this many rows a control would be cut off.
const int least_rows = emu::rows - 2;

// Alt-Q, Esc, q and Ctrl-C (should it come as a key) end the program
// from the size message.
bool is_way_out(uint16_t key) {
  return key == keys::alt_q || key == keys::esc || key == emu::ascii_key('q') ||
         key == emu::ascii_key('Q') || key == keys::ctrl_c;
}

}  // namespace

terminal_pc::terminal_pc(int in_fd, int out_fd, const terminal_profile &profile)
    : in_fd_(in_fd),
      out_fd_(out_fd),
      profile_(profile),
      caps_(detect_drawing_caps(profile, getenv("TERM"))),
      glyphs_(profile.utf8),
      decoder_(profile.utf8) {}

void terminal_pc::start(emu::machine &pc) {
  // A terminal shows the sixteen backgrounds, none of them blinking: the
  // VGA's intensity mode.
  pc.set_background_blink(false);
  if (profile_.linux_console) {
    start_console(pc);
    return;
  }
  colours_.start(pc, decoder_, early_);
  encoder_ = std::make_unique<frame_encoder>(colours_.mode(), glyphs_, caps_);
}

void terminal_pc::start_console(emu::machine &pc) {
  console_ = std::make_unique<linux_console>(out_fd_);
  keep_console_screen(out_fd_);
  rgb8 colour[16] = {};
  bool kept = console_->take_palette(colour);
  colours_.start_console(pc, kept, colour);
  encoder_ = std::make_unique<frame_encoder>(colours_.mode(), glyphs_, caps_);
  encoder_->use_console_codes();
  // A terminal that only calls itself linux may well report the mouse.
  // Without gpm nothing there reports the mouse: the editor is then told
  // it has none, and starts with the keyboard's focus in view.
  if (on_virtual_console(in_fd_) && !gpm_.open(in_fd_)) {
    pc.set_mouse_installed(false);
    pc.post_notice(no_mouse_notice);
  }
}

void terminal_pc::finish() {
  // Answers still on their way would come after the terminal is given
  // back and show in the shell: a slow line has a while to bring them.
  // So has the release of a click that quit (on Quit, or a press whose
  // release comes with it): its report would be typed at the shell.
  for (int64_t end = monotonic_ms() + late_answers_ms; colours_.awaiting() || buttons_down_;) {
    int64_t left = end - monotonic_ms();
    if (left <= 0) break;
    take_input((int)left);
  }
  std::string out = colours_.give_back();
  if (!out.empty()) write_terminal(out_fd_, out);
}

void terminal_pc::on_input_check(emu::machine &pc, emu::input_check kind) {
  check_continued();
  check_size();
  for (const input_event &e : early_) apply(e);
  early_.clear();
  // A key taken since the last check is the program at work on it, which
  // may end without drawing (Alt-Q does): that check does not wait.
  if (pc.keys_waiting() < keys_left_) empty_checks_ = 0;
  bool drew = draw(pc);
  if (drew && !drew_unpolled_) {
    // A frame sent is what the program made of the input before it: what
    // the user does next comes at the next check, which waits for it
    // unless there is work waiting. One check in two still looks, so a
    // program that draws at every check still gets its input.
    drew_unpolled_ = true;
    empty_checks_ = idle_after_checks;
  } else {
    drew_unpolled_ = false;
    // A check that draws is the program still at work.
    if (drew) empty_checks_ = 0;
    // Keys still in the BIOS buffer are the program's next work, not
    // idling: a pasted name would otherwise arrive at one key a wait; so
    // is a notice the program has yet to show.
    bool work_waiting =
        !mouse_events_.empty() || !keys_.empty() || pc.keys_waiting() != 0 || pc.notice_waiting();
    bool idle = empty_checks_ >= idle_after_checks && !work_waiting;
    bool got = take_input(idle ? idle_wait : 0);
    empty_checks_ = got ? 0 : std::min(empty_checks_ + 1, idle_after_checks);
  }
  hand_over_keys(pc);
  hand_over_mouse(pc);
  keys_left_ = pc.keys_waiting();
  // This poll reports what the driver holds now.
  if (kind == emu::input_check::mouse_poll) change_unseen_ = motion_unseen_ = false;
  // The BIOS read waits for a key; so does this, idling the same way.
  while (kind == emu::input_check::key_read && pc.keys_waiting() == 0) {
    check_continued();
    check_size();
    draw(pc);
    take_input(idle_wait);
    hand_over_keys(pc);
    hand_over_mouse(pc);
    keys_left_ = pc.keys_waiting();
  }
}

// Back from a stop: whatever ran meanwhile had the screen and may have
// set the palette. The resize that comes with it redraws the screen.
void terminal_pc::check_continued() {
  if (!terminal_continued) return;
  terminal_continued = 0;
  colours_.after_stop(image_.colours);
  if (console_) keep_console_screen(out_fd_);
}

void terminal_pc::check_size() {
  if (size_known_ && !terminal_resized) return;
  terminal_resized = 0;
  size_known_ = true;
  struct winsize ws = {};
  // A terminal that does not say is taken to be the page's size.
  bool said = ioctl(out_fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0;
  int cols = said ? ws.ws_col : emu::columns, rows = said ? ws.ws_row : emu::rows;
  too_small_ = cols < emu::columns || rows < least_rows;
  view_ = centred_viewport(cols, rows);
  // A resize may have reflowed or cleared what we drew.
  encoder_->set_viewport(view_);
  if (too_small_) {
    write_terminal(out_fd_, "\x1b[0m\x1b[2J\x1b[H\x1b[?25l" +
                                size_message(cols, rows, emu::columns, least_rows));
  }
}

// The modes as the terminal had them, and the cursor's style as the user
// set it once a frame has changed it.
std::string terminal_pc::give_back_bytes() const {
  return modes_.give_back() + (cursor_style_changed_ ? "\x1b[0 q" : "");
}

bool terminal_pc::draw(emu::machine &pc) {
  // Most checks find nothing changed: they cost no more than this.
  if (colours_.settled(pc) && encoder_->up_to_date() && pc.page_generation() == drawn_page_ &&
      same_cursor(pc, image_))
    return false;
  std::string out;
  uint16_t recoloured = colours_.update(pc, image_.colours, out);
  // Where the terminal is found to keep its palette through the sets, the
  // cells are drawn in computed colour from now on.
  if (encoder_->mode() != colours_.mode()) encoder_->set_mode(colours_.mode());
  if (console_ && recoloured) console_->show_colours(image_.colours, out);
  bool unchanged = encoder_->up_to_date() && recoloured == 0 &&
                   pc.page_generation() == drawn_page_ && same_cursor(pc, image_);
  if (!too_small_ && !unchanged) {
    // The rows changed since the last capture; the first takes them all.
    row_set rows = 0;
    for (int row = 0; row < emu::rows; ++row)
      if (pc.row_generation(row) > drawn_page_) rows |= 1u << row;
    capture_screen(pc, &image_, rows);
    encoder_->encode(image_, recoloured, out, rows);
    drawn_page_ = pc.page_generation();
    if (encoder_->cursor_style_changed() && !cursor_style_changed_) {
      cursor_style_changed_ = true;
      set_give_back_sequence(give_back_bytes());
    }
  }
  if (out.empty()) return false;
  write_terminal(out_fd_, out);
  gpm_.draw_pointer();
  return true;
}

bool terminal_pc::take_input(int timeout_ms) {
  std::vector<input_event> events;
  bool got = gpm_.fd() >= 0 ? take_mouse_or_input(timeout_ms, events)
                            : read_terminal(in_fd_, decoder_, timeout_ms, events);
  for (const input_event &e : events) apply(e);
  return got || !events.empty();
}

bool terminal_pc::take_mouse_or_input(int timeout_ms, std::vector<input_event> &events) {
  struct pollfd p[2] = {{in_fd_, POLLIN, 0}, {gpm_.fd(), POLLIN, 0}};
  int limit = wait_limit(decoder_, timeout_ms == wait_as_read ? read_wait_ms : timeout_ms);
  if (poll(p, 2, limit) < 0 && errno != EINTR) lose_terminal();
  size_t before = events.size();
  if (p[1].revents) gpm_.read(events);
  bool mouse = events.size() > before;
  // The terminal is read whatever came, so a hang-up or a settled
  // sequence is not missed.
  return read_terminal(in_fd_, decoder_, 0, events) || mouse;
}

void terminal_pc::apply(const input_event &e) {
  if (e.kind == event_kind::mouse) {
    if (e.action == mouse_action::press) buttons_down_ |= e.button;
    if (e.action == mouse_action::release)
      buttons_down_ = e.button ? (uint16_t)(buttons_down_ & ~e.button) : 0;
    // From the terminal's cells to the page's, as placed when it came.
    input_event on_page = e;
    on_page.col -= view_.left;
    on_page.row -= view_.top;
    if (mouse_events_.size() < mouse_queue_size) mouse_events_.push_back(on_page);
  } else if (e.kind == event_kind::mode_report) {
    // However late it comes, the end is the better for knowing.
    if (modes_.take(e)) set_give_back_sequence(give_back_bytes());
    std::string due = modes_.due_sets();
    if (!due.empty()) write_terminal(out_fd_, due);
  } else if (e.kind == event_kind::unshowable) {
    // Only typing into a name can want it: the editor says so there.
    if (!too_small_ && keys_.size() < key_queue_size) keys_.push_back(keys::unshowable);
  } else if (e.kind == event_kind::key) {
    // Keys typed at a screen the user cannot see are not acted on, but
    // the ways out the message names are taken.
    if (too_small_ && is_way_out(e.key)) end_from_too_small();
    if (!too_small_ && keys_.size() < key_queue_size) keys_.push_back(e.key);
  }
  // The other replies answer the read-back.
  colours_.take(e);
}

// Nothing of the editor is on the screen to put back: the end is the
// terminal given back, the palette left as the editor made it.
void terminal_pc::end_from_too_small() {
  give_back_terminal();
  exit(0);
}

void terminal_pc::hand_over_keys(emu::machine &pc) {
  while (!keys_.empty() && pc.keys_waiting() < key_buffer_size) {
    pc.push_key(keys_.front());
    keys_.pop_front();
  }
}

void terminal_pc::hand_over_mouse(emu::machine &pc) {
  while (!mouse_events_.empty()) {
    // A notch is a change too: the program sees it after the click
    // before it, and where the pointer then was.
    const input_event &e = mouse_events_.front();
    bool change = e.action != mouse_action::motion;
    if (change_unseen_ || (change && motion_unseen_)) return;
    mouse_.apply(e, pc, !too_small_);
    (change ? change_unseen_ : motion_unseen_) = true;
    mouse_events_.pop_front();
  }
}

}  // namespace term
