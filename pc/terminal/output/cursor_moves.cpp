#include "pc/terminal/output/cursor_moves.h"

namespace term {

namespace {

// Up to this many single-byte steps (BS, LF) are tried before a counted
// move, which is never shorter than three bytes.
const int step_limit = 3;

enum class kind { none, cup, cr, cuf, cub, bs, cha, lf, cud, cuu, ri, vpa };

struct move {
  kind k = kind::none;
  int n = 0;
  int bytes = 0;
};

void consider(move &best, kind k, int n, int bytes) {
  if (best.k == kind::none || bytes < best.bytes) best = {k, n, bytes};
}

// Within the row: from column `from` (or an unknown one) to `to`.
move horizontal(bool known, int from, int to) {
  move best;
  if (known && from == to) return {kind::none, 0, 0};
  if (to == 0) consider(best, kind::cr, 0, 1);
  consider(best, kind::cha, to, to == 0 ? 3 : 3 + decimal_digits(to + 1));
  if (known && to > from) consider(best, kind::cuf, to - from, counted_sequence_bytes(to - from));
  if (known && to < from) {
    if (from - to <= step_limit) consider(best, kind::bs, from - to, from - to);
    consider(best, kind::cub, from - to, counted_sequence_bytes(from - to));
  }
  return best;
}

// From row `from` to `to`, the column kept.
move vertical(int from, int to) {
  move best;
  if (from == to) return {kind::none, 0, 0};
  if (to > from) {
    if (to - from <= step_limit) consider(best, kind::lf, to - from, to - from);
    consider(best, kind::cud, to - from, counted_sequence_bytes(to - from));
  } else {
    if (from - to == 1) consider(best, kind::ri, 1, 2);
    consider(best, kind::cuu, from - to, counted_sequence_bytes(from - to));
  }
  consider(best, kind::vpa, to, to == 0 ? 3 : 3 + decimal_digits(to + 1));
  return best;
}

int cup_bytes(int col, int row) {
  if (col == 0) return row == 0 ? 3 : 3 + decimal_digits(row + 1);
  return 4 + decimal_digits(row + 1) + decimal_digits(col + 1);
}

void counted(std::string &out, int n, char final, bool omit_one) {
  out += "\x1b[";
  if (!(omit_one && n == 1)) out += std::to_string(n);
  out += final;
}

void emit(const move &m, std::string &out) {
  switch (m.k) {
    case kind::none:
    case kind::cup:
      break;
    case kind::cr:
      out += '\r';
      break;
    case kind::cuf:
      counted(out, m.n, 'C', true);
      break;
    case kind::cub:
      counted(out, m.n, 'D', true);
      break;
    case kind::bs:
      out.append((size_t)m.n, '\b');
      break;
    case kind::cha:
      counted(out, m.n + 1, 'G', true);
      break;
    case kind::lf:
      out.append((size_t)m.n, '\n');
      break;
    case kind::cud:
      counted(out, m.n, 'B', true);
      break;
    case kind::cuu:
      counted(out, m.n, 'A', true);
      break;
    case kind::ri:
      out += "\x1bM";
      break;
    case kind::vpa:
      counted(out, m.n + 1, 'd', true);
      break;
  }
}

}  // namespace

int plan_move(const cursor_place &from, int col, int row, std::string *out) {
  int best = cup_bytes(col, row);
  move v, h;
  bool relative = false;
  if (from.row_known) {
    v = vertical(from.row, row);
    // A vertical move keeps the column, known or not.
    h = horizontal(from.col_known, from.col, col);
    if (v.bytes + h.bytes < best) {
      best = v.bytes + h.bytes;
      relative = true;
    }
  }
  if (!out) return best;
  if (!relative) {
    out->append("\x1b[");
    if (row != 0 || col != 0) out->append(std::to_string(row + 1));
    if (col != 0) out->append(";" + std::to_string(col + 1));
    out->push_back('H');
    return best;
  }
  // CR first, then the rows: LF and the others keep the column.
  if (h.k == kind::cr) {
    emit(h, *out);
    emit(v, *out);
  } else {
    emit(v, *out);
    emit(h, *out);
  }
  return best;
}

}  // namespace term
