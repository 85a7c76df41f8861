/*
 * Sets up the software PC, sends its interrupts to the services and gives plain access to the
 * page, low memory, DAC and palette registers. A new machine goes through reset(), as a used one
 * does, but the generation counters are counted on and not put back. interrupt() picks a service
 * by number, which answers in the caller's registers. Colour setters draw a new number from one
 * shared counter and put_text() goes through write_cell(), so a mirror can tell what to copy
 * again.
 */
#include "pc/emulated/emulated_pc.h"

#include <string.h>

#include "pc/emulated/file_save.h"

namespace emu {

namespace {

const uint8_t blank_char = 0x20;
const uint8_t blank_attr = 0x07;

// What a VGA's palette registers hold after setting text mode: attribute 6
// shows entry 20 (brown, not dark yellow) and the bright half entries 56-63.
const uint8_t vga_palette_registers[17] = {0,  1,  2,  3,  4,  5,  20, 7, 56,
                                           57, 58, 59, 60, 61, 62, 63, 0};

// The 64-colour EGA arrangement: bits 2,1,0 give two thirds of red, green,
// blue and bits 5,4,3 the remaining third.
void ega_level(int entry, uint8_t *rgb) {
  // Entry 20 is binary 010100: bit 2 gives red 42 and bit 4 gives green 21, so its brown is (42,
  // 21, 0).
  rgb[0] = (uint8_t)(42 * ((entry >> 2) & 1) + 21 * ((entry >> 5) & 1));
  rgb[1] = (uint8_t)(42 * ((entry >> 1) & 1) + 21 * ((entry >> 4) & 1));
  rgb[2] = (uint8_t)(42 * (entry & 1) + 21 * ((entry >> 3) & 1));
}

// Counted over every machine, so that no two states of any share a number.
unsigned next_colour_generation = 0;

}  // namespace

void machine::colours_changed() {
  colour_generation_ = ++next_colour_generation;
}

// The new number has to be drawn first: the entry then carries it, and a mirror that stopped at
// generation g looks for entries above g.
void machine::entry_changed(int index) {
  colours_changed();
  entry_generation_[index] = colour_generation_;
}

machine::machine() {
  reset();
}

void machine::reset() {
  for (int k = 0; k < page_bytes; k += 2) {
    page_[k] = blank_char;
    page_[k + 1] = blank_attr;
  }
  // Counted on, not zeroed, and given to every row, so that a copy taken before the reset does not
  // pass for current.
  ++page_generation_;
  for (unsigned &g : row_generation_) g = page_generation_;
  memcpy(pal_regs_, vga_palette_registers, sizeof pal_regs_);
  memset(dac_, 0, sizeof dac_);
  for (int e = 0; e < 64; ++e) ega_level(e, dac_ + 3 * e);
  memset(exact_kept_, 0, sizeof exact_kept_);
  memset(scheme_default_kept_, 0, sizeof scheme_default_kept_);
  memset(terminal_default_known_, 0, sizeof terminal_default_known_);
  colours_changed();
  for (unsigned &g : entry_generation_) g = colour_generation_;
  // Has to come before the BIOS bytes below and set_mouse_installed(), which fills the vector at
  // 0000:00CC; clearing later would wipe them.
  memset(low_memory_, 0, sizeof low_memory_);
  set_low_byte(0x449, 3);   // the video mode
  set_low_byte(0x44A, 80);  // columns
  set_low_byte(0x462, 0);   // the active page
  set_background_blink(true);
  set_low_byte(0x484, 24);  // rows less one
  cursor_col_ = 0;
  cursor_row_ = 0;
  cursor_start_ = 6;
  cursor_end_ = 7;
  vga_present_ = true;
  colour_display_ = true;
  keys_.clear();
  key_head_ = 0;
  buttons_ = 0;
  cursor_drawn_ = false;
  cursor_wanted_ = true;
  file_names_ = nullptr;
  // The remembered file is one for the whole process, so resetting one machine forgets it for the
  // others too.
  forget_known_file();
  cursor_offset_ = 0;
  cursor_saved_ = 0;
  polls_ = 0;
  input_ = nullptr;
  logging_ = false;
  log_.clear();
  faults_ = 0;
  pending_notice_.clear();
  taken_notice_.clear();
  notice_waiting_ = false;
  mouse_installed_ = false;
  reset_buttons_ = 2;
  set_mouse_installed(true);
}

std::string machine::host_file_name(const char *name) const {
  return file_names_ ? file_names_(name) : std::string(name);
}

void machine::post_notice(const char *text) {
  pending_notice_.assign(text, strnlen(text, pc_notice_length));
  notice_waiting_ = true;
}

// The text is moved to a string of its own, so a later post_notice() leaves the returned pointer
// good until the next notice is taken or the machine is reset. The flag decides, not the text: an
// empty notice is delivered too.
const char *machine::take_notice() {
  if (!notice_waiting_) return nullptr;
  notice_waiting_ = false;
  taken_notice_ = pending_notice_;
  return taken_notice_.c_str();
}

void machine::interrupt(uint8_t number, pc_regs *r) {
  pc_regs in = *r;
  switch (number) {
    case 0x10:
      video_bios(r);
      break;
    case 0x16:
      keyboard_bios(r);
      break;
    case 0x21:
      dos(r);
      break;
    case 0x33:
      mouse_driver(r);
      break;
    default:
      break;
  }
  if (logging_) log_.push_back({number, in, *r});
}

uint16_t machine::read_cell(uint16_t offset) const {
  if (offset >= page_bytes || (offset & 1)) return 0;
  return (uint16_t)(page_[offset] | (page_[offset + 1] << 8));
}

uint16_t machine::read_low_word(uint16_t address) const {
  // The sum is an int, so address 0xFFFF does not wrap to 0; the last word that can be read starts
  // at 0x4FE.
  if (address + 1 >= (int)sizeof low_memory_) return 0;
  return (uint16_t)(low_memory_[address] | (low_memory_[address + 1] << 8));
}

void machine::set_vga_present(bool present) {
  vga_present_ = present;
}

void machine::set_colour_display(bool colour) {
  colour_display_ = colour;
}

void machine::set_low_byte(uint16_t address, uint8_t value) {
  if (address < sizeof low_memory_) low_memory_[address] = value;
}

void machine::set_background_blink(bool blink) {
  blink_ = blink;
  // Mode 3's mode control: 80 columns, video on, and the blink bit.
  set_low_byte(0x465, blink ? 0x29 : 0x09);
}

void machine::set_input(input_source *source) {
  input_ = source;
}

void machine::set_call_log(bool on) {
  logging_ = on;
}

void machine::ask_input(input_check kind) {
  if (input_) input_->on_input_check(*this, kind);
}

// Clips and does not wrap: characters left of column 0 are passed over, so "Hello" at column -2
// shows "llo" from column 0.
void machine::put_text(int col, int row, const char *text, uint8_t attr) {
  if (row < 0 || row >= rows) return;
  for (; *text && col < columns; ++text, ++col) {
    if (col < 0) continue;
    write_cell((uint16_t)(row * columns * 2 + col * 2), reg_make(attr, (uint8_t)*text));
  }
}

uint8_t machine::char_at(int col, int row) const {
  if (col < 0 || col >= columns || row < 0 || row >= rows) return 0;
  return page_[row * columns * 2 + col * 2];
}

uint8_t machine::attr_at(int col, int row) const {
  if (col < 0 || col >= columns || row < 0 || row >= rows) return 0;
  return page_[row * columns * 2 + col * 2 + 1];
}

// A stored exact colour is left as it is: exact_levels() finds by comparison which of its levels
// still hold.
void machine::set_dac(int index, uint8_t r, uint8_t g, uint8_t b) {
  if (index < 0 || index > 255) return;
  // Six-bit hardware: the top bits of a level never reach the register.
  dac_[3 * index] = r & 63;
  dac_[3 * index + 1] = g & 63;
  dac_[3 * index + 2] = b & 63;
  entry_changed(index);
}

// The register only names a DAC entry, so the colour generation moves but no entry's own does.
void machine::set_palette_register(int index, uint8_t value) {
  if (index < 0 || index > 16) return;
  pal_regs_[index] = value;
  colours_changed();
}

void machine::set_cursor(int col, int row, uint8_t start, uint8_t end) {
  cursor_col_ = col;
  cursor_row_ = row;
  cursor_start_ = start;
  cursor_end_ = end;
}

}  // namespace emu
