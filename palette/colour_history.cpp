#include "palette/colour_history.h"

#include <string.h>

#include "palette/palette_store.h"
#include "platform/video_bios.h"

uint16_t history_room = history_max_room;

namespace {

// A whole table's step: its mark, 256 entries and 16 records.
static_assert(history_max_room > 1 + 256 + 16, "a whole table's change fits in the ring");

typedef uint8_t slot[4];
slot ring[history_max_room];
// Slots: the oldest step's mark; the mark of the oldest step undone, or
// the end when none is; one past the newest change; the open step's mark.
uint16_t first, done, end, open_mark;
uint16_t depth;
uint8_t open_tag;
enum : uint8_t { step_empty, step_filling, step_lost } recording;

const uint8_t mark = 0xFF;
const uint8_t record_bit = 0x80;

uint16_t next(uint16_t k) {
  return ++k == history_room ? 0 : k;
}

bool is_mark(uint16_t k) {
  return ring[k][1] == mark;
}

// Hue 0-359 in nine bits, saturation and intensity 0-100 in seven.
void pack_record(const hsi_entry &r, uint8_t *c) {
  c[1] = (uint8_t)(record_bit | r.saturation);
  c[2] = (uint8_t)(r.intensity | (r.hue >> 8) << 7);
  c[3] = (uint8_t)r.hue;
}

// What c names as it is now, in c's form.
void live_value(const uint8_t *c, uint8_t *now) {
  now[0] = c[0];
  if (c[1] & record_bit)
    pack_record(hsi_table[c[0]], now);
  else
    memcpy(now + 1, work_dac + 3 * c[0], 3);
}

// From slot k to the next mark or the end; returns where it stopped.
uint16_t swap_from(uint16_t k) {
  for (; k != end && !is_mark(k); k = next(k)) {
    uint8_t *c = ring[k];
    slot now;
    live_value(c, now);
    if (c[1] & record_bit) {
      hsi_entry &r = hsi_table[c[0]];
      r.saturation = (uint16_t)(c[1] & 0x7F);
      r.intensity = (uint16_t)(c[2] & 0x7F);
      r.hue = (uint16_t)((c[2] >> 7) << 8 | c[3]);
    } else {
      memcpy(work_dac + 3 * c[0], c + 1, 3);
      bios_write_dac_register(c[0], c[1], c[2], c[3]);
    }
    memcpy(c, now, 4);
  }
  return k;
}

void push(const uint8_t *c) {
  memcpy(ring[end], c, 4);
  end = done = next(end);
  if (end != first) return;
  if (first == open_mark) {
    history_clear();
    recording = step_lost;
    return;
  }
  do first = next(first);
  while (!is_mark(first));
}

void note(const uint8_t *after) {
  slot before;
  live_value(after, before);
  if (memcmp(before, after, 4) == 0 || recording == step_lost) return;
  if (depth == 0) {
    history_clear();
    return;
  }
  if (recording == step_empty) {
    // A new change ends what could be redone.
    open_mark = end = done;
    recording = step_filling;
    const slot step_mark = {open_tag, mark};
    push(step_mark);
  }
  for (uint16_t k = next(open_mark); k != end; k = next(k))
    if (ring[k][0] == before[0] && ((ring[k][1] ^ before[1]) & record_bit) == 0) return;
  push(before);
}

}  // namespace

void history_begin(uint8_t tag) {
  if (depth++ != 0) return;
  open_tag = tag;
  recording = step_empty;
}

void history_end() {
  if (depth != 0 && --depth == 0) recording = step_empty;
}

void history_note_entry(uint16_t index, const uint8_t *levels) {
  const slot after = {(uint8_t)index, levels[0], levels[1], levels[2]};
  note(after);
}

void history_note_record(uint16_t attr, const hsi_entry &record) {
  slot after = {(uint8_t)attr};
  pack_record(record, after);
  note(after);
}

bool history_undo(uint8_t *tag) {
  if (depth != 0 || done == first) return false;
  uint16_t k = done;
  do k = (uint16_t)((k ? k : history_room) - 1);
  while (!is_mark(k));
  *tag = ring[k][0];
  swap_from(next(k));
  done = k;
  return true;
}

bool history_redo(uint8_t *tag) {
  if (depth != 0 || done == end) return false;
  *tag = ring[done][0];
  done = swap_from(next(done));
  return true;
}

void history_clear() {
  first = done = end = open_mark = 0;
}
