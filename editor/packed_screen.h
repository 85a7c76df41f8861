// A fixed screen of text held run-length packed. Most of a screen is runs
// of one character (frame lines, blanks), and the DOS program's whole image
// must fit beside its heap and stack in 36 KiB: packed when compiling, the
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

// The packing: a run of shortest_run or more of one character is 0, its
// length, the character; any other byte stands for itself (no row holds
// a 0, which ends it).
namespace packing {

const int shortest_run = 4;

constexpr int run_length(const char *row, int k) {
  int n = 1;
  while (row[k + n] != 0 && row[k + n] == row[k] && n < 255) ++n;
  return n;
}

template <int Rows>
constexpr int packed_bytes(const char *const (&rows)[Rows]) {
  int total = 0;
  for (int r = 0; r < Rows; ++r)
    for (int k = 0; rows[r][k] != 0;) {
      int n = run_length(rows[r], k);
      total += n >= shortest_run ? 3 : n;
      k += n;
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
      int n = packing::run_length(rows[r], k);
      if (n >= packing::shortest_run) {
        p.bytes[at++] = 0;
        p.bytes[at++] = (uint8_t)n;
        p.bytes[at++] = (uint8_t)rows[r][k];
      } else {
        for (int j = 0; j < n; ++j) p.bytes[at++] = (uint8_t)rows[r][k + j];
      }
      k += n;
    }
  }
  p.start[Rows] = (uint16_t)at;
  return p;
}

#endif
