// The cheapest way to move a terminal's cursor from where it stands to a
// cell: an absolute address, a column-only move, CR and LF, forward and
// backward steps, whichever is shortest.
#ifndef HUEM_PC_TERMINAL_CURSOR_MOVES_H
#define HUEM_PC_TERMINAL_CURSOR_MOVES_H

#include <string>

namespace term {

// Where the cursor stands, in terminal cells counted from 0. After the
// last column is written the cursor waits to wrap: its row is still
// known, its column is not (terminals differ in where they say it is).
struct cursor_place {
  bool row_known = false;
  bool col_known = false;
  int col = 0, row = 0;
};

// The bytes of the cheapest move from `from` to (col, row); with `out`,
// appends that move too.
int plan_move(const cursor_place &from, int col, int row, std::string *out);

// Decimal digits of n >= 0.
inline int decimal_digits(int n) {
  int d = 1;
  while (n >= 10) {
    n /= 10;
    ++d;
  }
  return d;
}

// CSI n X for some final X: the number is left out where it is 1.
inline int counted_sequence_bytes(int n) {
  return 3 + (n == 1 ? 0 : decimal_digits(n));
}

// The bytes of the cheapest move along a row, from a known column to a
// later one: what plan_move() finds there, without building anything.
inline int forward_move_bytes(int from, int to) {
  int cha = to == 0 ? 3 : 3 + decimal_digits(to + 1);
  int cuf = counted_sequence_bytes(to - from);
  return cuf < cha ? cuf : cha;
}

}  // namespace term

#endif
