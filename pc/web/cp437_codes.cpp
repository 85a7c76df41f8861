// Prints the code point each code page 437 code looks like, one a line in
// hex: the order the page's font is put in (psf_glyphs.py).
#include <stdio.h>

#include "pc/emulated/cp437.h"

int main() {
  for (char32_t c : emu::cp437_unicode) printf("%04X\n", (unsigned)c);
  return 0;
}
