/*
 * Keeps a list of the heap blocks now held, fed by wrappers that pass each call on to the real
 * allocator and record the outcome. The census walks that list and sorts the blocks by address,
 * size and content. The list is a static array, so recording never allocates and cannot re-enter
 * the wrappers.
 */
#include "soak/heap_watch.h"

#include <stdint.h>

#include "platform/mouse.h"

extern "C" {
void *__real_malloc(size_t size);
void *__real_calloc(size_t count, size_t size);
void *__real_realloc(void *p, size_t size);
void __real_free(void *p);
}

namespace {

struct block {
  const void *p;
  size_t size;
};

// Far more than the editor ever holds: a handful of blocks at most.
const int capacity = 256;
block live[capacity];
int count = 0;
int overflow_or_unknown = 0;

void add(const void *p, size_t size) {
  if (!p) return;
  if (count == capacity) {
    ++overflow_or_unknown;
    return;
  }
  live[count++] = {p, size};
}

void drop(const void *p) {
  if (!p) return;
  for (int k = 0; k < count; ++k)
    if (live[k].p == p) {
      // The last entry fills the gap, so the list stays dense but loses its order.
      live[k] = live[--count];
      return;
    }
  ++overflow_or_unknown;
}

const block *find(const void *p) {
  for (int k = 0; k < count; ++k)
    if (live[k].p == p) return &live[k];
  return nullptr;
}

// A region header is only counted with cells of exactly its size.
bool is_region(const block &b, bool *whole_screen) {
  // Tested before the cast, as reading the fields of a smaller block would run past its end.
  if (b.size != sizeof(saved_region)) return false;
  const saved_region *r = static_cast<const saved_region *>(b.p);
  if (r->left > r->right || r->right >= screen_columns || r->top > r->bottom ||
      r->bottom >= screen_rows)
    return false;
  const block *cells = find(r->cells);
  // Two bytes a cell: columns 2 to 4 on rows 1 to 2 take 3 * 2 * 2 = 12.
  size_t size = (size_t)(r->right - r->left + 1) * (r->bottom - r->top + 1) * 2;
  if (!cells || cells->size != size) return false;
  *whole_screen =
      r->left == 0 && r->top == 0 && r->right == screen_columns - 1 && r->bottom == screen_rows - 1;
  return true;
}

}  // namespace

extern "C" {

void *__wrap_malloc(size_t size) {
  void *p = __real_malloc(size);
  add(p, size);
  return p;
}

void *__wrap_calloc(size_t n, size_t size) {
  void *p = __real_calloc(n, size);
  add(p, n * size);
  return p;
}

void *__wrap_realloc(void *old, size_t size) {
  void *p = __real_realloc(old, size);
  // A failed realloc leaves the old block alive, so it stays listed; null for size 0 counts as
  // freed.
  if (p || size == 0) drop(old);
  add(p, size);
  return p;
}

void __wrap_free(void *p) {
  drop(p);
  __real_free(p);
}

}  // extern "C"

heap_census take_census(const void *mouse_record) {
  heap_census c = {0, 0, 0, false, overflow_or_unknown};
  int cells_blocks = 0;
  for (int k = 0; k < count; ++k) {
    bool whole = false;
    if (live[k].p == mouse_record && live[k].size == sizeof(mouse_state)) {
      ++c.mouse_records;
    } else if (is_region(live[k], &whole)) {
      ++c.regions;
      c.screen_saved = c.screen_saved || whole;
    }
  }
  cells_blocks = c.regions;
  // A region is two blocks, header and cells: 5 blocks with one mouse record and two regions leave
  // 5 - 1 - 2 - 2 = 0.
  c.strays = count - c.mouse_records - c.regions - cells_blocks;
  return c;
}

int live_blocks() {
  return count;
}
