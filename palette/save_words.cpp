#include <stdint.h>
#include <string.h>

#include "palette/palette_file.h"

namespace {

// One after the other, by code, in one string each: the DOS program has
// no room for tables of pointers to them. The words of a result whose
// cause the machine did not tell stand alone; apart from them, since no
// cause at all is told on DOS, where the program then goes without them.
const char plain[] =
    "File saved OK\0"
    "Can't open file\0"
    "Error writing file";
// Short enough for the Message line after "Not saved: ".
const char causes[] =
    "disk full\0"
    "over disk quota\0"
    "permission denied\0"
    "file is read-only\0"
    "disk is read-only\0"
    "no such folder\0"
    "not a folder\0"
    "name is a folder\0"
    "name is a pipe\0"
    "name too long\0"
    "file too large\0"
    "disk error\0"
    "file is busy\0"
    "too many files open\0"
    "out of memory\0"
    "name is a device";

const char *nth(const char *words, uint16_t n) {
  for (; n > 0; --n) words += strlen(words) + 1;
  return words;
}

}  // namespace

const char *save_result_words(uint16_t code) {
  return code <= save_write_error ? nth(plain, code) : nth(causes, code - save_no_space);
}
