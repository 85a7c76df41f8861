// What the hostile-text tests share: the hostile files, kept as seeds of
// the scheme fuzzer, and the check that bytes written are shown text.
#ifndef HUEM_TESTS_BAD_INPUT_HOSTILE_TEXT_H
#define HUEM_TESTS_BAD_INPUT_HOSTILE_TEXT_H

#include <stdint.h>

#include <string>
#include <vector>

// The names of the hostile seeds in fuzz/corpus/scheme, sorted.
std::vector<std::string> hostile_seeds();
// A seed's file: its bytes less the first, which picks the fuzzer's reader.
std::vector<uint8_t> hostile_file(const std::string &seed);

// Where `bytes` is not UTF-8 or holds a C1 control, as "offset: why";
// with `c0` also any C0 control but the line end, and DEL. Empty when the
// bytes are clean.
std::string first_raw_byte(const std::string &bytes, bool c0 = true);

#endif
