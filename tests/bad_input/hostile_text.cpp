/*
 * Lists and reads the hostile seed files from the corpus folder, and scans output for bytes a
 * terminal might act on. A folder or file that cannot be opened gives an empty result, so callers
 * must check that they got something.
 */
#include "tests/bad_input/hostile_text.h"

#include <dirent.h>
#include <stdio.h>

#include <algorithm>

std::vector<std::string> hostile_seeds() {
  std::vector<std::string> names;
  DIR *d = opendir(HUEM_SCHEME_CORPUS);
  if (!d) return names;
  while (dirent *e = readdir(d))
    if (std::string(e->d_name).rfind("hostile-", 0) == 0) names.push_back(e->d_name);
  closedir(d);
  // readdir promises no order; sorting keeps the order of runs the same everywhere.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<uint8_t> hostile_file(const std::string &seed) {
  FILE *f = fopen((std::string(HUEM_SCHEME_CORPUS) + "/" + seed).c_str(), "rb");
  std::vector<uint8_t> bytes;
  if (!f) return bytes;
  for (int c; (c = fgetc(f)) != EOF;) bytes.push_back((uint8_t)c);
  fclose(f);
  if (!bytes.empty()) bytes.erase(bytes.begin());
  return bytes;
}

// Decodes one character at a time and stops at the first offence, whose offset is that of the
// character's lead byte.
std::string first_raw_byte(const std::string &bytes, bool c0) {
  const uint8_t *b = reinterpret_cast<const uint8_t *>(bytes.data());
  size_t n = bytes.size();
  for (size_t k = 0; k < n;) {
    uint32_t c = b[k];
    size_t len = c < 0x80                 ? 1
                 : c >= 0xC2 && c <= 0xDF ? 2
                 : c >= 0xE0 && c <= 0xEF ? 3
                 : c >= 0xF0 && c <= 0xF4 ? 4
                                          : 0;
    if (len == 0 || k + len > n) return std::to_string(k) + ": not UTF-8";
    // Keeps the lead byte's payload bits: the mask is 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
    if (len > 1) c &= 0x7F >> len;
    for (size_t j = 1; j < len; ++j) {
      if ((b[k + j] & 0xC0) != 0x80) return std::to_string(k) + ": not UTF-8";
      c = (c << 6) | (b[k + j] & 0x3F);
    }
    // Two-byte overlong forms need no test here, as leads C0 and C1 already got length 0.
    bool overlong = (len == 3 && c < 0x800) || (len == 4 && c < 0x10000);
    if (overlong || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
      return std::to_string(k) + ": not UTF-8";
    // Tested on the decoded value: C2 9B becomes 0x9B and is reported as control 155, while a lone
    // 9B has already failed as not UTF-8.
    if (c >= 0x80 && c <= 0x9F) return std::to_string(k) + ": C1 control " + std::to_string(c);
    if (c0 && ((c < 0x20 && c != '\n') || c == 0x7F))
      return std::to_string(k) + ": control " + std::to_string(c);
    k += len;
  }
  return std::string();
}
