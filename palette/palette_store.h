// The palette being edited, the palette found at start-up, the mapping from
// text attribute to DAC entry, and each attribute's HSI record. Every change
// of a colour passes through the set_ functions here, which keep the table,
// the DAC and the records together, and note in the colour history what
// each change replaces.
#ifndef HUEM_PALETTE_PALETTE_STORE_H
#define HUEM_PALETTE_PALETTE_STORE_H

#include <stdint.h>

#include "palette/colour_model.h"

const int dac_entries = 256;
const int dac_bytes = dac_entries * 3;
const int default_entries = 64;
const int max_level = 63;

// Entry n is red, green, blue at bytes 3n, 3n+1, 3n+2; levels 0-63.
typedef uint8_t dac_table[dac_bytes];

extern dac_table work_dac;
// Each attribute's levels as found at start-up, for its Rst button. Only
// the entries the sixteen attributes show are ever put back, so only
// those are kept: a second whole table would cost the DOS program 720
// bytes it does not have.
extern uint8_t orig_levels[16][3];
// 16 attribute palette registers, then the overscan register.
extern uint8_t pal_regs[17];
// The EGA 64-colour arrangement: always readable, used by the panic reset.
extern const uint8_t default_dac[default_entries * 3];
// What the HSI wheels show for each attribute. Not always the HSI value of
// its levels: set from the wheels, a record keeps what was set, and an
// attribute sharing an entry with one changed keeps its old record.
extern hsi_entry hsi_table[16];

void read_pal_regs();
// The DAC as found into work_dac, and each attribute's levels into
// orig_levels: the palette registers must have been read.
void read_start_dac();

uint16_t dac_index(uint16_t attr);
uint8_t *dac_entry(uint16_t attr, uint8_t *table);

void write_attr_dac(uint16_t attr);
void write_all_dac(const uint8_t *table);

// The one way an attribute's colour changes: its entry in work_dac becomes
// `levels` (red, green, blue), its HSI record becomes `hsi`, and its DAC
// register is written, even when nothing changed. Either may be 0 for the
// one the other gives: the table and the RGB wheels set levels, the HSI
// wheels a record.
void set_attr_colour(uint16_t attr, const uint8_t *levels, const hsi_entry *hsi);
// One component of the levels, through set_attr_colour.
void set_attr_level(uint16_t attr, uint16_t component, uint8_t level);

// The one way the whole table changes (a load, the panic reset): work_dac
// becomes the first `size` bytes of `table` and zeros after them, all of it
// is written to the DAC in one block, and every record is computed again.
void set_all_levels(const uint8_t *table, uint16_t size);

// Every record computed from work_dac, as start-up needs it.
void refresh_all_hsi();

// Power-on state: all tables and records zero.
void palette_store_reset();

#endif
