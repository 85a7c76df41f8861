#include "platform/video_bios.h"

#include "platform/pc.h"

namespace {

const uint8_t video_int = 0x10;

pc_regs regs(uint16_t ax) {
  pc_regs r = {};
  r.ax = ax;
  return r;
}

// A call whose answer, if any, comes in the table at `buf`. Apart: in the
// DOS image each register set built inline costs more than the call.
[[gnu::noinline]] void video_call(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx,
                                  const void *buf = 0) {
  pc_regs r = regs(ax);
  r.bx = bx;
  r.cx = cx;
  r.dx = dx;
  // Const for the writes' sake: the reads are given tables they may fill,
  // and the register set has one pointer type.
  r.buf = const_cast<void *>(buf);
  pc_int(video_int, &r);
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
  video_call(0x0200, 0, 0, reg_make((uint8_t)row, (uint8_t)col));
}

void set_cursor_shape(uint16_t start, uint16_t end) {
  video_call(0x0100, 0, reg_make((uint8_t)start, (uint8_t)end), 0);
}

void hide_cursor() {
  set_cursor_shape(32, 32);
}

// The BIOS keeps the mode control it last set at 0040:0065, bit 5 the
// blink: the attribute controller's own register is no BIOS call's to read.
int background_blinks() {
  return (bios_data_byte(0x65) & 0x20) != 0;
}

namespace {

uint8_t blink_found;

}  // namespace

void show_bright_backgrounds() {
  blink_found = (uint8_t)background_blinks();
  video_call(0x1003, 0, 0, 0);
}

void put_back_background_blink() {
  video_call(0x1003, blink_found, 0, 0);
}

void bios_read_pal_regs(uint8_t *regs17) {
  video_call(0x1009, 0, 0, 0, regs17);
}

void bios_read_dac_block(uint16_t first, uint16_t count, uint8_t *levels) {
  video_call(0x1017, first, count, 0, levels);
}

void bios_write_dac_block(uint16_t first, uint16_t count, const uint8_t *levels) {
  video_call(0x1012, first, count, 0, levels);
}

void bios_write_dac_register(uint16_t reg, uint8_t red, uint8_t green, uint8_t blue) {
  video_call(0x1010, reg, reg_make(green, blue), reg_make(red, 0));
}
