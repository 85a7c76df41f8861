// The seam between HUEM's portable core and the machine it runs on.
//
// Everything above this header is the same code on every machine, and only
// platform/ includes it. It holds what the core cannot do in portable C:
// - the PC itself, as thin as it is: a software-interrupt call with a
//   register set, one cell of the colour text page at B800h, a word of low
//   memory;
// - the file questions the C library cannot answer: where a name leads,
//   what lies there and whether it changed, and writing a file so that a
//   failure loses nothing (platform/machine_files.h);
// - palettes in other programs' formats, which only a host machine knows
//   (platform/machine_files.h);
// - the colours a DAC entry shows where a host knows them finer than the
//   DAC holds them (platform/exact_colour.h);
// - the notices a machine has for its user (platform/machine_notice.h);
// - how its console shows the bytes of a message (platform/shown_text.h).
// Each machine (pc/emulated, pc/terminal through it, pc/dos) answers these
// calls.
#ifndef HUEM_PC_PC_H
#define HUEM_PC_PC_H

#include <stdint.h>

#include "platform/file_codes.h"

// The registers of one software-interrupt call. The byte halves are reached
// through the helpers below rather than a union, so the layout does not
// depend on the host's byte order. `buf` stands in for ES:DX: a host pointer
// does not fit in 16 bits, and on the tiny-model DOS build ES equals DS, so
// DX is simply the pointer's offset there.
struct pc_regs {
  uint16_t ax;
  uint16_t bx;
  uint16_t cx;
  uint16_t dx;
  void *buf;
};

inline uint8_t reg_lo(uint16_t r) {
  return (uint8_t)(r & 0xFF);
}
inline uint8_t reg_hi(uint16_t r) {
  return (uint8_t)(r >> 8);
}
inline uint16_t reg_make(uint8_t hi, uint8_t lo) {
  return (uint16_t)(((unsigned)hi << 8) | lo);
}

// Issues software interrupt `number` with the registers in `r`; the
// registers the service returns are written back into `r`.
void pc_int(uint8_t number, pc_regs *r);

// One cell of the text page, addressed by byte offset (row * 160 + col * 2,
// always even). The cell word holds the character in its low byte and the
// attribute in its high byte, as the two bytes lie in video memory.
uint16_t pc_read_cell(uint16_t offset);
void pc_write_cell(uint16_t offset, uint16_t cell);

// A 16-bit word of low memory (segment 0), e.g. the interrupt vector table.
uint16_t pc_read_low_word(uint16_t address);

// The colour DAC entry `entry` shows while it holds the 6-bit `levels`
// (red, green, blue), where the machine knows it finer than the DAC's six
// bits: a terminal's own colour, a scheme file's 8-bit levels. Returns 1
// with the 8-bit levels in `rgb`, each one exact where known and the 6-bit
// level widened where not; 0 where the 6-bit levels are all there is to
// know, as on a VGA, whose DAC shows just them.
int pc_exact_colour(uint8_t entry, const uint8_t *levels, uint8_t *rgb);
// The colours a host's terminal has beside the sixteen (its default
// foreground, background and cursor), which a scheme loaded may have set,
// go back to the terminal's own: the whole palette is being put back. A
// VGA has no such colours.
void pc_reset_default_colours();

// The file a name stands for: the end of a chain of symbolic links where the
// machine has them, else the name itself; a save replaces that file, not
// the link. Returns the path in memory from malloc (the caller frees it),
// or 0 when it cannot be found (a link that loops or cannot be read), and
// tells what lies there now: the load asks too, to keep away from pipes.
char *pc_file_target(const char *name, file_kind *kind);

// Writes the head and then the body as the whole of the file at `target`,
// of the kind pc_file_target told. A file is replaced only by a complete
// new one, or, where it cannot be replaced whole, overwritten with its
// old bytes put back on failure; a device is written as it is, a pipe
// refused. Returns a save_result. The file saved is the one the
// machine remembers (pc_note_loaded_file).
int pc_save_file(const char *target, file_kind kind, const file_bytes *bytes);
// The machine remembers the file last loaded or saved as it stood then
// (where it can tell files' states apart: its size, time and identity),
// so that a save over it after another program changed it can ask first.
void pc_note_loaded_file(const char *name);
// A file_change.
int pc_file_changed(const char *target);

// Palettes in other programs' formats (a terminal's configuration, a
// colour scheme), which only a host machine reads and writes; the DOS
// machine knows none, so to it every such file is not a palette file.
// Each returns a scheme_result.
// Reads the file's sixteen colours into the entries of `dac` (a 768-byte
// dac_table) that the machine's palette registers give the attributes,
// leaving the rest as they are, and keeps what came at 8 bits exactly.
int pc_import_scheme(const char *name, uint8_t *dac);
// The bytes of the file that a name ending as a format's (kitty.conf,
// theme.itermcolors) asks for, with the colours the attributes show in
// `dac`; malloc'd into *bytes, the caller frees them. scheme_none for
// a name that asks for a HUEM file.
int pc_export_scheme(const char *name, const uint8_t *dac, char **bytes, uint32_t *size);
// Why the last import or export was broken, one line for the error stream;
// the machine also posts the gist as a notice.
const char *pc_scheme_problem();

// What the machine has to tell its user about itself (a screen that cannot
// keep its colours, no mouse found), for the Message line: at most
// pc_notice_length characters of the text page's character set. Each notice
// is handed out once; 0 when there is none new. The text stays valid until
// the next call.
const int pc_notice_length = 31;
const char *pc_machine_notice();

// Whether the error stream's bytes show as code page 437 (a DOS console)
// rather than as UTF-8 (a host's terminal): what a message must escape.
bool pc_shows_code_page_437();

#endif
