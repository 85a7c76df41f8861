// The editor's fixed screens, in code page 437; each row is exactly 80
// cells. The comment above each row shows it with Unicode look-alikes.
#include "editor/screen_texts.h"

#include "editor/screen_layout.h"
#include "huem_version.h"
#include "machine_help_rows.h"

// The screens centre the version in their frame.
static_assert(sizeof HUEM_VERSION_TEXT == 5, "a version of four characters, as 1.00");

namespace {

// clang-format off
constexpr const char *main_rows[main_text_rows] = {
    // ┌──────────────────────────────────┬───────────────────────────────────────────┐
    "\332\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\302\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\277",
    // │ Attr  R   G   B Int Rst FG  BG   │         Sample: marked FG and BG          │
    "\263 Attr  R   G   B Int Rst FG  BG   \263         Sample: marked FG and BG          \263",
    // │   0              ≡   ≡   ·   ·   │     Now is the time for all good men      │
    "\263   0              \360   \360   \372   \372   \263     Now is the time for all good men      \263",
    // │   1              ≡   ≡   ·   ·   │     to come to the aid of their party     │
    "\263   1              \360   \360   \372   \372   \263     to come to the aid of their party     \263",
    // │   2              ≡   ≡   ·   ·   ├───────────────────────────────────────────┤
    "\263   2              \360   \360   \372   \372   \303\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\264",
    // │   3              ≡   ≡   ·   ·   │                   ≡ Help                  │
    "\263   3              \360   \360   \372   \372   \263                   \360 Help                  \263",
    // │   4              ≡   ≡   ·   ·   │       ≡ Load      ≡ Save      ≡ Quit      │
    "\263   4              \360   \360   \372   \372   \263       \360 Load      \360 Save      \360 Quit      \263",
    // │   5              ≡   ≡   ·   ·   ├───────────────────────────────────────────┤
    "\263   5              \360   \360   \372   \372   \303\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\264",
    // │   6              ≡   ≡   ·   ·   │ Message:                                  │
    "\263   6              \360   \360   \372   \372   \263 Message:                                  \263",
    // │   7              ≡   ≡   ·   ·   ├───────────────────────────────────────────┤
    "\263   7              \360   \360   \372   \372   \303\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\264",
    // │   8              ≡   ≡   ·   ·   │                                           │
    "\263   8              \360   \360   \372   \372   \263                                           \263",
    // │   9              ≡   ≡   ·   ·   │                 HUEM 1.00                 │
    "\263   9              \360   \360   \372   \372   \263                 HUEM " HUEM_VERSION_TEXT "                 \263",
    // │  10              ≡   ≡   ·   ·   │  Palette editor for VGA colour text mode  │
    "\263  10              \360   \360   \372   \372   \263  Palette editor for VGA colour text mode  \263",
    // │  11              ≡   ≡   ·   ·   │ Edit all sixteen colours, live on screen  │
    "\263  11              \360   \360   \372   \372   \263 Edit all sixteen colours, live on screen  \263",
    // │  12              ≡   ≡   ·   ·   │    Free software under the MIT licence    │
    "\263  12              \360   \360   \372   \372   \263    Free software under the MIT licence    \263",
    // │  13              ≡   ≡   ·   ·   │  Copy it, change it and share it freely   │
    "\263  13              \360   \360   \372   \372   \263  Copy it, change it and share it freely   \263",
    // │  14              ≡   ≡   ·   ·   │                                           │
    "\263  14              \360   \360   \372   \372   \263                                           \263",
    // │  15              ≡   ≡   ·   ·   │    Alt-H or click on HELP for help info   │
    "\263  15              \360   \360   \372   \372   \263    Alt-H or click on HELP for help info   \263",
    // │ All  ≡   ≡   ≡   ≡   ≡   ⌂=nn    │                                           │
    "\263 All  \360   \360   \360   \360   \360   \177=nn    \263                                           \263",
    // ├───┬──────────────────────────────┴───────────────────────────────────────────┤
    "\303\304\304\304\302\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\301\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\264",
};

constexpr const char *hsi_rows[mode_panel_rows] = {
    // │HSI│         R                   G                   B                        │
    "\263HSI\263         R                   G                   B                        \263",
    // ├───┘     Hue ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒ nnn │
    "\303\304\304\304\331     Hue \261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261 nnn \263",
    // │         Sat ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒ nnn │
    "\263         Sat \261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261 nnn \263",
    // │         Int ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒ nnn │
    "\263         Int \261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261 nnn \263",
    // └──────────────────────────────────────────────────────────────────────────────┘
    "\300\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\331",
};

constexpr const char *rgb_rows[mode_panel_rows] = {
    // │RGB│     0              25              50              75              100   │
    "\263RGB\263     0              25              50              75              100   \263",
    // ├───┘ Red ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒ nnn │
    "\303\304\304\304\331 Red \261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261 nnn \263",
    // │     Grn ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒ nnn │
    "\263     Grn \261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261 nnn \263",
    // │    Blue ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒ nnn │
    "\263    Blue \261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261\261 nnn \263",
    // └──────────────────────────────────────────────────────────────────────────────┘
    "\300\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\331",
};

constexpr const char *help_rows[25] = {
    // ┌──────────────────────────────────┬───────────────────────────────────────────┐
    "\332\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\302\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\277",
    // │ Click:                           │       This area is a sample of text       │
    "\263 Click:                           \263       This area is a sample of text       \263",
    // │   LEFT on attr # for screen FG   │     using the selected foreground and     │
    "\263   LEFT on attr # for screen FG   \263     using the selected foreground and     \263",
    // │   RIGHT on attr # for screen BG  │       background from the RGB window      │
    "\263   RIGHT on attr # for screen BG  \263       background from the RGB window      \263",
    // │   LEFT in RGB col to incr value  ├───────────────────────────────────────────┤
    "\263   LEFT in RGB col to incr value  \303\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\264",
    // │   RIGHT in RGB col to decr value │ Alt-L or LOAD: load a file; Alt-S or SAVE │
    "\263   RIGHT in RGB col to decr value \263 Alt-L or LOAD: load a file; Alt-S or SAVE \263",
    // │   LEFT on INT to incr intensity  │ save; Alt-Q, QUIT: end; Alt-H, F1: help   │
    "\263   LEFT on INT to incr intensity  \263 save; Alt-Q, QUIT: end; Alt-H, F1: help   \263",
    // │   RIGHT on INT to decr intensity ├───────────────────────────────────────────┤
    "\263   RIGHT on INT to decr intensity \303\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\264",
    // │   On RST to reset RGB values     │ Message: [system messages appear here]    │
    "\263   On RST to reset RGB values     \263 Message: [system messages appear here]    \263",
    // │   On FG to select sample/HSI FG  ├───────────────────────────────────────────┤
    "\263   On FG to select sample/HSI FG  \303\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\264",
    // │   On BG to select sample/HSI BG  │ KEYS: Tab, Shift-Tab: next/previous area  │
    "\263   On BG to select sample/HSI BG  \263 KEYS: Tab, Shift-Tab: next/previous area  \263",
    // │ ALL row acts on all 16 attribs.  │ (table, buttons, HSI/RGB box, wheels);    │
    "\263 ALL row acts on all 16 attribs.  \263 (table, buttons, HSI/RGB box, wheels);    \263",
    // │ Values: % of the file's 0-63     │ arrows, Home/End, PgUp/PgDn move in it.   │
    "\263 Values: % of the file's 0-63     \263 arrows, Home/End, PgUp/PgDn move in it.   \263",
    // │ levels; a click moves step       │ Enter, Space or + click LEFT, - RIGHT.    │
    "\263 levels; a click moves step       \263 Enter, Space or + click LEFT, - RIGHT.    \263",
    // │ levels. Step ⌂=n: LEFT raises,   │ Wheel: Left/Right or -/+ one, PgUp/PgDn   │
    "\263 levels. Step \177=n: LEFT raises,   \263 Wheel: Left/Right or -/+ one, PgUp/PgDn   \263",
    // │ RIGHT lowers; ⌂=1 is one level.  │ ten, Home/End to the ends. Alt-C contrast │
    "\263 RIGHT lowers; \177=1 is one level.  \263 ten, Home/End to the ends. Alt-C contrast \263",
    // The DOS machine has no terminal whose colours are numbered otherwise, nor
    // colours of its own beside the VGA's: each build takes its machine's rows
    // (editor/help_rows/), and the DOS image keeps only its own.
    machine_help_rows[0],
    machine_help_rows[1],
    machine_help_rows[2],
    // ├───┬──────────────────────────────┴───────────────────────────────────────────┤
    "\303\304\304\304\302\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\301\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\264",
    // │   │<--Click here to switch HSI->RGB or RGB->HSI       Any key or click: back │
    "\263   \263<--Click here to switch HSI->RGB or RGB->HSI       Any key or click: back \263",
    // ├───┘              Drag thumbwheel for continuous adjustment                   │
    "\303\304\304\304\331              Drag thumbwheel for continuous adjustment                   \263",
    // │         Click LEFT to left or right of thumbwheel to position thumbwheel     │
    "\263         Click LEFT to left or right of thumbwheel to position thumbwheel     \263",
    // │       Click RIGHT to left or right of thumbwheel to incr/decr one increment  │
    "\263       Click RIGHT to left or right of thumbwheel to incr/decr one increment  \263",
    // └──────────────────────────────────────────────────────────────────────────────┘
    "\300\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\304\331",
};
// clang-format on

constexpr int main_bytes = packing::packed_bytes(main_rows);
constexpr int hsi_bytes = packing::packed_bytes(hsi_rows);
constexpr int rgb_bytes = packing::packed_bytes(rgb_rows);
constexpr int help_bytes = packing::packed_bytes(help_rows);
constexpr packed_screen<main_text_rows, main_bytes> main_packed =
    pack_screen<main_bytes>(main_rows);
constexpr packed_screen<mode_panel_rows, hsi_bytes> hsi_packed = pack_screen<hsi_bytes>(hsi_rows);
constexpr packed_screen<mode_panel_rows, rgb_bytes> rgb_packed = pack_screen<rgb_bytes>(rgb_rows);
constexpr packed_screen<25, help_bytes> help_packed = pack_screen<help_bytes>(help_rows);

}  // namespace

constinit const packed_screen_view main_screen = main_packed.view();
constinit const packed_screen_view hsi_panel = hsi_packed.view();
constinit const packed_screen_view rgb_panel = rgb_packed.view();
constinit const packed_screen_view help_screen = help_packed.view();

// clang-format off

const char *const sample_lines[sample_rows] = {
    "         Sample: marked FG and BG          ",
    "     Now is the time for all good men      ",
    "     to come to the aid of their party     ",
};
// clang-format on
