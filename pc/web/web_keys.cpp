#include "pc/web/web_keys.h"

#include <string.h>

#include <string>

#include "pc/emulated/bios_keys.h"
#include "pc/emulated/cp437.h"
#include "platform/keyboard.h"

namespace web {

namespace {

struct named_key {
  const char *key;
  bios_key word;
};

const named_key named_keys[] = {
    {"Escape", keys::esc},
    {"Backspace", keys::backspace},
    {"Enter", keys::enter},
    {"ArrowUp", keys::up},
    {"ArrowDown", keys::down},
    {"ArrowLeft", keys::left},
    {"ArrowRight", keys::right},
    {"Home", keys::home},
    {"End", keys::end},
    {"PageUp", keys::page_up},
    {"PageDown", keys::page_down},
    {"Insert", keys::insert},
    {"Delete", keys::del},
    {"F1", keys::f1},
    {"F2", keys::f2},
    {"F3", keys::f3},
    {"F4", keys::f4},
    {"F5", keys::f5},
    {"F6", keys::f6},
    {"F7", keys::f7},
    {"F8", keys::f8},
    {"F9", keys::f9},
    {"F10", keys::f10},
    {"F11", keys::f11},
    {"F12", keys::f12},
};

// The letter a key's code names ("KeyH"), whatever the layout or Option
// (on a Mac, Option with H types a character of its own) makes of it.
char letter_of(const char *code) {
  if (strncmp(code, "Key", 3) != 0 || code[3] < 'A' || code[3] > 'Z' || code[4] != 0) return 0;
  return (char)(code[3] - 'A' + 'a');
}

}  // namespace

uint16_t bios_key_for(const char *key, const char *code, unsigned modifiers) {
  // Alt and Ctrl with a letter: the letter's scan code, and for Ctrl the
  // control character, as the BIOS gives them.
  if (char letter = letter_of(code); letter && (modifiers & (key_alt | key_ctrl))) {
    uint16_t scan = emu::ascii_key(letter) & 0xFF00;
    if (modifiers & key_alt) return scan;
    return (uint16_t)(scan | (letter & 0x1F));
  }
  if (modifiers & (key_alt | key_ctrl)) return 0;
  if (strcmp(key, "Tab") == 0) return modifiers & key_shift ? keys::shift_tab : keys::tab;
  if (strcmp(code, "NumpadAdd") == 0) return keys::keypad_plus;
  if (strcmp(code, "NumpadSubtract") == 0) return keys::keypad_minus;
  for (const named_key &k : named_keys)
    if (strcmp(key, k.key) == 0) return k.word;
  // A key that types one character: the key names ("Shift", "Dead")
  // are longer.
  std::string typed = emu::utf8_to_cp437(key);
  if (typed.size() != 1) return 0;
  uint8_t cp = (uint8_t)typed[0];
  if (cp == '?' && strcmp(key, "?") != 0) return keys::unshowable;
  if (cp < 0x20) return 0;
  if (cp < 0x80) return emu::ascii_key((char)cp);
  return cp;
}

}  // namespace web
