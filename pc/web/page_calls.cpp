// The page's answers, as emscripten imports them: each only hands over to
// the page's script (Module.huemPage), which owns the canvas and the DOM.
#include "pc/web/page_calls.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, huem_page_draw, (const uint8_t *page, const uint8_t *dac,
                             const uint8_t *palette_registers, int blink, int cursor_col,
                             int cursor_row, int cursor_start, int cursor_end,
                             uint32_t rows), {
  Module.huemPage.draw(page, dac, palette_registers, blink, cursor_col, cursor_row,
                       cursor_start, cursor_end, rows);
});

// An asynchronous import (ASYNCIFY_IMPORTS): the program's stack is set
// aside while the browser runs, and comes back where it was.
EM_JS(void, huem_page_wait, (int ms), {
  return Asyncify.handleSleep(function(wake_up) { Module.huemPage.wait(ms, wake_up); });
});

EM_JS(void, huem_page_download, (const char *name, const uint8_t *bytes, uint32_t size), {
  Module.huemPage.download(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
});

EM_JS(void, huem_page_ended, (int status), {
  Module.huemPage.ended(status);
});
// clang-format on
