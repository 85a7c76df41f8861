/*
 * Keeps the working colour table, the palette registers and the sixteen HSI records in step with
 * the video hardware. An attribute reaches its colour through pal_regs, so the registers must be
 * read before a lookup by attribute means anything. A change is noted in the history while the old
 * value is still live, then stored, then written to the DAC.
 */
#include "palette/palette_store.h"

#include <string.h>

#include "palette/colour_history.h"
#include "platform/video_bios.h"

dac_table work_dac;
uint8_t orig_levels[16][3];
uint8_t pal_regs[17];
hsi_entry hsi_table[16];

// The EGA arrangement: bits 2, 1, 0 of the entry number are the strong
// (42) red, green and blue, bits 5, 4, 3 the weak (21) ones.
// clang-format off
const uint8_t default_dac[default_entries * 3] = {
     0,  0,  0,   0,  0, 42,   0, 42,  0,   0, 42, 42,  // 0-3
    42,  0,  0,  42,  0, 42,  42, 42,  0,  42, 42, 42,  // 4-7
     0,  0, 21,   0,  0, 63,   0, 42, 21,   0, 42, 63,  // 8-11
    42,  0, 21,  42,  0, 63,  42, 42, 21,  42, 42, 63,  // 12-15
     0, 21,  0,   0, 21, 42,   0, 63,  0,   0, 63, 42,  // 16-19
    42, 21,  0,  42, 21, 42,  42, 63,  0,  42, 63, 42,  // 20-23
     0, 21, 21,   0, 21, 63,   0, 63, 21,   0, 63, 63,  // 24-27
    42, 21, 21,  42, 21, 63,  42, 63, 21,  42, 63, 63,  // 28-31
    21,  0,  0,  21,  0, 42,  21, 42,  0,  21, 42, 42,  // 32-35
    63,  0,  0,  63,  0, 42,  63, 42,  0,  63, 42, 42,  // 36-39
    21,  0, 21,  21,  0, 63,  21, 42, 21,  21, 42, 63,  // 40-43
    63,  0, 21,  63,  0, 63,  63, 42, 21,  63, 42, 63,  // 44-47
    21, 21,  0,  21, 21, 42,  21, 63,  0,  21, 63, 42,  // 48-51
    63, 21,  0,  63, 21, 42,  63, 63,  0,  63, 63, 42,  // 52-55
    21, 21, 21,  21, 21, 63,  21, 63, 21,  21, 63, 63,  // 56-59
    63, 21, 21,  63, 21, 63,  63, 63, 21,  63, 63, 63,  // 60-63
};
// clang-format on

void read_pal_regs() {
  bios_read_pal_regs(pal_regs);
}

void read_start_dac() {
  bios_read_dac_block(0, dac_entries, work_dac);
  for (uint16_t a = 0; a < 16; ++a) memcpy(orig_levels[a], dac_entry(a, work_dac), 3);
}

uint16_t dac_index(uint16_t attr) {
  return pal_regs[attr];
}

// If register 6 holds 20, attribute 6 has its levels at bytes 60 to 62 of the table.
uint8_t *dac_entry(uint16_t attr, uint8_t *table) {
  return table + 3 * dac_index(attr);
}

void write_attr_dac(uint16_t attr) {
  const uint8_t *e = dac_entry(attr, work_dac);
  bios_write_dac_register(dac_index(attr), e[0], e[1], e[2]);
}

void write_all_dac(const uint8_t *table) {
  bios_write_dac_block(0, dac_entries, table);
}

// At least one of levels and hsi must be given, since each missing one is computed from the other.
void set_attr_colour(uint16_t attr, const uint8_t *levels, const hsi_entry *hsi) {
  uint8_t e[3];
  hsi_entry record;
  if (levels)
    memcpy(e, levels, 3);
  else
    hsi_to_levels(*hsi, e);
  // A given record is kept, not recomputed: hue 200 at intensity 0 gives black levels, which would
  // convert back to hue 0.
  if (hsi)
    record = *hsi;
  else
    levels_to_hsi(e, &record);
  // Both notes compare with the live values, so they must come before the stores below.
  history_note_entry(dac_index(attr), e);
  history_note_record(attr, record);
  memcpy(dac_entry(attr, work_dac), e, 3);
  hsi_table[attr] = record;
  write_attr_dac(attr);
}

void set_attr_level(uint16_t attr, uint16_t component, uint8_t level) {
  uint8_t levels[3];
  // Changed in a copy: edited in place, the entry would already equal the new value and the
  // history would note nothing.
  memcpy(levels, dac_entry(attr, work_dac), 3);
  levels[component] = level;
  set_attr_colour(attr, levels, 0);
}

void set_all_levels(const uint8_t *table, uint16_t size) {
  const uint8_t black[3] = {0, 0, 0};
  // With a size of 192, entries 64 to 255 are noted as turning black.
  for (uint16_t n = 0; n < dac_entries; ++n)
    history_note_entry(n, 3 * n < size ? table + 3 * n : black);
  // size must not exceed dac_bytes, or the count of the memset below wraps.
  memcpy(work_dac, table, size);
  memset(work_dac + size, 0, dac_bytes - size);
  write_all_dac(work_dac);
  refresh_all_hsi();
}

void refresh_all_hsi() {
  for (uint16_t a = 0; a < 16; ++a) {
    hsi_entry record;
    levels_to_hsi(dac_entry(a, work_dac), &record);
    history_note_record(a, record);
    hsi_table[a] = record;
  }
}

void palette_store_reset() {
  memset(work_dac, 0, dac_bytes);
  memset(orig_levels, 0, sizeof orig_levels);
  memset(pal_regs, 0, sizeof pal_regs);
  memset(hsi_table, 0, sizeof hsi_table);
  // The held steps would otherwise bring back colours from before the reset.
  history_clear();
}
