// The video BIOS services HUEM uses, as the documented INT 10h calls.
#ifndef HUEM_PLATFORM_VIDEO_BIOS_H
#define HUEM_PLATFORM_VIDEO_BIOS_H

#include <stdint.h>

// Nonzero when the BIOS reports a VGA as the active display.
int vga_present();
// Nonzero when that display is a colour one, not a monochrome one.
int colour_display();
// Nonzero in 80x25 colour text (mode 2 or 3) on page 0, the screen the
// editor draws on.
int colour_text_80x25();

void get_cursor_pos(uint16_t *col, uint16_t *row);
void get_cursor_shape(uint16_t *start, uint16_t *end);
void set_cursor_pos(uint16_t col, uint16_t row);
void set_cursor_shape(uint16_t start, uint16_t end);
// Scan line 32 sets bit 5 of the start line, which switches the cursor off.
void hide_cursor();

// Whether a background of 8-15 shows as 0-7 with a blinking foreground
// (the attribute's top bit as blink, a VGA's default) rather than as a
// bright colour of its own (intensity).
int background_blinks();
// Backgrounds 8-15 bright until put back as they were found.
void show_bright_backgrounds();
void put_back_background_blink();

// The palette services, for the palette store that owns the tables.
void bios_read_pal_regs(uint8_t *regs17);
void bios_read_dac_block(uint16_t first, uint16_t count, uint8_t *levels);
void bios_write_dac_block(uint16_t first, uint16_t count, const uint8_t *levels);
void bios_write_dac_register(uint16_t reg, uint8_t red, uint8_t green, uint8_t blue);

#endif
