// Words outside the program's own segment: the text page, the BIOS data
// area and the interrupt vectors, reached through FS, which the compiler
// leaves alone.
#ifndef HUEM_DOS_RUNTIME_FAR_MEMORY_H
#define HUEM_DOS_RUNTIME_FAR_MEMORY_H

#include <stdint.h>

inline uint16_t read_far_word(uint16_t segment, uint16_t offset) {
  uint16_t word;
  asm volatile("mov %1, %%fs\n\tmovw %%fs:(%2), %0"
               : "=r"(word)
               : "r"(segment), "r"((uint32_t)offset)
               : "memory");
  return word;
}

inline void write_far_word(uint16_t segment, uint16_t offset, uint16_t word) {
  asm volatile("mov %0, %%fs\n\tmovw %1, %%fs:(%2)"
               :
               : "r"(segment), "r"(word), "r"((uint32_t)offset)
               : "memory");
}

// Both words with interrupts off: no interrupt may find half a vector.
inline void set_interrupt_vector(uint8_t number, uint16_t offset, uint16_t segment) {
  asm volatile("cli\n\tmov %2, %%fs\n\tmovw %0, %%fs:(%3)\n\tmovw %1, %%fs:2(%3)\n\tsti"
               :
               : "r"(offset), "r"(segment), "r"((uint16_t)0), "r"((uint32_t)number * 4)
               : "memory");
}

#endif
