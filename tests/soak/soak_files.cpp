/*
 * Fills the current folder with palette files, whole, cut short and altered, along with a folder
 * and named pipes, and returns the names to type for them. Contents come from the soak's
 * generator, so the order of the calls here is part of what a seed replays. Anything that cannot
 * be made ends the soak through soak_fail.
 */
#include "soak/soak_files.h"

#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include "palette/palette_file.h"
#include "palette/palette_store.h"
#include "soak/soak_report.h"

namespace {

std::vector<uint8_t> palette(soak_rng &rng) {
  std::vector<uint8_t> bytes(pal_signature, pal_signature + sizeof pal_signature);
  // Below 64 because a DAC level has six bits, 0 to 63.
  for (int k = 0; k < dac_bytes; ++k) bytes.push_back((uint8_t)rng.below(64));
  return bytes;
}

void write_file(const std::string &name, const std::vector<uint8_t> &bytes) {
  // An empty vector skips fwrite, and fclose is checked too because buffered bytes may fail only
  // when flushed.
  FILE *f = fopen(name.c_str(), "wb");
  if (!f || (!bytes.empty() && fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) ||
      fclose(f) != 0)
    soak_fail("cannot make the file %s", name.c_str());
}

void make_fifo(const std::string &name) {
  if (mkfifo(name.c_str(), 0644) != 0) soak_fail("cannot make the named pipe %s", name.c_str());
}

}  // namespace

soak_files make_soak_files(soak_rng &rng) {
  std::vector<uint8_t> good = palette(rng);
  write_file("good", good);
  write_file("dawn.pal", palette(rng));  // typed "dawn": found by the retry
  write_file("\x80\x82", palette(rng));  // typed as two code page 437 letters
  std::vector<uint8_t> longer = palette(rng);
  longer.resize(longer.size() + 300, 0xFF);
  write_file("longer", longer);
  write_file("short", std::vector<uint8_t>(good.begin(), good.end() - 1));
  // Nine bytes are the whole signature with no colours after it; eight, in the next file, cut into
  // the signature itself.
  write_file("signature", std::vector<uint8_t>(good.begin(), good.begin() + 9));
  write_file("eight", std::vector<uint8_t>(good.begin(), good.begin() + 8));
  write_file("empty", {});
  std::vector<uint8_t> lower = good;
  lower[0] = 'h';
  write_file("lower", lower);
  std::vector<uint8_t> level_64 = good;
  // Starting at 9 steps over the signature, so the 64, one above the highest level, always lands
  // in the colours.
  level_64[9 + rng.below(dac_bytes)] = 64;
  write_file("level64", level_64);
  if (mkdir("folder", 0755) != 0) soak_fail("cannot make the folder");
  make_fifo("pipe");
  make_fifo("tube.pal");  // typed "tube": the retry name is a pipe
  make_fifo("reed");      // beside a good reed.pal
  write_file("reed.pal", palette(rng));

  soak_files f;
  // "missing" and the saved names are not made above: a load of those finds nothing unless a save
  // came first.
  f.load_names = {
      "good",    "dawn",   "\x80\x82", "longer", "short",     "signature", "eight",
      "empty",   "lower",  "level64",  "folder", "pipe",      "tube",      "reed",
      "missing", "saved1", "saved2",   "saved3", "/dev/null", "/dev/zero", std::string(64, 'x')};
  f.save_names = {"saved1", "saved2", "saved3",         "good",      "\x80\x82",
                  "folder", "pipe",   "no/such/folder", "/dev/null", "/dev/full"};
  return f;
}
