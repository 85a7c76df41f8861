// The fixed texts of the editor's screens, in code page 437.
#ifndef HUEM_EDITOR_SCREEN_TEXTS_H
#define HUEM_EDITOR_SCREEN_TEXTS_H

#include "editor/packed_screen.h"
#include "editor/screen_layout.h"

extern const packed_screen_view main_screen;         // screen rows 0-19
extern const packed_screen_view hsi_panel;           // rows 20-24 in HSI mode
extern const packed_screen_view rgb_panel;           // rows 20-24 in RGB mode
extern const packed_screen_view help_screen;         // rows 0-24
extern const char *const sample_lines[sample_rows];  // rows 1-3 from column 36, 43 cells

#endif
