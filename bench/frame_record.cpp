#include "bench/frame_record.h"

namespace bench {

// Both ends are built from this file on one machine, so the struct's own
// layout is the format.
bool write_frame(FILE *f, const frame &fr) {
  return fwrite(&fr, sizeof fr, 1, f) == 1;
}

std::vector<frame> read_frames(FILE *f) {
  std::vector<frame> out;
  frame fr;
  while (fread(&fr, sizeof fr, 1, f) == 1) out.push_back(fr);
  return out;
}

}  // namespace bench
