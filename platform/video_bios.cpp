#include "platform/video_bios.h"

#include "pc/pc.h"

namespace {

const uint8_t video_int = 0x10;

pc_regs regs(uint16_t ax) {
  pc_regs r = {};
  r.ax = ax;
  return r;
}

}  // namespace

// The display combination code: a BIOS that knows the call (a VGA's)
// answers AL=1Ah, and BL names the active display, 07h or 08h for a VGA
// one. An EGA's BIOS leaves the registers as they were.
namespace {

const uint8_t vga_mono_display = 0x07, vga_colour_display = 0x08;

uint8_t display_code() {
  pc_regs r = regs(0x1A00);
  pc_int(video_int, &r);
  return reg_lo(r.ax) == 0x1A ? reg_lo(r.bx) : 0;
}

// The BIOS data area at 0040:0000 keeps the mode the BIOS last set.
uint8_t bios_data_byte(uint16_t offset) {
  return reg_lo(pc_read_low_word((uint16_t)(0x400 + offset)));
}

}  // namespace

int vga_present() {
  uint8_t code = display_code();
  return code == vga_mono_display || code == vga_colour_display;
}

int colour_display() {
  return display_code() == vga_colour_display;
}

// Modes 2 and 3 are the 80-column colour text modes; 0040:0084 holds the
// rows less one, which a smaller font would have raised past 24.
int colour_text_80x25() {
  uint8_t mode = bios_data_byte(0x49) & 0x7F;
  return (mode == 2 || mode == 3) && bios_data_byte(0x62) == 0 && bios_data_byte(0x84) == 24;
}

void get_cursor_pos(uint16_t *col, uint16_t *row) {
  pc_regs r = regs(0x0300);
  pc_int(video_int, &r);
  *col = reg_lo(r.dx);
  *row = reg_hi(r.dx);
}

void get_cursor_shape(uint16_t *start, uint16_t *end) {
  pc_regs r = regs(0x0300);
  pc_int(video_int, &r);
  *start = reg_hi(r.cx);
  *end = reg_lo(r.cx);
}

void set_cursor_pos(uint16_t col, uint16_t row) {
  pc_regs r = regs(0x0200);
  r.dx = reg_make((uint8_t)row, (uint8_t)col);
  pc_int(video_int, &r);
}

void set_cursor_shape(uint16_t start, uint16_t end) {
  pc_regs r = regs(0x0100);
  r.cx = reg_make((uint8_t)start, (uint8_t)end);
  pc_int(video_int, &r);
}

void hide_cursor() {
  set_cursor_shape(32, 32);
}

void bios_read_pal_regs(uint8_t *regs17) {
  pc_regs r = regs(0x1009);
  r.buf = regs17;
  pc_int(video_int, &r);
}

void bios_read_dac_block(uint16_t first, uint16_t count, uint8_t *levels) {
  pc_regs r = regs(0x1017);
  r.bx = first;
  r.cx = count;
  r.buf = levels;
  pc_int(video_int, &r);
}

void bios_write_dac_block(uint16_t first, uint16_t count, const uint8_t *levels) {
  pc_regs r = regs(0x1012);
  r.bx = first;
  r.cx = count;
  // The service only reads the table; the register set has one pointer type.
  r.buf = const_cast<uint8_t *>(levels);
  pc_int(video_int, &r);
}

void bios_write_dac_register(uint16_t reg, uint8_t red, uint8_t green, uint8_t blue) {
  pc_regs r = regs(0x1010);
  r.bx = reg;
  r.dx = reg_make(red, 0);
  r.cx = reg_make(green, blue);
  pc_int(video_int, &r);
}
