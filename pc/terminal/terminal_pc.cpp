#include "pc/terminal/terminal_pc.h"

#include <errno.h>
#include <poll.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <string>

#include "pc/terminal/colour_conventions.h"
#include "pc/terminal/console_screen.h"
#include "pc/terminal/palette_probe.h"
#include "pc/terminal/terminal_input.h"
#include "pc/terminal/terminal_modes.h"

namespace term {

namespace {

// Long enough for a terminal across a slow link; a terminal that answers
// at all ends the wait at once with its device-attributes reply.
const int palette_timeout_ms = 300;
// The event loop asks twice a pass (keyboard, then mouse). After two idle
// passes it waits at each check: input still wakes it at once, and an
// idle editor sleeps instead of spinning.
const int idle_after_checks = 4;
// Input ends the wait at once, so its length costs nothing but wake-ups.
const int idle_wait_ms = 100;
// The BIOS keyboard buffer's size; the rest wait their turn with us, up
// to far more than anyone pastes into a 64-character field.
const size_t key_buffer_size = 15;
const size_t key_queue_size = 4096;
// Events wait only behind what the program has not polled yet.
const size_t mouse_queue_size = 4096;
// F10 as the BIOS gives it: scan code 44h, no character.
const uint16_t f10_key = 0x4400;
const char no_mouse_notice[] = "No mouse: gpm is not running";

}  // namespace

terminal_pc::terminal_pc(int in_fd, int out_fd, const terminal_profile &profile)
    : in_fd_(in_fd),
      out_fd_(out_fd),
      profile_(profile),
      glyphs_(profile.utf8),
      decoder_(profile.utf8) {}

void terminal_pc::start(emu::machine &pc) {
  bool none[16] = {};
  rgb8 colour[16] = {};
  if (profile_.linux_console) {
    start_console(pc);
    return;
  }
  if (profile_.in_tmux) {
    // tmux would answer for its own idea of the palette and keep what we
    // set to itself: draw in direct colour, and hand the palette through
    // to the terminal outside as well, so it stays set after the end.
    start_colours(pc, palette_route::none, colour_mode::direct, true, none, colour);
    return;
  }
  terminal_palette found = ask_palette(in_fd_, out_fd_, decoder_, palette_timeout_ms, early_);
  // A terminal that does not tell its colours is not trusted to set them:
  // direct colour shows the right ones whatever its palette holds.
  bool settable = found.complete();
  start_colours(pc, settable ? palette_route::osc : palette_route::none,
                settable ? colour_mode::indexed : colour_mode::direct, false, found.known,
                found.colour);
}

void terminal_pc::start_console(emu::machine &pc) {
  console_ = std::make_unique<linux_console>(out_fd_);
  keep_console_screen(out_fd_);
  rgb8 colour[16] = {};
  bool none[16] = {};
  bool all[16];
  std::fill(all, all + 16, true);
  // Where the kernel keeps the palette for us, that is where it goes;
  // otherwise ESC ] P, whose colours nobody can read back.
  bool kept = console_->take_palette(colour);
  start_colours(pc, kept ? palette_route::none : palette_route::linux_console, colour_mode::indexed,
                false, kept ? all : none, colour);
  encoder_->use_console_codes();
  // A terminal that only calls itself linux may well report the mouse.
  if (on_virtual_console(in_fd_) && !gpm_.open(in_fd_)) pc.post_notice(no_mouse_notice);
}

void terminal_pc::start_colours(emu::machine &pc, palette_route route, colour_mode mode,
                                bool passthrough, const bool known[16], const rgb8 colour[16]) {
  sync_ = std::make_unique<palette_sync>(route, passthrough);
  encoder_ = std::make_unique<frame_encoder>(mode, glyphs_);
  bool all_known = true;
  for (int n = 0; n < 16; ++n) {
    all_known = all_known && known[n];
    if (!known[n]) continue;
    int attr = ansi_to_vga(n);
    const rgb8 &c = colour[n];
    pc.set_dac(pc.palette_registers()[attr], level_8_to_6(c.r), level_8_to_6(c.g),
               level_8_to_6(c.b));
    sync_->set_original(attr, c);
  }
  rgb8 now[16];
  sync_->colours_of(pc, now);
  // A console whose colours could not be read gets all sixteen at once;
  // a terminal we do not set only needs to be told of changes.
  sync_->start(now, all_known || route != palette_route::linux_console);
}

void terminal_pc::on_input_check(emu::machine &pc, emu::input_check kind) {
  check_size();
  for (const input_event &e : early_) apply(e);
  early_.clear();
  draw(pc);
  // Keys still in the BIOS buffer are the program's next work, not idling:
  // a pasted name would otherwise arrive at one key a wait.
  bool idle = empty_checks_ >= idle_after_checks && mouse_events_.empty() && keys_.empty() &&
              pc.keys_waiting() == 0;
  bool got = take_input(idle ? idle_wait_ms : 0);
  empty_checks_ = got ? 0 : std::min(empty_checks_ + 1, idle_after_checks);
  hand_over_keys(pc);
  hand_over_mouse(pc);
  // This poll reports what the driver holds now.
  if (kind == emu::input_check::mouse_poll) change_unseen_ = motion_unseen_ = false;
  // The BIOS read waits for a key; so does this, idling the same way.
  while (kind == emu::input_check::key_read && pc.keys_waiting() == 0) {
    check_size();
    draw(pc);
    take_input(idle_wait_ms);
    hand_over_keys(pc);
    hand_over_mouse(pc);
  }
}

void terminal_pc::check_size() {
  if (size_known_ && !terminal_resized) return;
  terminal_resized = 0;
  size_known_ = true;
  struct winsize ws = {};
  // A terminal that does not say is taken to be large enough.
  bool said = ioctl(out_fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0;
  too_small_ = said && (ws.ws_col < emu::columns || ws.ws_row < emu::rows);
  // A resize may have reflowed or cleared what we drew.
  encoder_->invalidate();
  if (too_small_) {
    std::string message = "\x1b[0m\x1b[2J\x1b[H\x1b[?25lHUEM needs a terminal of at least 80x25";
    message += "; this one is " + std::to_string(ws.ws_col) + "x" + std::to_string(ws.ws_row) + ".";
    write_terminal(out_fd_, message);
  }
}

void terminal_pc::draw(const emu::machine &pc) {
  std::string out;
  sync_->colours_of(pc, image_.colours);
  uint16_t recoloured = sync_->update(image_.colours, out);
  if (console_ && recoloured) console_->show_colours(image_.colours, out);
  if (!too_small_) {
    capture_screen(pc, &image_);
    encoder_->encode(image_, recoloured, out);
  }
  if (!out.empty()) write_terminal(out_fd_, out);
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
  if (poll(p, 2, wait_limit(decoder_, timeout_ms)) < 0 && errno != EINTR) lose_terminal();
  size_t before = events.size();
  if (p[1].revents) gpm_.read(events);
  bool mouse = events.size() > before;
  // The terminal is read whatever came, so a hang-up or a settled
  // sequence is not missed.
  return read_terminal(in_fd_, decoder_, 0, events) || mouse;
}

void terminal_pc::apply(const input_event &e) {
  if (e.kind == event_kind::mouse) {
    if (mouse_events_.size() < mouse_queue_size) mouse_events_.push_back(e);
  } else if (e.kind == event_kind::key) {
    // Keys typed at a screen the user cannot see are not acted on.
    if (!too_small_ && keys_.size() < key_queue_size) keys_.push_back(e.key);
  }
  // Replies that come after the start-up round are of no use any more.
}

void terminal_pc::hand_over_keys(emu::machine &pc) {
  while (!keys_.empty() && pc.keys_waiting() < key_buffer_size) {
    // Whatever the console holds now, the panic reset must reach it all.
    if (console_ && keys_.front() == f10_key) sync_->start(image_.colours, false);
    pc.push_key(keys_.front());
    keys_.pop_front();
  }
}

void terminal_pc::hand_over_mouse(emu::machine &pc) {
  while (!mouse_events_.empty()) {
    const input_event &e = mouse_events_.front();
    bool change = e.action != mouse_action::motion;
    if (change_unseen_ || (change && motion_unseen_)) return;
    mouse_.apply(e, pc, !too_small_);
    (change ? change_unseen_ : motion_unseen_) = true;
    mouse_events_.pop_front();
  }
}

}  // namespace term
