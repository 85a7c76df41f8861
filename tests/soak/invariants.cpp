#include "soak/invariants.h"

#include <string.h>

#include "control/editor_session.h"
#include "editor/editor_state.h"
#include "editor/screen_texts.h"
#include "palette/colour_model.h"
#include "palette/palette_store.h"
#include "platform/mouse.h"
#include "soak/heap_watch.h"
#include "soak/soak_report.h"

namespace {

void check_palette(const emu::machine &pc) {
  for (int k = 0; k < dac_bytes; ++k)
    if (work_dac[k] > max_level) soak_fail("work_dac byte %d is %d, above 63", k, work_dac[k]);
  // Every change goes to the DAC at once, so between two input checks the
  // hardware and the table agree.
  if (memcmp(pc.dac(), work_dac, dac_bytes) != 0) soak_fail("the DAC and work_dac differ");
  for (int a = 0; a < 16; ++a) {
    const hsi_entry &h = hsi_table[a];
    if (h.hue > 359 || h.saturation > 100 || h.intensity > 100)
      soak_fail("hsi_table[%d] is hue %u, saturation %u, intensity %u", a, h.hue, h.saturation,
                h.intensity);
  }
}

void check_state() {
  if (step < 1 || step > 64) soak_fail("step is %u", step);
  if (sel_fg > 15 || sel_bg > 15 || screen_fg > 15 || screen_bg > 15)
    soak_fail("colours out of range: sel %u on %u, frame %u on %u", sel_fg, sel_bg, screen_fg,
              screen_bg);
  if (wheel_mode > 1 || wheel_col != (wheel_mode == 0 ? 14 : 10))
    soak_fail("wheel_mode %u with wheel_col %u", wheel_mode, wheel_col);
  // Either set by a command or a copy of the two buttons the soak presses.
  if (click_latch > 3) soak_fail("click_latch is %u", click_latch);
}

void check_heap() {
  heap_census c = take_census(mouse);
  if (c.overflow_or_unknown != 0) soak_fail("a block freed that was never handed out");
  if (c.strays != 0) soak_fail("%d blocks held beside the mouse record and the regions", c.strays);
  if (c.regions > 2) soak_fail("%d saved regions alive", c.regions);
  if (!c.screen_saved || !saved_screen) soak_fail("the user's screen is not saved");
  if (!mouse || c.mouse_records != 1) soak_fail("the mouse record is missing");
}

void check_mouse(const emu::machine &pc) {
  if (mouse_visible > 1) soak_fail("mouse_visible is %u", mouse_visible);
  // The switch does not nest; a second hide would leave the driver's own
  // counter behind, and a later show would not bring the cursor back.
  // Without a driver the switch still flips, and there is no cursor.
  if (pc.mouse_installed() && (mouse_visible == 1) != pc.mouse_cursor_shown())
    soak_fail("mouse_visible is %u but the driver's cursor is %s", mouse_visible,
              pc.mouse_cursor_shown() ? "shown" : "hidden");
}

}  // namespace

std::vector<uint8_t> editor_snapshot() {
  const uint16_t words[] = {screen_fg, screen_bg, sel_fg, sel_bg, wheel_mode, step, quit_flag};
  std::vector<uint8_t> s(dac_bytes + sizeof hsi_table + sizeof words);
  memcpy(s.data(), work_dac, dac_bytes);
  memcpy(s.data() + dac_bytes, hsi_table, sizeof hsi_table);
  memcpy(s.data() + dac_bytes + sizeof hsi_table, words, sizeof words);
  return s;
}

bool help_showing(const emu::machine &pc) {
  // Row 1 tells the screens apart; the mouse cursor changes colours only.
  char row[packed_row_cells + 1];
  unpack_row(help_screen, 1, row);
  for (int col = 0; row[col] && col < emu::columns; ++col)
    if (pc.char_at(col, 1) != (uint8_t)row[col]) return false;
  return true;
}

// The keyboard focus's two pointers stand on one row, one before the
// other, or nowhere: one left behind when the focus moved, or painted into
// a dialog or the help screen, would be a stray.
void check_focus_pointers(const emu::machine &pc) {
  int count = 0, row = -1, left = -1, right = -1;
  for (int r = 0; r < emu::rows; ++r)
    for (int c = 0; c < emu::columns; ++c) {
      uint8_t ch = pc.char_at(c, r);
      if (ch != 0x10 && ch != 0x11) continue;
      ++count;
      if (row >= 0 && row != r) soak_fail("focus pointers on rows %d and %d", row, r);
      row = r;
      (ch == 0x10 ? left : right) = c;
    }
  if (count != 0 && (count != 2 || left < 0 || right < left))
    soak_fail("%d focus pointers on row %d", count, row);
}

void check_running(const emu::machine &pc) {
  if (pc.faults() != 0) soak_fail("the machine saw %u faults", pc.faults());
  check_focus_pointers(pc);
  check_palette(pc);
  check_state();
  check_heap();
  check_mouse(pc);
}

void check_ended(const emu::machine &pc, const user_setup &before) {
  if (pc.faults() != 0) soak_fail("the machine saw %u faults", pc.faults());
  if (memcmp(pc.page(), before.page.data(), before.page.size()) != 0) {
    for (int k = 0; k < emu::page_bytes; ++k)
      if (pc.page()[k] != before.page[k])
        soak_fail("the user's screen is not back: cell (%d, %d) differs", k / 2 % emu::columns,
                  k / 2 / emu::columns);
  }
  if (pc.cursor_col() != before.cursor_col || pc.cursor_row() != before.cursor_row ||
      pc.cursor_start() != before.cursor_start || pc.cursor_end() != before.cursor_end)
    soak_fail("the cursor is at (%d, %d) shape %d-%d, not (%d, %d) shape %d-%d", pc.cursor_col(),
              pc.cursor_row(), pc.cursor_start(), pc.cursor_end(), before.cursor_col,
              before.cursor_row, before.cursor_start, before.cursor_end);
  if (pc.mouse_cursor_shown()) soak_fail("the mouse cursor is still shown");
  if (live_blocks() != 0) soak_fail("%d blocks left on the heap", live_blocks());
  if (take_census(nullptr).overflow_or_unknown != 0)
    soak_fail("a block freed that was never handed out");
  if (!before.vga && memcmp(pc.dac(), before.dac.data(), dac_bytes) != 0)
    soak_fail("a start-up that failed changed the DAC");
}
