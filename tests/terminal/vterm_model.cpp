/*
 * Bytes written through feed go into a libvterm terminal held in memory, and the query methods
 * read back its cells, colours and cursor. What libvterm has to report arrives through static
 * callbacks, which get the model back from the user pointer given at construction. They run inside
 * feed, so on_osc and on_reply must be set before the bytes that trigger them.
 */
#include "tests/terminal/vterm_model.h"

#include "pc/emulated/cp437.h"

vterm_model::vterm_model(int cols, int rows) : vt_(vterm_new(rows, cols)) {
  vterm_set_utf8(vt_, 1);
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
  // libvterm keeps the addresses of fallbacks_ and callbacks_ and of the model itself, so the
  // object must stay where it was built.
  fallbacks_.osc = osc_callback;
  vterm_screen_set_unrecognised_fallbacks(screen_, &fallbacks_, this);
  callbacks_.settermprop = prop_callback;
  vterm_screen_set_callbacks(screen_, &callbacks_, this);
  vterm_output_set_callback(vt_, output_callback, this);
}

vterm_model::~vterm_model() {
  // This frees the screen too, which belongs to the VTerm.
  vterm_free(vt_);
}

void vterm_model::feed(const std::string &bytes) {
  std::string text = cut_off_ + bytes;
  cut_off_.clear();
  // A lead byte among the last three whose character has not all come.
  for (size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    unsigned char b = (unsigned char)text[text.size() - back];
    if (b < 0x80) break;
    if (b < 0xc0) continue;
    size_t length = b >= 0xf0 ? 4 : b >= 0xe0 ? 3 : 2;
    // With E2 94 at the end, back reaches 2 at E2, whose length is 3, so both bytes wait and the
    // next call puts them before its own. A complete E2 94 82 gives back 3 and is written at once.
    if (length > back) {
      cut_off_ = text.substr(text.size() - back);
      text.resize(text.size() - back);
    }
    break;
  }
  vterm_input_write(vt_, text.data(), text.size());
  vterm_screen_flush_damage(screen_);
}

void vterm_model::resize(int cols, int rows) {
  vterm_set_size(vt_, rows, cols);
}

VTermScreenCell vterm_model::cell(int col, int row) const {
  VTermScreenCell c = {};
  vterm_screen_get_cell(screen_, VTermPos{row, col}, &c);
  return c;
}

char32_t vterm_model::char_at(int col, int row) const {
  // Only the first code point is taken, so combining marks in the cell are left out.
  char32_t c = cell(col, row).chars[0];
  return c == 0 ? U' ' : c;
}

std::string vterm_model::row_text(int row) const {
  int rows, cols;
  vterm_get_size(vt_, &rows, &cols);
  std::string text;
  for (int col = 0; col < cols; ++col) emu::append_utf8(text, char_at(col, row));
  return text;
}

namespace {

int index_of(const VTermColor &c) {
  // After ESC [44m a written cell's background gives 4.
  return VTERM_COLOR_IS_INDEXED(&c) ? c.indexed.idx : -1;
}

bool rgb_of(const VTermColor &c, term::rgb8 *out) {
  // On false, *out is left as it was.
  if (!VTERM_COLOR_IS_RGB(&c)) return false;
  *out = {c.rgb.red, c.rgb.green, c.rgb.blue};
  return true;
}

}  // namespace

int vterm_model::fg_index(int col, int row) const {
  return index_of(cell(col, row).fg);
}

int vterm_model::bg_index(int col, int row) const {
  return index_of(cell(col, row).bg);
}

bool vterm_model::fg_rgb(int col, int row, term::rgb8 *c) const {
  return rgb_of(cell(col, row).fg, c);
}

bool vterm_model::bg_rgb(int col, int row, term::rgb8 *c) const {
  return rgb_of(cell(col, row).bg, c);
}

int vterm_model::cursor_col() const {
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.col;
}

int vterm_model::cursor_row() const {
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.row;
}

int vterm_model::osc_callback(const char *command, size_t length, void *self) {
  auto *model = static_cast<vterm_model *>(self);
  // The text comes with a length and no terminating null.
  if (model->on_osc) model->on_osc(std::string(command, length));
  return 1;
}

int vterm_model::prop_callback(VTermProp prop, VTermValue *value, void *self) {
  if (prop == VTERM_PROP_CURSORVISIBLE)
    static_cast<vterm_model *>(self)->cursor_visible_ = value->boolean;
  return 1;
}

void vterm_model::output_callback(const char *bytes, size_t length, void *self) {
  auto *model = static_cast<vterm_model *>(self);
  if (model->on_reply) model->on_reply(std::string(bytes, length));
}
