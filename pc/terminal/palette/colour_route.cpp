#include "pc/terminal/palette/colour_route.h"

#include "pc/terminal/caps/terminal_caps.h"
#include "pc/terminal/palette/set_trial.h"
#include "pc/terminal/palette/tmux_pane.h"
#include "pc/terminal/session/terminal_input.h"
#include "platform/colour_levels.h"

namespace term {

namespace {

// What the user is told of colours that will not stay, on the Message line.
const char *const notice_direct = "Direct colour: edits not kept";
const char *const notice_cube = "256-colour view: edits not kept";
const char *const notice_locked_direct = "Palette locked: edits not kept";
const char *const notice_locked_cube = "Palette locked: 256-colour view";
const char *const notice_pane_only = "Edits kept in this pane only";
const char *const notice_pane_unknown = "Pane colours unknown: VGA shown";
// The terminal told a palette but kept it through a set: what it told
// may not be what it draws either.
const char *const notice_unset_direct = "Palette locked: VGA shown";
const char *const notice_unset_cube = "Palette locked: 256-colour VGA";
// A scheme's default foreground, background or cursor that the terminal
// told its own back after a set (one it did not tell is not set: the
// sync says which).
const char *const notice_defaults_ignored = "Terminal kept its FG/BG/cursor";

}  // namespace

void colour_route::start(emu::machine &pc, input_decoder &decoder,
                         std::vector<input_event> &early) {
  terminal_palette found =
      ask_palette(in_fd_, out_fd_, decoder, palette_timing, early,
                  profile_.in_tmux ? probe_plan::tmux_pane : probe_plan::terminal);
  computed_mode_ =
      draws_direct_colour(profile_, found.shows_direct) ? colour_mode::direct : colour_mode::cube;
  readback_ = palette_readback(found.answered);
  if (profile_.in_tmux) {
    // tmux keeps a palette for each pane, takes OSC 4 for it and reports
    // the colours it was given; where it has none the pane shows the
    // terminal outside, which passthrough lets us ask. The ones nobody
    // tells the pane is given, so that it shows what the table says.
    pane_only_ = !profile_.tmux_passthrough;
    if (profile_.tmux_passthrough && found.answered) take_outside_colours(found, decoder, early);
    start_defaults(found, profile_.tmux_passthrough);
    start_colours(pc, palette_route::osc, colour_mode::indexed, profile_.tmux_passthrough, true,
                  found.known, found.colour);
    if (!found.complete()) pc.post_notice(notice_pane_unknown);
    return;
  }
  start_defaults(found, false);
  // A terminal that does not tell its colours is not trusted to set them:
  // computed colour shows the right ones whatever its palette holds.
  if (found.complete() && try_a_set(in_fd_, out_fd_, decoder, palette_timing, found, early) !=
                              set_trial_result::ignored) {
    start_colours(pc, palette_route::osc, colour_mode::indexed, false, false, found.known,
                  found.colour);
    return;
  }
  readback_ = palette_readback(false);
  if (found.complete()) {
    // Neither its report nor its sets can be trusted: the VGA's colours.
    const bool none[16] = {};
    start_colours(pc, palette_route::none, computed_mode_, false, false, none, found.colour);
    pc.post_notice(computed_mode_ == colour_mode::direct ? notice_unset_direct : notice_unset_cube);
    return;
  }
  start_colours(pc, palette_route::none, computed_mode_, false, false, found.known, found.colour);
  pc.post_notice(computed_mode_ == colour_mode::direct ? notice_direct : notice_cube);
}

void colour_route::take_outside_colours(terminal_palette &found, input_decoder &decoder,
                                        std::vector<input_event> &early) {
  terminal_palette outside =
      ask_palette(in_fd_, out_fd_, decoder, palette_timing, early, probe_plan::outside_tmux);
  for (int n = 0; n < 16; ++n) {
    if (found.known[n] || !outside.known[n]) continue;
    found.known[n] = true;
    found.colour[n] = outside.colour[n];
  }
  for (int k = 0; k < default_colour_count; ++k) {
    if (found.default_known[k] || !outside.default_known[k]) continue;
    found.default_known[k] = true;
    found.default_colour[k] = outside.default_colour[k];
  }
}

void colour_route::start_defaults(const terminal_palette &found, bool passthrough) {
  defaults_.start(found, passthrough);
  // A Save to a scheme file writes them where no scheme gave its own.
  for (int k = 0; k < default_colour_count; ++k) {
    const rgb8 &c = found.default_colour[k];
    const uint8_t level[3] = {c.r, c.g, c.b};
    if (found.default_known[k]) emu::the_pc().keep_terminal_default(k, level);
  }
}

void colour_route::start_console(emu::machine &pc, bool kept, const rgb8 colour[16]) {
  console_ = true;
  bool none[16] = {};
  bool all[16];
  for (bool &a : all) a = true;
  start_colours(pc, kept ? palette_route::none : palette_route::linux_console, colour_mode::indexed,
                false, true, kept ? all : none, colour);
}

void colour_route::start_colours(emu::machine &pc, palette_route route, colour_mode mode,
                                 bool passthrough, bool send_unknown, const bool known[16],
                                 const rgb8 colour[16]) {
  mode_ = mode;
  sync_ = std::make_unique<palette_sync>(route, passthrough);
  bool holds[16];
  for (int n = 0; n < 16; ++n) {
    int attr = ansi_to_vga(n);
    holds[attr] = known[n] || !send_unknown;
    if (!known[n]) continue;
    const rgb8 &c = colour[n];
    int entry = pc.palette_registers()[attr];
    pc.set_dac(entry, level_8_to_6(c.r), level_8_to_6(c.g), level_8_to_6(c.b));
    const uint8_t exact[3] = {c.r, c.g, c.b};
    pc.keep_exact(entry, exact);
    sync_->set_original(attr, c);
  }
  rgb8 now[16];
  sync_->colours_of(pc, now);
  sync_->start(now, holds);
  if (!profile_.in_tmux) return;
  for (int a = 0; a < 16; ++a) {
    reset_at_end_[a] = !holds[a];
    start_colour_[a] = now[a];
  }
}

bool colour_route::settled(const emu::machine &pc) const {
  return !colours_ignored_ && pc.colour_generation() == sent_colours_ &&
         pc.whole_palette_sets() == sent_palette_sets_ && sync_->settled() && !defaults_ignored_ &&
         (console_ || defaults_.settled(pc));
}

uint16_t colour_route::update(emu::machine &pc, rgb8 shown[16], std::string &out) {
  if (colours_ignored_) stop_setting_colours(pc);
  // Nobody can tell what the console shows: whatever it holds now, a
  // program that sets the whole palette (the panic reset, a Load) means
  // every colour of it to reach the console.
  if (console_ && pc.whole_palette_sets() != sent_palette_sets_) sync_->start(shown, false);
  sent_palette_sets_ = pc.whole_palette_sets();
  bool had[16];
  rgb8 before[16];
  for (int a = 0; a < 16; ++a) had[a] = sync_->held(a, &before[a]);
  sync_->colours_of(pc, shown);
  uint16_t recoloured = sync_->update(shown, out);
  sent_colours_ = pc.colour_generation();
  if (recoloured) after_change(pc, recoloured, had, before, shown, out);
  update_defaults(pc, out);
  return recoloured;
}

void colour_route::after_change(emu::machine &pc, uint16_t changed, const bool had[16],
                                const rgb8 before[16], const rgb8 now[16], std::string &out) {
  bool edited = false;
  for (int a = 0; a < 16; ++a) {
    if (!((changed >> a) & 1) || !had[a]) continue;
    edited = true;
    readback_.after_set(vga_to_ansi(a), before[a], now[a], out);
  }
  if (edited && pane_only_ && !pane_only_told_) {
    pane_only_told_ = true;
    pc.post_notice(notice_pane_only);
  }
}

void colour_route::stop_setting_colours(emu::machine &pc) {
  colours_ignored_ = false;
  sync_->set_route(palette_route::none);
  mode_ = computed_mode_;
  pane_only_ = false;
  pc.post_notice(computed_mode_ == colour_mode::direct ? notice_locked_direct : notice_locked_cube);
}

void colour_route::update_defaults(emu::machine &pc, std::string &out) {
  // The Linux console has no such colours: its text is colour 7 on 0.
  if (console_) return;
  defaults_.update(pc, out);
  std::string untold = defaults_.take_untold_notice();
  if (!untold.empty()) pc.post_notice(untold.c_str());
  if (defaults_ignored_) pc.post_notice(notice_defaults_ignored);
  defaults_ignored_ = false;
}

void colour_route::take(const input_event &e) {
  if (readback_.take(e) == readback_verdict::ignored) colours_ignored_ = true;
  if (defaults_.take(e)) defaults_ignored_ = true;
}

bool colour_route::awaiting() const {
  return readback_.awaiting() || defaults_.awaiting();
}

void colour_route::after_stop(const rgb8 shown[16]) {
  sync_->start(shown, false);
  defaults_.resend();
}

std::string colour_route::give_back() const {
  std::string out;
  for (int a = 0; a < 16; ++a) {
    rgb8 c;
    if (!reset_at_end_[a] || !sync_->held(a, &c) || !(c == start_colour_[a])) continue;
    std::string reset = colour_reset(vga_to_ansi(a));
    // Passed on first, as the palette sync does.
    if (profile_.tmux_passthrough) out.insert(0, tmux_passthrough(reset));
    out += reset;
  }
  return out;
}

}  // namespace term
