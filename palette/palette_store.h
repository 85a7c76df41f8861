// The palette being edited, the palette found at start-up, and the mapping
// from text attribute to DAC entry; every change reaches the DAC from here.
#ifndef HUEM_PALETTE_PALETTE_STORE_H
#define HUEM_PALETTE_PALETTE_STORE_H

#include <stdint.h>

const int dac_entries = 256;
const int dac_bytes = dac_entries * 3;
const int default_entries = 64;
const int max_level = 63;

// Entry n is red, green, blue at bytes 3n, 3n+1, 3n+2; levels 0-63.
typedef uint8_t dac_table[dac_bytes];

extern dac_table work_dac;
extern dac_table orig_dac;
// 16 attribute palette registers, then the overscan register.
extern uint8_t pal_regs[17];
// The EGA 64-colour arrangement: always readable, used by the panic reset.
extern const uint8_t default_dac[default_entries * 3];

void read_pal_regs();
void read_orig_dac();
void copy_orig_to_work();

uint16_t dac_index(uint16_t attr);
uint8_t *dac_entry(uint16_t attr, uint8_t *table);

void write_attr_dac(uint16_t attr);
void write_all_dac(const uint8_t *table);

// Power-on state: all tables zero.
void palette_store_reset();

#endif
