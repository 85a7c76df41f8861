// INT 10h: the few video BIOS services of a VGA in colour text mode that
// the program uses, on display page 0.
#include <string.h>

#include "pc/emulated/emulated_pc.h"

namespace emu {

void machine::video_bios(pc_regs *r) {
  uint8_t *buf = static_cast<uint8_t *>(r->buf);
  switch (reg_hi(r->ax)) {
    case 0x01:
      cursor_start_ = reg_hi(r->cx);
      cursor_end_ = reg_lo(r->cx);
      return;
    case 0x02:
      if (reg_hi(r->bx) != 0) return;
      cursor_row_ = reg_hi(r->dx);
      cursor_col_ = reg_lo(r->dx);
      return;
    case 0x03:
      if (reg_hi(r->bx) != 0) return;
      r->dx = reg_make((uint8_t)cursor_row_, (uint8_t)cursor_col_);
      r->cx = reg_make(cursor_start_, cursor_end_);
      return;
    case 0x10:
      break;
    case 0x1A:
      // Read display combination code: only a VGA's BIOS knows it, and
      // an older adapter's hands the registers back as they came.
      if (vga_present_ && reg_lo(r->ax) == 0x00) {
        r->ax = reg_make(reg_hi(r->ax), 0x1A);
        r->bx = colour_display_ ? 0x0008 : 0x0007;  // the VGA's display, and no second one
      }
      return;
    default:
      return;
  }
  // The DAC's index register is eight bits wide and steps on by itself, so
  // a block that runs past entry 255 wraps round to entry 0.
  switch (reg_lo(r->ax)) {
    case 0x03:
      // Toggle intensity/blinking: BL=0 intensity, 1 blink; the BIOS notes
      // the new mode control in its data area.
      if (reg_lo(r->bx) <= 1) set_background_blink(reg_lo(r->bx) == 1);
      return;
    case 0x09:
      if (buf) memcpy(buf, pal_regs_, sizeof pal_regs_);
      return;
    case 0x10:
      set_dac(reg_lo(r->bx), reg_hi(r->dx), reg_hi(r->cx), reg_lo(r->cx));
      return;
    case 0x12:
      if (!buf) return;
      for (unsigned k = 0; k < r->cx; ++k)
        set_dac((r->bx + k) & 0xFF, buf[3 * k], buf[3 * k + 1], buf[3 * k + 2]);
      if (r->cx >= 256) ++whole_palette_sets_;
      return;
    case 0x17:
      if (!buf) return;
      for (unsigned k = 0; k < r->cx; ++k) memcpy(buf + 3 * k, dac_ + 3 * ((r->bx + k) & 0xFF), 3);
      return;
    case 0x1A:
      // Read colour page state, a VGA call too: paging mode 0, page 0.
      if (vga_present_) r->bx = 0;
      return;
    default:
      return;
  }
}

}  // namespace emu
