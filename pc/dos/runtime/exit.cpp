// The end of every run. Nothing is buffered and DOS closes the handles.
#include <stdint.h>
#include <stdlib.h>

extern "C" [[noreturn]] void exit(int status) {
  asm volatile("int $0x21" : : "a"((uint16_t)(0x4C00 | (status & 0xFF))));
  __builtin_unreachable();
}
