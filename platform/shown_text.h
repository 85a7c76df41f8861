// Text from outside the program (a file's name or contents, an argument, a
// terminal's answer) as it may be shown to a person. A terminal acts on
// control bytes: an escape sequence in a file name could retitle the
// window, recolour it, or write the clipboard. So each message passes
// through here, and what a terminal would act on, or could not read as
// text, is shown as \xhh, a byte at a time; printable text, é included,
// stays as it is. A backslash stays too: a DOS path is full of them.
#ifndef HUEM_PLATFORM_SHOWN_TEXT_H
#define HUEM_PLATFORM_SHOWN_TEXT_H

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

// How the bytes shown are read. A host's terminal takes UTF-8: the C0
// controls, DEL, C1 (0x80-0x9F as bytes, U+0080-U+009F as characters)
// and whatever is not UTF-8 are escaped. A DOS console and the text page
// show code page 437, where 0x80-0xFF are glyphs: there only C0 and DEL,
// which the console driver acts on, are escaped.
enum shown_charset : uint8_t { shown_utf8 = 0, shown_cp437 = 1 };

// The most bytes one piece is shown as: a character of four bytes, or \xhh.
const size_t shown_piece_max = 4;

// The first piece of text[0, size): a character, or a byte that cannot be
// shown as it is. Writes it as shown into `out` and its length into
// *out_size; returns how many bytes of `text` it took (0 for no text).
size_t show_piece(const char *text, size_t size, shown_charset set, char out[shown_piece_max],
                  size_t *out_size);

// The whole of a 0-terminated `text` to `stream`, shown as this machine's
// console reads bytes. A failed write shows in ferror(stream).
void put_shown(const char *text, FILE *stream);

// As much of `text` shown as fits into out[0, room) with its 0, whole
// pieces only; returns the length written.
size_t shown_into(const char *text, shown_charset set, char *out, size_t room);

#endif
