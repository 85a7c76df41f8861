// The whole text page, character and attribute of each cell, as bytes.
#ifndef HUEM_TESTS_DOS_TESTBED_TEXT_PAGE_H
#define HUEM_TESTS_DOS_TESTBED_TEXT_PAGE_H

#include <stdint.h>

#include "platform/pc.h"

inline void copy_text_page(uint8_t *to) {
  for (uint16_t k = 0; k < 4000; k += 2) {
    uint16_t cell = pc_read_cell(k);
    to[k] = reg_lo(cell);
    to[k + 1] = reg_hi(cell);
  }
}

// Whether backgrounds 8-15 blink: bit 3 of the attribute controller's mode
// control, read from the VGA itself rather than from the BIOS's note of it.
inline uint8_t attribute_blink() {
  uint16_t ax;
  asm volatile(
      "mov $0x3DA, %%dx\n\t"
      "in %%dx, %%al\n\t"  // the controller's flip-flop to its address
      "mov $0x3C0, %%dx\n\t"
      "mov $0x30, %%al\n\t"  // register 10h, the screen left on
      "out %%al, %%dx\n\t"
      "inc %%dx\n\t"
      "in %%dx, %%al\n\t"
      "mov %%al, %%ah\n\t"
      "mov $0x3DA, %%dx\n\t"
      "in %%dx, %%al"  // and back to its address, as the BIOS leaves it
      : "=&a"(ax)
      :
      : "edx");
  return (uint8_t)((reg_hi(ax) >> 3) & 1);
}

#endif
