// A minimal ncurses program that shows one screen: ncurses_start SCREEN
// draws the cells SCREEN lists (one a line, "fg bg UTF-8-character", in
// rows from the top) in their colours and waits for a key.
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

#define NCURSES_WIDECHAR 1
#include <curses.h>

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: ncurses_start SCREEN\n");
    return 2;
  }
  FILE *in = fopen(argv[1], "r");
  if (!in) return 1;
  setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  curs_set(0);
  start_color();
  short pairs[16][16] = {};
  short next_pair = 1;
  char line[64];
  for (int cell = 0; cell < COLS * LINES && fgets(line, sizeof line, in); ++cell) {
    int fg = 0, bg = 0, at = 0;
    // One space, then the character, which may be a space itself.
    if (sscanf(line, "%d %d%n", &fg, &bg, &at) < 2 || fg < 0 || fg > 15 || bg < 0 || bg > 15)
      continue;
    if (!pairs[fg][bg]) {
      init_pair(next_pair, (short)fg, (short)bg);
      pairs[fg][bg] = next_pair++;
    }
    wchar_t text[2] = {0, 0};
    mbstate_t state = {};
    ++at;
    size_t len = strcspn(line + at, "\n");
    if (mbrtowc(&text[0], line + at, len, &state) > len) text[0] = L' ';
    cchar_t c;
    setcchar(&c, text, A_NORMAL, pairs[fg][bg], nullptr);
    mvadd_wch(cell / COLS, cell % COLS, &c);
  }
  fclose(in);
  refresh();
  getch();
  endwin();
  return 0;
}
