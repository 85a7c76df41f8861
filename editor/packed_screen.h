// A fixed screen of text held run-length packed. Most of a screen is runs
// of one character (frame lines, blanks), and the DOS program's whole image
// must fit beside its heap and stack in 37 KiB: packed when compiling, the
// source keeps every row as it shows and the image only the packed bytes.
#ifndef HUEM_EDITOR_PACKED_SCREEN_H
#define HUEM_EDITOR_PACKED_SCREEN_H

#include <stdint.h>

// Longest row, in cells: a row unpacks into this many bytes and a 0.
const int packed_row_cells = 80;

struct packed_screen_view {
  const uint16_t *start;  // rows + 1 offsets into bytes
  const uint8_t *bytes;
};

// Row `row` of the screen, as written in the source.
void unpack_row(const packed_screen_view &screen, int row, char out[packed_row_cells + 1]);

// Pieces of text that recur across the screens, each packed as one byte.
// clang-format off
inline constexpr const char *packed_pieces[] = {
    "              \360   \360   \372   \372   ",  // a table row's buttons
    "   ", " to ", "or ", " thumbwheel", "\263   ", " nnn \263", " the ", "lick", "RIGHT",
    "  \263", " Alt-", " on", " colour", "    ", "select sample/HSI ", "RGB ",
};
// clang-format on
const int packed_piece_count = sizeof packed_pieces / sizeof *packed_pieces;

// The packing: a run of shortest_run or more of one character is 0, its
// length, the character; a piece of packed_pieces is its number from 1;
// any other byte stands for itself (no row holds a 0, which ends it, or a
// byte that numbers a piece).
namespace packing {

const int shortest_run = 4;
static_assert(packed_piece_count < ' ', "pieces are numbered below the printable characters");

constexpr int run_length(const char *row, int k) {
  int n = 1;
  while (row[k + n] != 0 && row[k + n] == row[k] && n < 255) ++n;
  return n;
}

// The longest piece that row holds at k, as its number, or 0.
constexpr int piece_at(const char *row, int k, int *length) {
  int found = 0;
  *length = 0;
  for (int p = 0; p < packed_piece_count; ++p) {
    int n = 0;
    while (packed_pieces[p][n] != 0 && row[k + n] == packed_pieces[p][n]) ++n;
    if (packed_pieces[p][n] == 0 && n > *length) {
      found = p + 1;
      *length = n;
    }
  }
  return found;
}

// What the row holds at k packs into *out (at most 3 bytes) and covers
// the returned number of cells.
constexpr int pack_step(const char *row, int k, uint8_t *out, int *out_bytes) {
  int length = 0;
  int piece = piece_at(row, k, &length);
  int n = run_length(row, k);
  if (piece != 0 && length >= n) {
    out[0] = (uint8_t)piece;
    *out_bytes = 1;
    return length;
  }
  if (n >= shortest_run) {
    out[0] = 0;
    out[1] = (uint8_t)n;
    out[2] = (uint8_t)row[k];
    *out_bytes = 3;
    return n;
  }
  out[0] = (uint8_t)row[k];
  // A row byte that numbers a piece makes the size negative, which stops the build.
  *out_bytes = (uint8_t)row[k] > packed_piece_count ? 1 : -10000;
  return 1;
}

template <int Rows>
constexpr int packed_bytes(const char *const (&rows)[Rows]) {
  int total = 0;
  for (int r = 0; r < Rows; ++r)
    for (int k = 0; rows[r][k] != 0;) {
      uint8_t out[3] = {};
      int bytes = 0;
      k += pack_step(rows[r], k, out, &bytes);
      total += bytes;
    }
  return total;
}

}  // namespace packing

template <int Rows, int Bytes>
struct packed_screen {
  uint16_t start[Rows + 1];
  uint8_t bytes[Bytes];
  constexpr packed_screen_view view() const { return {start, bytes}; }
};

template <int Bytes, int Rows>
constexpr packed_screen<Rows, Bytes> pack_screen(const char *const (&rows)[Rows]) {
  packed_screen<Rows, Bytes> p{};
  int at = 0;
  for (int r = 0; r < Rows; ++r) {
    p.start[r] = (uint16_t)at;
    for (int k = 0; rows[r][k] != 0;) {
      uint8_t out[3] = {};
      int bytes = 0;
      k += packing::pack_step(rows[r], k, out, &bytes);
      for (int j = 0; j < bytes; ++j) p.bytes[at++] = out[j];
    }
  }
  p.start[Rows] = (uint16_t)at;
  return p;
}

#endif
