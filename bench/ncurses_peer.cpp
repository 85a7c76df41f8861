// The same frames drawn through ncurses, as an ncurses program on an
// xterm would draw them: ncurses_peer FRAMES OUTPUT [TERM] prints, one a
// line,
// the bytes ncurses sent to take the terminal over, then those it sent
// for each frame of the file, and leaves all it sent in OUTPUT.
//
// ncurses writes into a file here, not a terminal; it is told the size
// through LINES and COLUMNS and writes what it would write to a tty with
// output processing off, as the editor sets it.
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <wchar.h>

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include "bench/frame_record.h"
#include "pc/terminal/output/glyphs.h"
#include "platform/colour_levels.h"

namespace {

long file_size(FILE *f) {
  struct stat st;
  return fstat(fileno(f), &st) == 0 ? (long)st.st_size : -1;
}

// A colour pair for each of the 256 attributes, numbered from 1: pair 0
// is the terminal's default colours.
void make_pairs() {
  for (int attr = 0; attr < 256; ++attr)
    init_pair((short)(attr + 1), (short)vga_to_ansi(attr & 15), (short)vga_to_ansi(attr >> 4));
}

void put_cell(int col, int row, uint8_t ch, uint8_t attr, const term::glyph_table &glyphs) {
  wchar_t text[2] = {0, 0};
  mbstate_t state = {};
  const std::string &utf8 = glyphs[ch];
  if (mbrtowc(&text[0], utf8.data(), utf8.size(), &state) > utf8.size()) text[0] = L'?';
  cchar_t cell;
  setcchar(&cell, text, A_NORMAL, (short)(attr + 1), nullptr);
  // The bottom right cell is written although the cursor cannot go past
  // it; ncurses says so with ERR.
  mvadd_wch(row, col, &cell);
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 3 && argc != 4) {
    fprintf(stderr, "usage: ncurses_peer FRAMES OUTPUT [TERM]\n");
    return 2;
  }
  FILE *in = fopen(argv[1], "rb");
  if (!in) {
    perror(argv[1]);
    return 1;
  }
  std::vector<bench::frame> frames = bench::read_frames(in);
  fclose(in);

  setlocale(LC_ALL, "C.UTF-8");
  setenv("LINES", "25", 1);
  setenv("COLUMNS", "80", 1);
  FILE *out = fopen(argv[2], "w");
  FILE *keys = fopen("/dev/null", "r");
  const char *terminal = argc == 4 ? argv[3] : "xterm-256color";
  if (!out || !keys || !newterm(terminal, out, keys)) {
    fprintf(stderr, "ncurses_peer: no terminfo entry for %s\n", terminal);
    return 1;
  }
  nonl();
  typeahead(-1);
  start_color();
  make_pairs();
  term::glyph_table glyphs(true);
  // What ncurses sends once to take the terminal over (the alternate
  // screen, modes) is left out, as the terminal machine's is; the first
  // frame then clears the screen again, as the frame encoder's does.
  refresh();
  clearok(curscr, TRUE);
  printf("%ld\n", file_size(out));

  const bench::frame *before = nullptr;
  for (const bench::frame &fr : frames) {
    long start = file_size(out);
    for (int row = 0; row < emu::rows; ++row) {
      for (int col = 0; col < emu::columns; ++col) {
        int k = (row * emu::columns + col) * 2;
        if (before && before->cells[k] == fr.cells[k] && before->cells[k + 1] == fr.cells[k + 1])
          continue;
        put_cell(col, row, fr.cells[k], fr.cells[k + 1], glyphs);
      }
    }
    curs_set(fr.cursor_visible ? 1 : 0);
    // A hidden cursor may be left wherever the drawing ended.
    leaveok(stdscr, fr.cursor_visible ? FALSE : TRUE);
    if (fr.cursor_visible) move(fr.cursor_row, fr.cursor_col);
    refresh();
    printf("%ld\n", file_size(out) - start);
    before = &fr;
  }
  endwin();
  return 0;
}
