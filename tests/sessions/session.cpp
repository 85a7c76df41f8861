/*
 * Plays a written script against the real editor on the emulated machine and returns what went
 * wrong. One pass over the lines applies set-ups at once, queues keys, mouse events and checks in
 * the input script, and holds back the checks below "exit". huem_main then runs with that script
 * as its input, so queued checks look at the machine between events, and the held ones run after
 * it returns. Failures are gathered as text, not raised, so one run can report several.
 */
#include "sessions/session.h"

#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "control/entry.h"
#include "editor/editor_state.h"
#include "palette/colour_model.h"
#include "palette/palette_file.h"
#include "palette/palette_store.h"
#include "pc/emulated/cp437.h"
#include "pc/emulated/render.h"
#include "pc/emulated/script.h"
#include "support/power_on.h"
#include "support/temp_dir.h"

namespace {

using tokens = std::vector<std::string>;

// Cuts a script line into words at spaces and tabs. A word that opens with a quote runs to the
// next bare quote, so it may hold blanks or be empty. Inside quotes \n is a line break and a
// backslash before another character gives that character: "a\"b" reads as a"b. Without a closing
// quote the word ends with the line.
tokens split(const std::string &line) {
  tokens out;
  size_t k = 0;
  while (k < line.size()) {
    if (line[k] == ' ' || line[k] == '\t') {
      ++k;
      continue;
    }
    std::string word;
    if (line[k] == '"') {
      for (++k; k < line.size() && line[k] != '"'; ++k) {
        // A backslash that ends the line has nothing to escape and is kept as it stands.
        if (line[k] == '\\' && k + 1 < line.size()) {
          char e = line[++k];
          word += e == 'n' ? '\n' : e;
        } else {
          word += line[k];
        }
      }
      // Steps over the closing quote. If there was none, k ends one past the line's size, which
      // the loop conditions allow for.
      ++k;
    } else {
      while (k < line.size() && line[k] != ' ' && line[k] != '\t') word += line[k++];
    }
    out.push_back(word);
  }
  return out;
}

// A pattern that no editor screen contains, so a restored screen is told
// apart from any drawn one cell by cell.
uint16_t user_cell(int k) {
  // Characters run from 33 to 122 and attributes from 1 to 127. Cell 200 has character 33 + 20 =
  // 53 and attribute 73 + 1 = 74, so 0x4A35. As 90 and 127 share no factor, a pair comes back only
  // after 11430 cells, and the 2000 of a screen all differ.
  return (uint16_t)(((33 + k % 90) & 0xFF) | ((k % 127 + 1) << 8));
}

const std::map<std::string, uint16_t> named_keys = {
    {"alt-q", keys::alt_q},
    {"alt-s", keys::alt_s},
    {"alt-h", keys::alt_h},
    {"alt-l", keys::alt_l},
    {"alt-c", keys::alt_c},
    {"alt-p", keys::alt_p},
    {"f1", keys::f1},
    {"f2", keys::f2},
    {"f3", keys::f3},
    {"f10", keys::f10},
    {"esc", keys::esc},
    {"enter", keys::enter},
    {"backspace", keys::backspace},
    {"tab", keys::tab},
    {"shift-tab", keys::shift_tab},
    {"space", keys::space},
    {"left", keys::left},
    {"right", keys::right},
    {"up", keys::up},
    {"down", keys::down},
    {"home", keys::home},
    {"end", keys::end},
    {"pgup", keys::page_up},
    {"pgdn", keys::page_down},
    {"ins", keys::insert},
    {"del", keys::del},
    {"keypad-plus", keys::keypad_plus},
    {"keypad-minus", keys::keypad_minus},
    {"ctrl-y", keys::ctrl_y},
    {"ctrl-z", keys::ctrl_z},
    {"ctrl-l", keys::ctrl_l},
    {"ctrl-q", keys::ctrl_q},
    {"ctrl-s", keys::ctrl_s},
    {"ctrl-t", keys::ctrl_t},
};

// These point at the editor's own variables, so a check sees the value at the moment it runs.
const std::map<std::string, uint16_t *> state_words = {
    {"screen_fg", &screen_fg}, {"screen_bg", &screen_bg},   {"sel_fg", &sel_fg},
    {"sel_bg", &sel_bg},       {"wheel_mode", &wheel_mode}, {"wheel_col", &wheel_col},
    {"step", &step},           {"quit_flag", &quit_flag},   {"click_latch", &click_latch},
};

// The DAC tables a case can name: "default", the EGA arrangement the VGA
// holds after setting text mode, and "ramp", where no two of the sixteen
// attributes' entries look alike.
bool named_table(const std::string &name, uint8_t *table) {
  // Cleared first, so entries that default_dac does not cover are zero, and so is the whole table
  // when the name is unknown.
  memset(table, 0, dac_bytes);
  if (name == "default") {
    memcpy(table, default_dac, sizeof default_dac);
  } else if (name == "ramp") {
    for (int n = 0; n < dac_entries; ++n) {
      // The remainders keep levels in the DAC's range of 0 to 63: entry 10 is 10, 30 and 70 % 64 =
      // 6.
      table[3 * n] = (uint8_t)(n % 64);
      table[3 * n + 1] = (uint8_t)(n * 3 % 64);
      table[3 * n + 2] = (uint8_t)(n * 7 % 64);
    }
  } else {
    return false;
  }
  return true;
}

// Typed text is written with the screen's look-alikes, so "Ç" types 128;
// plain ASCII, controls included, stays as it is.
std::string typed_codes(const std::string &utf8) {
  std::string out;
  for (size_t k = 0; k < utf8.size();) {
    if ((unsigned char)utf8[k] < 0x80) {
      out += utf8[k++];
      continue;
    }
    // A character is its first byte and the continuation bytes (10xxxxxx) after it. It is
    // converted whole, since its bytes mean nothing apart.
    size_t end = k + 1;
    while (end < utf8.size() && ((unsigned char)utf8[end] & 0xC0) == 0x80) ++end;
    out += emu::utf8_to_cp437(utf8.substr(k, end - k));
    k = end;
  }
  return out;
}

// Gives the driver's button bits: 1 left, 2 right, 3 both. With no word at that place it is the
// left button; other words are read as a number, so "press 2" is the right button.
uint16_t buttons_named(const tokens &t, size_t at) {
  if (t.size() <= at || t[at] == "left") return 1;
  if (t[at] == "right") return 2;
  if (t[at] == "both") return 3;
  return (uint16_t)atoi(t[at].c_str());
}

// One session plays one script. The queued script, the held checks and the failures only grow, so
// a second script needs a new session.
class session {
 public:
  explicit session(const std::string &path) : path_(path) {}

  // Returns a message for each failure, and an empty list when the script held. If the file cannot
  // be read or the folder entered, that is the only message and the editor is not started.
  std::vector<std::string> play() {
    std::ifstream in(path_);
    if (!in) return {"cannot read " + path_};
    std::vector<std::string> lines;
    // The script is read whole before the folder changes, since path_ may be relative to the
    // folder the tests started in.
    for (std::string l; std::getline(in, l);) lines.push_back(l);

    // Names typed into the editor are files of this case's own folder.
    char *home = getcwd(nullptr, 0);
    if (!home || chdir(dir_.root().c_str()) != 0) {
      free(home);
      return {"cannot enter a folder for " + path_};
    }
    play_lines(lines);
    // The working folder belongs to the whole process; without the way back, the next script with
    // a relative path would not be found.
    if (chdir(home) != 0) fail(0, "cannot go back to the folder the tests started in");
    free(home);
    return failures_;
  }

 private:
  // Set-up lines act during the pass over the lines, so they take effect before the editor starts
  // wherever they stand. Events and checks only queue here, in the order written, and that order
  // is when they happen.
  void play_lines(const std::vector<std::string> &lines) {
    power_on();
    emu::machine &pc = emu::the_pc();
    bool after_exit = false;
    std::vector<std::pair<int, tokens>> exit_checks;
    for (size_t n = 0; n < lines.size(); ++n) {
      tokens t = split(lines[n]);
      if (t.empty() || t[0][0] == '#') continue;
      // Taken before a rows block moves n on, so that failures name the line the block starts on.
      int line_no = (int)n + 1;
      if (t[0] == "rows") {  // a block of screen rows up to "end"
        int row = atoi(t[1].c_str());
        // Rows are taken raw, not split, so blanks, quotes and a leading # count as screen text.
        // The block ends at a line that is exactly "end", which the outer loop then steps past.
        std::vector<std::string> block;
        while (++n < lines.size() && lines[n] != "end") block.push_back(lines[n]);
        // Row and block are captured by copy because the check runs long after this turn of the
        // loop is over.
        auto check = [this, row, block, line_no] { check_rows(line_no, row, block); };
        // The cast gives both arms of the conditional the type void, which push_back has.
        after_exit ? exit_blocks_.push_back(check) : (void)script_.call(check);
        continue;
      }
      if (t[0] == "exit") {
        // From here on lines are held as checks, so a key or click below "exit" is reported as an
        // unknown line.
        after_exit = true;
      } else if (t[0] == "setup") {
        setup(line_no, t);
      } else if (t[0] == "meanwhile" && !after_exit) {
        // Another program writes the file while the editor runs.
        tokens as_setup = t;
        // The other words keep their places, so setup_file finds the name and the kind where a
        // set-up line has them.
        as_setup[0] = "setup";
        script_.call([this, line_no, as_setup] { setup_file(line_no, as_setup); });
      } else if (after_exit) {
        exit_checks.push_back({line_no, t});
      } else if (!add_event(t)) {
        // Whatever is not an event is taken for a check; a misspelt word is therefore reported
        // when the script reaches it.
        script_.call([this, line_no, t] { check(line_no, t); });
      }
    }
    // Copied after the pass, when the set-ups have loaded their entries, and before the editor can
    // change one.
    memcpy(start_dac_, pc.dac(), sizeof start_dac_);
    pc.set_input(&script_);
    std::vector<char *> argv = {const_cast<char *>("huem"), nullptr};
    testing::internal::CaptureStderr();
    status_ = huem_main(1, argv.data());
    stderr_ = testing::internal::GetCapturedStderr();
    // The machine is shared between sessions, while script_ ends with this one, so it must not
    // stay attached.
    pc.set_input(nullptr);
    // The two mismatches are opposites: the editor still wanted input when the script was done, or
    // it ended with events left unplayed.
    if (script_.overran()) fail(0, "the script ran out before the editor ended");
    if (!script_.finished()) fail(0, "the editor ended before the script did");
    // Held rows blocks run before the other held checks, so failures after exit may not follow the
    // order of the file.
    for (auto &c : exit_blocks_) c();
    for (auto &c : exit_checks) check(c.first, c.second);
  }

  void fail(int line, const std::string &what) {
    failures_.push_back(path_ + ":" + std::to_string(line) + ": " + what);
  }

  // A missing word gives -1, which no level, position or size equals, so a check that is short of
  // a value fails. Base 0 follows C's spelling: "0x1F" is 31 and "010" is 8.
  int num(const tokens &t, size_t k) { return k < t.size() ? (int)strtol(t[k].c_str(), 0, 0) : -1; }
  // Reads base 16 with or without the prefix, so "10" is 16.
  int hex(const std::string &s) { return (int)strtol(s.c_str(), 0, 16); }

  void setup(int line, const tokens &t) {
    emu::machine &pc = emu::the_pc();
    const std::string &what = t.size() > 1 ? t[1] : "";
    if (what == "no-vga") {
      pc.set_vga_present(false);
    } else if (what == "monochrome") {
      // A VGA on a monochrome display, in mode 7 as its BIOS starts it.
      pc.set_colour_display(false);
      pc.set_low_byte(0x449, 7);
    } else if (what == "video-mode") {
      pc.set_low_byte(0x449, (uint8_t)num(t, 2));
    } else if (what == "no-mouse") {
      pc.set_mouse_installed(false);
    } else if (what == "backgrounds") {
      // Only the word "blinking" turns blinking on; any other word, or none, gives bright
      // backgrounds.
      pc.set_background_blink(t.size() > 2 && t[2] == "blinking");
    } else if (what == "palette-register") {
      pc.set_palette_register(num(t, 2), (uint8_t)num(t, 3));
    } else if (what == "dac") {
      pc.set_dac(num(t, 2), (uint8_t)num(t, 3), (uint8_t)num(t, 4), (uint8_t)num(t, 5));
    } else if (what == "cursor") {
      pc.set_cursor(num(t, 2), num(t, 3), (uint8_t)num(t, 4), (uint8_t)num(t, 5));
    } else if (what == "user-screen") {
      // The screen is 80 by 25 cells of two bytes, so cell k lies at offset 2k.
      for (int k = 0; k < 2000; ++k) pc.write_cell((uint16_t)(2 * k), user_cell(k));
    } else if (what == "log") {
      pc.set_call_log(true);
    } else if (what == "notice") {
      pc.post_notice(emu::utf8_to_cp437(t[2]).c_str());
    } else if (what == "file") {
      setup_file(line, t);
    } else if (what == "hard-link" && t.size() > 3) {  // setup hard-link NEW EXISTING
      // link() takes the existing name first, the reverse of the script's order. The existing file
      // must come from an earlier line.
      if (link(dir_.path(typed_codes(t[3])).c_str(), dir_.path(typed_codes(t[2])).c_str()) != 0)
        fail(line, "cannot link " + t[2]);
    } else {
      fail(line, "unknown set-up " + what);
    }
  }

  // setup file NAME palette TABLE|short|bytes "..."|folder [readonly]; the name is
  // spelt like typed text, so the editor finds it under the codes it types.
  void setup_file(int line, const tokens &t) {
    const std::string name = typed_codes(t.size() > 2 ? t[2] : "");
    const std::string kind = t.size() > 3 ? t[3] : "";
    uint8_t table[dac_bytes];
    // The index of the first word after the contents, where "readonly" or "mode" may stand: 4
    // after "short" or "folder", 5 after "palette ramp" or "bytes" with its text.
    size_t next = 4;
    // named_table comes last because it also fills the table; an unknown table name falls through
    // to the error below.
    if (kind == "palette" && t.size() > 4 && named_table(t[4], table)) {
      dir_.write(name, palette_bytes(table));
      next = 5;
    } else if (kind == "short") {  // the signature and one level too few
      named_table("ramp", table);
      std::vector<uint8_t> bytes = palette_bytes(table);
      bytes.pop_back();
      dir_.write(name, bytes);
    } else if (kind == "bytes" && t.size() > 4) {
      // The text's bytes are written as the script spells them, with no change of character set.
      dir_.write(name, std::vector<uint8_t>(t[4].begin(), t[4].end()));
      next = 5;
    } else if (kind == "folder") {
      std::filesystem::create_directory(dir_.path(name));
    } else {
      fail(line, "unknown file set-up");
      return;
    }
    // Permissions come after the contents, as the file has to exist before chmod can find it.
    if (t.size() > next && t[next] == "readonly") chmod(dir_.path(name).c_str(), 0444);
    if (t.size() > next + 1 && t[next] == "mode")
      chmod(dir_.path(name).c_str(), (mode_t)strtol(t[next + 1].c_str(), 0, 8));
  }

  // file NAME same-as-work_dac|absent|bytes N|mode OCTAL|links N
  void check_file(int line, const tokens &t) {
    const std::string name = typed_codes(t[1]);
    const std::string what = t.size() > 2 ? t[2] : "";
    // Handled first because it is the one check that wants no file; the others fail when there is
    // none.
    if (what == "absent") {
      if (dir_.exists(name)) fail(line, "file " + name + " exists");
      return;
    }
    if (!dir_.exists(name)) {
      fail(line, "no file " + name);
      return;
    }
    std::vector<uint8_t> bytes = dir_.read(name);
    if (what == "same-as-work_dac") {
      // Compared with work_dac as it is when the check runs, so an edit between the save and this
      // line makes it fail.
      if (bytes != palette_bytes(work_dac)) fail(line, "file " + name + " is not work_dac saved");
    } else if (what == "bytes") {
      if ((int)bytes.size() != num(t, 3))
        fail(line, "file " + name + " holds " + std::to_string(bytes.size()) + " bytes");
    } else if (what == "mode" || what == "links") {
      struct stat st = {};
      stat(dir_.path(name).c_str(), &st);
      // Modes are octal without a prefix: "mode 640" is 0640. The mask on the next line drops the
      // file type bits that st_mode also holds.
      long want = what == "mode" ? strtol(t[3].c_str(), 0, 8) : num(t, 3);
      long got = what == "mode" ? (long)(st.st_mode & 07777) : (long)st.st_nlink;
      if (got != want) {
        char said[64];
        // A mode is printed in octal, so the message reads like the script.
        snprintf(said, sizeof said, what == "mode" ? " has mode %lo" : " has %ld links", got);
        fail(line, "file " + name + said);
      }
    } else {
      fail(line, "unknown file check " + what);
    }
  }

  // Script lines; false when the line is a check instead.
  bool add_event(const tokens &t) {
    // Nothing happens yet: the events wait in script_ until the editor asks for input. This is
    // tried before the checks, so a word used here cannot also name a check.
    const std::string &w = t[0];
    if (w == "wait" || w == "hold") {
      script_.wait((unsigned)num(t, 1));
    } else if (w == "key") {
      // A word that is not in the table types its first character, so "key a" needs no entry.
      auto named = named_keys.find(t[1]);
      uint16_t key =
          named != named_keys.end() ? named->second : emu::ascii_key(typed_codes(t[1])[0]);
      // An optional third word repeats the key; 0 queues none.
      for (int n = t.size() > 2 ? num(t, 2) : 1; n > 0; --n) script_.key(key);
    } else if (w == "keys") {
      // One key for a character, not for a byte: "Ç" is two bytes in the script but a single key.
      for (char c : typed_codes(t[1])) script_.key(emu::ascii_key(c));
    } else if (w == "move") {
      script_.move(num(t, 1), num(t, 2));
    } else if (w == "press") {
      // Two forms share the word: "press 10 5 right" goes to a cell first, while "press right"
      // acts where the mouse is. A digit after the word tells them apart, and the size test guards
      // a bare "press".
      t.size() > 2 && isdigit((unsigned char)t[1][0])
          ? (void)script_.press_at(num(t, 1), num(t, 2), buttons_named(t, 3))
          : (void)script_.press(buttons_named(t, 1));
    } else if (w == "release") {
      script_.release();
    } else if (w == "click") {
      script_.click(num(t, 1), num(t, 2), buttons_named(t, 3));
    } else if (w == "wheel") {
      // wheel up|down [C R] [N]: up is away from the user.
      size_t at = 2;
      // Both numbers must be there for a place: "wheel up 3" turns three notches where the mouse
      // is, "wheel up 40 12" moves there and turns one, and "wheel up 40 12 3" does both with
      // three.
      if (t.size() > 3 && isdigit((unsigned char)t[2][0]) && isdigit((unsigned char)t[3][0])) {
        script_.move(num(t, 2), num(t, 3));
        at = 4;
      }
      int n = t.size() > at ? num(t, at) : 1;
      // Notches toward the user are positive, so "up 2" queues -2.
      script_.turn_wheel(t[1] == "up" ? -n : n);
    } else if (w == "notice") {
      std::string text = emu::utf8_to_cp437(t[1]);
      script_.call([text] { emu::the_pc().post_notice(text.c_str()); });
    } else {
      return false;
    }
    return true;
  }

  void check_rows(int line, int first, const std::vector<std::string> &rows) {
    for (size_t k = 0; k < rows.size(); ++k) check_row(line + 1 + (int)k, first + (int)k, rows[k]);
  }

  void check_row(int line, int row, const std::string &want) {
    // The whole row has to match. The bars in the message make blanks at its ends visible.
    std::string got = emu::render_row(emu::the_pc(), row);
    if (got != want)
      fail(line, "row " + std::to_string(row) + "\n  want |" + want + "|\n  got  |" + got + "|");
  }

  void check_cell(int line, int col, int row, const std::string &ch, const std::string &attr) {
    emu::machine &pc = emu::the_pc();
    std::string where = "cell " + std::to_string(col) + "," + std::to_string(row);
    // A "-" leaves the character or the attribute unchecked, so callers can ask about one alone.
    if (ch != "-") {
      std::string want = emu::utf8_to_cp437(ch);
      // An expected text that is not exactly one screen code also fails. The cast matters where
      // char is signed, as codes above 127 would compare as negative.
      if (want.size() != 1 || (uint8_t)want[0] != pc.char_at(col, row))
        fail(line, where + ": want '" + ch + "', got '" +
                       emu::cp437_to_utf8(std::string(1, (char)pc.char_at(col, row))) + "'");
    }
    if (attr != "-" && hex(attr) != pc.attr_at(col, row)) {
      char got[8];
      snprintf(got, sizeof got, "%02X", pc.attr_at(col, row));
      fail(line, where + ": want attribute " + attr + ", got " + got);
    }
  }

  // The checks a case can name, each with the line it reads; a checker
  // fails the line with what it found instead.
  using checker = void (*)(session &s, int line, const tokens &t);
  // Built once, at first use, and shared by all sessions. The lambdas capture nothing, so they
  // convert to plain function pointers and are handed the session instead; written inside the
  // class, they may use its private members.
  static const std::map<std::string, checker> &checkers() {
    static const std::map<std::string, checker> table = {
        {"row",
         [](session &s, int line, const tokens &t) {  // row N "text"
           s.check_row(line, s.num(t, 1), t[2]);
         }},
        {"cell",
         [](session &s, int line, const tokens &t) {  // cell C R "ch" [AA]
           s.check_cell(line, s.num(t, 1), s.num(t, 2), t[3], t.size() > 4 ? t[4] : "-");
         }},
        {"text",
         [](session &s, int line, const tokens &t) {  // text C R "..." [AA]
           // Converted before counting, so that k is a column: an accented letter takes two bytes
           // in the script but one cell.
           std::string want = emu::utf8_to_cp437(t[3]);
           for (size_t k = 0; k < want.size(); ++k) {
             std::string one = emu::cp437_to_utf8(want.substr(k, 1));
             s.check_cell(line, s.num(t, 1) + (int)k, s.num(t, 2), one, t.size() > 4 ? t[4] : "-");
           }
         }},
        {"attrs",
         [](session &s, int line, const tokens &t) {  // attrs C1 R1 C2 R2 AA
           emu::machine &pc = emu::the_pc();
           // Both corners are included. bad counts only cells that differ, and the first three are
           // reported, so a wrong rectangle does not flood the output.
           int bad = 0;
           for (int r = s.num(t, 2); r <= s.num(t, 4); ++r)
             for (int c = s.num(t, 1); c <= s.num(t, 3); ++c)
               if (pc.attr_at(c, r) != s.hex(t[5]) && bad++ < 3)
                 s.check_cell(line, c, r, "-", t[5]);
         }},
        {"dac",
         [](session &s, int line, const tokens &t) {  // dac N R G B
           s.check_entry(line, "DAC", emu::the_pc().dac(), t);
         }},
        {"work_dac",
         [](session &s, int line, const tokens &t) {  // work_dac N R G B
           s.check_entry(line, "work_dac", work_dac, t);
         }},
        {"dac-table",
         [](session &s, int line, const tokens &t) {  // both the hardware's and the editor's
           uint8_t expected[dac_bytes];
           // An unknown name is reported on its own, before the table is compared.
           if (!named_table(t[1], expected))
             s.fail(line, "unknown table " + t[1]);
           else if (memcmp(emu::the_pc().dac(), expected, dac_bytes) != 0 ||
                    memcmp(work_dac, expected, dac_bytes) != 0)
             s.fail(line, "the DAC does not hold the " + t[1] + " table");
         }},
        {"file", [](session &s, int line, const tokens &t) { s.check_file(line, t); }},
        {"hsi",
         [](session &s, int line, const tokens &t) {  // hsi A hue saturation intensity
           const hsi_entry &e = hsi_table[s.num(t, 1)];
           if (e.hue != s.num(t, 2) || e.saturation != s.num(t, 3) || e.intensity != s.num(t, 4))
             s.fail(line, "hsi of " + t[1] + " is hue " + std::to_string(e.hue) + " sat " +
                              std::to_string(e.saturation) + " int " + std::to_string(e.intensity));
         }},
        {"state",
         [](session &s, int line, const tokens &t) {  // state NAME VALUE
           // The word is unsigned and widened for the comparison, so one with all bits set is
           // written 65535 or 0xFFFF, not -1.
           auto word = state_words.find(t[1]);
           if (word == state_words.end())
             s.fail(line, "unknown state " + t[1]);
           else if (*word->second != s.num(t, 2))
             s.fail(line, t[1] + " is " + std::to_string(*word->second));
         }},
        {"mouse",
         [](session &s, int line, const tokens &t) {  // mouse shown|hidden
           if (emu::the_pc().mouse_cursor_shown() != (t[1] == "shown"))
             s.fail(line, "mouse cursor is not " + t[1]);
         }},
        {"backgrounds",
         [](session &s, int line, const tokens &t) {  // backgrounds bright|blinking
           bool blink = emu::the_pc().background_blink();
           if (blink != (t[1] == "blinking"))
             s.fail(line, std::string("backgrounds are ") + (blink ? "blinking" : "bright"));
         }},
        {"mouse-at",
         [](session &s, int line, const tokens &t) {  // mouse-at C R
           emu::machine &pc = emu::the_pc();
           if (pc.mouse_col() != s.num(t, 1) || pc.mouse_row() != s.num(t, 2))
             s.fail(line, "mouse at " + std::to_string(pc.mouse_col()) + "," +
                              std::to_string(pc.mouse_row()));
         }},
        {"cursor",
         [](session &s, int line, const tokens &t) {  // cursor C R START END
           emu::machine &pc = emu::the_pc();
           if (pc.cursor_col() != s.num(t, 1) || pc.cursor_row() != s.num(t, 2) ||
               pc.cursor_start() != s.num(t, 3) || pc.cursor_end() != s.num(t, 4))
             s.fail(line, "cursor at " + std::to_string(pc.cursor_col()) + "," +
                              std::to_string(pc.cursor_row()) + " shape " +
                              std::to_string(pc.cursor_start()) + "-" +
                              std::to_string(pc.cursor_end()));
         }},
        {"user-screen",
         [](session &s, int line, const tokens &) {
           // Reports at most three cells, by column and row: cell 165 is 5,2.
           int bad = 0;
           for (int k = 0; k < 2000; ++k)
             if (emu::the_pc().read_cell((uint16_t)(2 * k)) != user_cell(k) && bad++ < 3)
               s.fail(line, "user's cell " + std::to_string(k % 80) + "," + std::to_string(k / 80) +
                                " not restored");
         }},
        {"dac-unchanged",
         [](session &s, int line, const tokens &) {  // the power-on DAC, or the set-up's
           if (memcmp(emu::the_pc().dac(), s.start_dac_, sizeof s.start_dac_) != 0)
             s.fail(line, "the DAC changed");
         }},
        {"no-calls",
         [](session &s, int line, const tokens &t) {  // no-calls INT: none in the log
           // The number is read as hex without a prefix, so "no-calls 33" means interrupt 0x33.
           // The log it searches is switched on by "setup log".
           int number = s.hex(t[1]);
           for (auto &c : emu::the_pc().calls())
             if (c.number == number) {
               s.fail(line, "interrupt " + t[1] + " was called");
               // One report is enough, however often the interrupt was called.
               break;
             }
         }},
        {"dump",
         [](session &, int, const tokens &) {  // prints the screen, for writing a new case
           // Never fails the case. Each line has the row number, its text and its attributes.
           emu::machine &pc = emu::the_pc();
           for (int r = 0; r < 25; ++r)
             printf("%2d %s  %s\n", r, emu::render_row(pc, r).c_str(),
                    emu::render_attrs(pc, r).c_str());
         }},
        {"status",
         [](session &s, int line, const tokens &t) {  // status N, after exit
           // status_ stays -1 until huem_main has returned, which is why this check belongs below
           // "exit".
           if (s.status_ != s.num(t, 1)) s.fail(line, "exit status " + std::to_string(s.status_));
         }},
        {"stderr",
         [](session &s, int line, const tokens &t) {  // stderr "text", after exit
           // The whole stream has to match, line ends included; the script writes them as \n
           // within quotes.
           if (s.stderr_ != t[1]) s.fail(line, "error stream was |" + s.stderr_ + "|");
         }},
        {"faults",
         [](session &s, int line, const tokens &t) {  // faults N
           if ((int)emu::the_pc().faults() != s.num(t, 1))
             s.fail(line, std::to_string(emu::the_pc().faults()) + " machine faults");
         }},
    };
    return table;
  }

  void check(int line, const tokens &t) {
    // Finds the checker by the line's first word. Mid-session it runs from the input script, while
    // the editor is waiting for its next event.
    auto c = checkers().find(t[0]);
    if (c == checkers().end())
      fail(line, "unknown line " + t[0]);
    else
      c->second(*this, line, t);
  }

  // NAME N R G B: entry N of `levels`, a DAC table.
  void check_entry(int line, const std::string &what, const uint8_t *levels, const tokens &t) {
    // An entry is three bytes, red, green and blue, so entry 10 starts at byte 30.
    const uint8_t *e = levels + 3 * num(t, 1);
    if (e[0] != num(t, 2) || e[1] != num(t, 3) || e[2] != num(t, 4))
      fail(line, what + " entry " + t[1] + " is " + std::to_string(e[0]) + " " +
                     std::to_string(e[1]) + " " + std::to_string(e[2]));
  }

  std::string path_;
  temp_dir dir_;
  // Its queued checks hold this session's address, so the session must stay where it is until
  // play() returns.
  emu::script script_;
  // Rows blocks written below "exit", kept until the editor has ended.
  std::vector<std::function<void()>> exit_blocks_;
  std::vector<std::string> failures_;
  int status_ = -1;
  std::string stderr_;
  // The DAC as the editor found it: 256 entries of three levels.
  uint8_t start_dac_[768] = {};
};

}  // namespace

// A new session for each script, so no events, files or failures carry over.
std::vector<std::string> play_session(const std::string &path) {
  return session(path).play();
}
