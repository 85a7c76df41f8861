// HUEM in a browser page: the editor on the emulated PC, with the page as
// its screen, keyboard and mouse. The page's script calls the functions
// below as the user acts; the program's loop runs between.
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "control/entry.h"
#include "formats/scheme_file.h"
#include "pc/emulated/bios_keys.h"
#include "pc/emulated/emulated_pc.h"
#include "pc/web/page_calls.h"
#include "pc/web/web_keys.h"
#include "pc/web/web_pc.h"
#include "platform/keyboard.h"

namespace {

// The editor's files live in the page's memory, in a folder of their own
// whose every new file is a download.
const char files_folder[] = "/palettes";
// As the name field of the Load dialog holds it.
const size_t longest_name = 60;

}  // namespace

extern "C" {

// Where the page puts the strings it passes: two of 512 bytes.
EMSCRIPTEN_KEEPALIVE char *web_text_buffer() {
  static char room[2 * 512];
  return room;
}

// The key word for a browser's key event, 0 for none.
EMSCRIPTEN_KEEPALIVE unsigned web_bios_key(const char *key, const char *code, unsigned modifiers) {
  return web::bios_key_for(key, code, modifiers);
}

// Whether the key was the PC's: the page then keeps it from the browser.
EMSCRIPTEN_KEEPALIVE int web_key(const char *key, const char *code, unsigned modifiers) {
  uint16_t word = web::bios_key_for(key, code, modifiers);
  if (word == 0) return 0;
  web::the_web_pc().take_key(word);
  return 1;
}

// The pointer on the text page's cell, with its buttons as the driver
// numbers them (1 left, 2 right, 4 middle).
EMSCRIPTEN_KEEPALIVE void web_pointer(int col, int row, unsigned buttons) {
  web::the_web_pc().take_pointer(col, row, (uint16_t)buttons);
}

// Notches of the scroll wheel over the cell, toward the user positive,
// counted as a mouse driver with a wheel counts them.
EMSCRIPTEN_KEEPALIVE void web_wheel(int col, int row, int notches) {
  web::the_web_pc().take_wheel(col, row, notches);
}

// The bytes of a file the page takes at most: one byte past the readers'
// bound is enough for them to say it is too large.
EMSCRIPTEN_KEEPALIVE unsigned web_file_bytes_read() {
  return (unsigned)formats::max_scheme_bytes + 1;
}

// The name a file given to the page is kept under: one the Load dialog
// can be typed, its ending (which tells the format) kept.
EMSCRIPTEN_KEEPALIVE const char *web_page_file_name(const char *given) {
  static std::string name;
  name.clear();
  for (const char *c = given; *c; ++c) {
    unsigned char u = (unsigned char)*c;
    bool plain = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') ||
                 u == '.' || u == '-' || u == '_';
    // A character of UTF-8 beyond ASCII is one underscore.
    if ((u & 0xC0) == 0x80) continue;
    name += plain ? (char)u : '_';
  }
  if (name.size() > longest_name) name.erase(0, name.size() - longest_name);
  if (name.empty() || name[0] == '.') name.insert(0, "file");
  return name.c_str();
}

// The page has put a file under `name` (from web_page_file_name): the
// editor loads it, as a user would, through its Load dialog.
EMSCRIPTEN_KEEPALIVE void web_load_page_file(const char *name) {
  web::web_pc &pc = web::the_web_pc();
  pc.note_page_file(name);
  pc.take_key(keys::alt_l);
  // The field opens with the name last used: away with it.
  pc.take_key(keys::end);
  for (size_t i = 0; i < longest_name + 8; ++i) pc.take_key(keys::backspace);
  for (const char *c = name; *c; ++c) pc.take_key(emu::ascii_key(*c));
  pc.take_key(keys::enter);
}

}  // extern "C"

int main() {
  mkdir(files_folder, 0755);
  if (chdir(files_folder) != 0) return 1;
  emu::the_pc().set_input(&web::the_web_pc());
  char program[] = "HUEM";
  char *argv[] = {program, nullptr};
  int status = huem_main(1, argv);
  emu::the_pc().set_input(nullptr);
  huem_page_ended(status);
  return status;
}
