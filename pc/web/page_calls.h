// What the machine asks of the page it runs in: the page's script
// answers these (pc/web/page/huem-page.js), through emscripten's imports.
#ifndef HUEM_PC_WEB_PAGE_CALLS_H
#define HUEM_PC_WEB_PAGE_CALLS_H

#include <stdint.h>

extern "C" {

// Draws the text page (80x25 cells of character and attribute) with the
// DAC (256 x 6-bit r, g, b) through the 16 palette registers; `blink` as
// the attribute controller has it; the hardware cursor at (col, row) with
// its scan lines, or none where start has bit 5. Bit r of `rows` is set
// for each row that may have changed since the last call.
void huem_page_draw(const uint8_t *page, const uint8_t *dac, const uint8_t *palette_registers,
                    int blink, int cursor_col, int cursor_row, int cursor_start, int cursor_end,
                    uint32_t rows);

// Gives the browser its turn: back when the user does something, or after
// `ms` milliseconds, whichever is first (0: only what is already due).
void huem_page_wait(int ms);

// Offers the bytes to the user as a download under `name`.
void huem_page_download(const char *name, const uint8_t *bytes, uint32_t size);

// The editor has ended with `status`: the page says how to start again.
void huem_page_ended(int status);
}

#endif
