// malloc and free over the fixed heap that the linker script lays between
// the zeroed data and the stack. HUEM asks for a handful of blocks (the
// mouse record, the saved screen and dialog box, a few file names), so a
// first-fit walk over headers is plenty: each block is preceded by its
// size, the low bit set while it is in use, and free neighbours are joined
// as the walk meets them.
#include <stdint.h>
#include <stdlib.h>

extern "C" char __heap_start[], __heap_end[];

namespace {

typedef uint32_t header;
const size_t in_use = 1;
const size_t grain = sizeof(header);

bool initialised;

header *first() {
  return (header *)__heap_start;
}

header *next(header *h) {
  return (header *)((char *)h + (*h & ~in_use));
}

bool at_end(header *h) {
  return (char *)h >= __heap_end;
}

void join_free_followers(header *h) {
  for (header *n = next(h); !at_end(n) && !(*n & in_use); n = next(h)) *h += *n;
}

}  // namespace

extern "C" {

void *malloc(size_t size) {
  if (!initialised) {
    *first() = (header)(__heap_end - __heap_start);
    initialised = true;
  }
  if (size == 0 || size > (size_t)(__heap_end - __heap_start)) return 0;
  size_t need = (size + sizeof(header) + grain - 1) & ~(grain - 1);
  for (header *h = first(); !at_end(h); h = next(h)) {
    if (*h & in_use) continue;
    join_free_followers(h);
    if (*h < need) continue;
    // Split off the rest unless it could hold nothing but its header.
    if (*h - need > sizeof(header)) {
      header *rest = (header *)((char *)h + need);
      *rest = *h - need;
      *h = need;
    }
    *h |= in_use;
    return h + 1;
  }
  return 0;
}

void free(void *block) {
  if (block) ((header *)block)[-1] &= ~in_use;
}

}  // extern "C"
