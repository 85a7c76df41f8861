// A software PC in 80x25 colour text mode: the VGA's text page, palette
// registers and DAC, the video BIOS, the keyboard BIOS and the DOS console
// status, a mouse driver with its text cursor, and the interrupt vector
// table. It answers the seam of platform/pc.h. Tests drive it with a script and
// inspect it; the terminal machine feeds it from a real terminal.
#ifndef HUEM_PC_EMULATED_EMULATED_PC_H
#define HUEM_PC_EMULATED_EMULATED_PC_H

#include <stdint.h>

#include <string>
#include <vector>

#include "platform/pc.h"

namespace emu {

constexpr int columns = 80;
constexpr int rows = 25;
constexpr int page_bytes = columns * rows * 2;

// Where an input source is asked for input; see input_source.
enum class input_check {
  key_status,  // INT 21h AH=0Bh
  key_read,    // INT 16h AH=00h, which waits for a key
  mouse_poll,  // INT 33h AX=3
};

class machine;

// Feeds keys and mouse events into the machine. It is asked before every
// service that reads input, so it can add what has arrived (and, on a
// terminal, wait for it when the program has nothing else to do).
class input_source {
 public:
  virtual ~input_source() = default;
  virtual void on_input_check(machine &pc, input_check kind) = 0;
};

// One logged interrupt call: the registers before and after.
struct call_record {
  uint8_t number;
  pc_regs in;
  pc_regs out;
};

// Mouse driver's text-cursor masks (the driver's defaults): a shown cursor
// keeps the character and inverts the colours of the cell under it.
constexpr uint16_t cursor_screen_mask = 0x77FF;
constexpr uint16_t cursor_cursor_mask = 0x7700;

class machine {
 public:
  machine();

  // Back to power-on: the page blank (0x20 on 0x07), palette registers and
  // DAC as a VGA holds them after setting text mode, cursor at (0,0) with
  // shape 6..7, empty keyboard queue, mouse driver installed with its
  // cursor hidden at the centre, VGA present with a colour display, the
  // BIOS data area in mode 3, no input source, no log.
  void reset();

  // --- the seam ---
  void interrupt(uint8_t number, pc_regs *r);
  uint16_t read_cell(uint16_t offset) const;
  void write_cell(uint16_t offset, uint16_t cell);
  uint16_t read_low_word(uint16_t address) const;
  const char *take_notice();

  // --- set-up by tests and machines ---
  void set_vga_present(bool present);
  // A VGA whose display is monochrome (display code 07h) rather than colour.
  void set_colour_display(bool colour);
  // A byte of low memory, e.g. the BIOS data area's mode at 0040:0049.
  void set_low_byte(uint16_t address, uint8_t value);
  void set_mouse_installed(bool installed);  // also fills or clears 0000:00CC
  // What the driver's reset answers in BX (2 at power-on; 0 is "other
  // than two buttons", 3 three).
  void set_mouse_reset_buttons(uint16_t bx);
  void set_input(input_source *source);  // not owned; null for none
  void set_call_log(bool on);
  void put_text(int col, int row, const char *text, uint8_t attr);
  // A notice for the program's Message line; a newer one replaces one not
  // yet taken.
  void post_notice(const char *text);
  // Whether a notice waits to be taken.
  bool notice_waiting() const { return notice_waiting_; }
  // How the names the program gives (code page 437 bytes) become the
  // host's file names; null, as at power-on: the bytes as they are.
  using file_name_map = std::string (*)(const char *name);
  void set_file_names(file_name_map to_host) { file_names_ = to_host; }
  std::string host_file_name(const char *name) const;
  // A driver whose pointer the screen shows itself draws no text cursor
  // into the page; at power-on it does.
  void set_mouse_cursor_drawn(bool drawn);
  // Whether backgrounds 8-15 blink as 0-7 (the VGA's default after setting
  // text mode, as at power-on) or show bright, as the attribute controller
  // has it; the BIOS's note of it at 0040:0065 bit 5 follows.
  void set_background_blink(bool blink);
  bool background_blink() const { return blink_; }

  // --- input, as an input source gives it ---
  void push_key(uint16_t bios_key);   // AH scan code, AL character
  void move_mouse(int col, int row);  // text cell; kept within the limits
  // Each button that goes down or up is counted, as a driver counts it
  // for AX=5 and AX=6: a press and release between two polls is seen.
  void set_buttons(uint16_t buttons);
  // Notches of the scroll wheel, toward the user positive, as a driver
  // with a wheel counts them: AX=3 reports those since the last poll in
  // BH, beside the buttons in BL.
  void turn_wheel(int notches);

  // --- inspection ---
  uint8_t char_at(int col, int row) const;
  uint8_t attr_at(int col, int row) const;
  const uint8_t *page() const { return page_; }
  // Changes at every write that changes the page: a copy of the page is
  // still good while this holds.
  unsigned page_generation() const { return page_generation_; }
  // The page's generation when row `row` last changed: a copy of the
  // row taken at generation g is still good while this is at most g.
  unsigned row_generation(int row) const { return row_generation_[row]; }
  const uint8_t *dac() const { return dac_; }                     // 256 x (r, g, b), 0-63
  const uint8_t *palette_registers() const { return pal_regs_; }  // 17
  void set_dac(int index, uint8_t r, uint8_t g, uint8_t b);
  void set_palette_register(int index, uint8_t value);
  // --- exact colours (a host's terminal and files have 8-bit levels) ---
  // The 8-bit colour DAC entry `index` was set from, at the 6-bit levels
  // `level6` (by default each 8-bit level's top six bits, the DAC's own
  // reading). Each level stays exact for as long as the entry still holds
  // the 6-bit level it went in at; a level changed since goes out as its
  // 6 bits make it.
  void keep_exact(int index, const uint8_t level8[3]);
  void keep_exact(int index, const uint8_t level8[3], const uint8_t level6[3]);
  void colour_8bit(int index, uint8_t out[3]) const;
  // Which of the entry's levels are exact (bits 0-2: red, green, blue).
  unsigned exact_levels(int index) const;
  // The seam's question: as colour_8bit, for the entry holding the 6-bit
  // `levels` (the program's idea of it, which a test may set apart from
  // the DAC); false when no level of it is exact.
  bool exact_colour(int index, const uint8_t levels[3], uint8_t out[3]) const;
  // The colour attribute `attr` shows at 8 bits, the one answer to it: the
  // DAC entry its palette register names, each level exact where the
  // machine keeps it so. A level not kept is `known`'s where given and of
  // the same six bits (a colour the host had before: the terminal's own),
  // else widened from six. With `dac`, a table apart from the machine's
  // own (the editor's working palette), a level of it that differs from
  // the machine's is taken as it stands.
  void attribute_colour(int attr, uint8_t out[3], const uint8_t *dac = nullptr,
                        const uint8_t *known = nullptr) const;
  // All sixteen so, in terminal (ANSI) order.
  void terminal_colours(uint8_t out[16][3], const uint8_t *dac = nullptr) const;
  // Changes at every change of the DAC, the palette registers or the
  // exact colours: what is computed from them stays good while it holds.
  unsigned colour_generation() const { return colour_generation_; }
  // The colour generation at the last change of DAC entry `index`, its
  // levels or its exact colour.
  unsigned entry_generation(int index) const { return entry_generation_[index & 255]; }
  // Changes at every call that sets the whole DAC at once (INT 10h
  // AX=1012h, all 256 entries), whether or not any entry changed: the
  // program means every colour, whatever a mirror of them thinks is there.
  unsigned whole_palette_sets() const { return whole_palette_sets_; }
  // --- default colours (a host's terminal has a foreground, background
  // and cursor beside the sixteen, `which` 0, 1, 2; a VGA has none) ---
  // A scheme loaded gave them, or not (null); kept beside the DAC, as the
  // exact levels are, until the next file loaded or the whole palette put
  // back.
  void keep_scheme_default(int which, const uint8_t *rgb);
  void forget_scheme_defaults();
  // The terminal mirrored onto told its own at the start.
  void keep_terminal_default(int which, const uint8_t rgb[3]);
  // What is shown: the scheme's where it gave one, else the terminal's;
  // false when neither is known. `scheme_only`: the scheme's or nothing.
  bool default_colour(int which, uint8_t out[3], bool scheme_only = false) const;
  int cursor_col() const { return cursor_col_; }
  int cursor_row() const { return cursor_row_; }
  uint8_t cursor_start() const { return cursor_start_; }
  uint8_t cursor_end() const { return cursor_end_; }
  void set_cursor(int col, int row, uint8_t start, uint8_t end);
  // Shown in the driver's sense, whether drawn into the page or not.
  bool mouse_cursor_shown() const { return mouse_installed_ && hide_count_ == 0; }
  bool mouse_installed() const { return mouse_installed_; }
  int mouse_col() const { return mouse_x_ / 8; }
  int mouse_row() const { return mouse_y_ / 8; }
  uint16_t mouse_buttons() const { return buttons_; }
  int mouse_min_x() const { return min_x_; }
  int mouse_max_x() const { return max_x_; }
  int mouse_min_y() const { return min_y_; }
  int mouse_max_y() const { return max_y_; }
  // INT 33h AX=3 calls answered; with no driver, INT 21h AX=0B00h checks.
  unsigned polls() const { return polls_; }
  size_t keys_waiting() const { return keys_.size() - key_head_; }
  const std::vector<call_record> &calls() const { return log_; }
  void clear_calls() { log_.clear(); }
  // Calls of the mouse driver that reached it while it was not installed,
  // and cell writes outside the page: both are faults of the program.
  unsigned faults() const { return faults_; }

 private:
  void video_bios(pc_regs *r);
  void keyboard_bios(pc_regs *r);
  void dos(pc_regs *r);
  void mouse_driver(pc_regs *r);
  void ask_input(input_check kind);
  void update_mouse_cursor();  // draws, moves or removes the cursor to match the state
  void draw_mouse_cursor();
  void remove_mouse_cursor();
  void clamp_mouse();
  void colours_changed();
  void entry_changed(int index);
  void reset_driver_state();

  uint8_t page_[page_bytes];
  unsigned page_generation_ = 0;
  unsigned row_generation_[rows] = {};
  uint8_t pal_regs_[17];
  uint8_t dac_[256 * 3];
  uint8_t exact_[256 * 3];
  uint8_t exact_dac_[256 * 3];  // the 6-bit levels each went in at
  bool exact_kept_[256];
  unsigned colour_generation_ = 0;
  unsigned entry_generation_[256] = {};
  unsigned whole_palette_sets_ = 0;
  uint8_t scheme_default_[3][3], terminal_default_[3][3];
  bool scheme_default_kept_[3], terminal_default_known_[3];
  uint8_t low_memory_[0x500];  // the vectors and the BIOS data area
  int cursor_col_, cursor_row_;
  uint8_t cursor_start_, cursor_end_;
  bool vga_present_;
  bool colour_display_;
  bool blink_;
  std::vector<uint16_t> keys_;
  size_t key_head_;
  bool mouse_installed_;
  uint16_t reset_buttons_;
  int hide_count_;  // the driver's internal counter: 0 shown, below 0 hidden
  int mouse_x_, mouse_y_;
  uint16_t buttons_;
  // What the driver counts for AX=5 and AX=6 of each button (left, right,
  // middle): presses and releases since the last such call, and where
  // the last one was.
  struct button_count {
    uint16_t count;
    int x, y;
  };
  button_count presses_[3], releases_[3];
  int wheel_;  // notches not yet reported
  int min_x_, max_x_, min_y_, max_y_;
  bool cursor_drawn_;
  bool cursor_wanted_;
  file_name_map file_names_;
  uint16_t cursor_offset_;
  uint16_t cursor_saved_;
  unsigned polls_;
  input_source *input_;
  bool logging_;
  std::vector<call_record> log_;
  unsigned faults_;
  std::string pending_notice_;
  std::string taken_notice_;
  bool notice_waiting_;
};

// The machine that the seam functions of platform/pc.h reach.
machine &the_pc();

// Inline: the editor writes every cell of a control it draws, most of
// them unchanged.
inline void machine::write_cell(uint16_t offset, uint16_t cell) {
  if (offset >= page_bytes || (offset & 1)) {
    ++faults_;
    return;
  }
  // What it writes unchanged is no change for whoever watches the page.
  if (page_[offset] == reg_lo(cell) && page_[offset + 1] == reg_hi(cell)) return;
  page_[offset] = reg_lo(cell);
  page_[offset + 1] = reg_hi(cell);
  row_generation_[offset / (columns * 2)] = ++page_generation_;
}

}  // namespace emu

#endif
