// The whole text page, character and attribute of each cell, as bytes.
#ifndef HUEM_TESTS_DOS_TESTBED_TEXT_PAGE_H
#define HUEM_TESTS_DOS_TESTBED_TEXT_PAGE_H

#include <stdint.h>

#include "pc/pc.h"

inline void copy_text_page(uint8_t *to) {
  for (uint16_t k = 0; k < 4000; k += 2) {
    uint16_t cell = pc_read_cell(k);
    to[k] = reg_lo(cell);
    to[k + 1] = reg_hi(cell);
  }
}

#endif
