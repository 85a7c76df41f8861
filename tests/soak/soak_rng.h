// The soak's one source of chance. Its own generator rather than the
// standard library's distributions, whose results differ between library
// versions: a seed must replay the same session everywhere.
#ifndef HUEM_TESTS_SOAK_SOAK_RNG_H
#define HUEM_TESTS_SOAK_SOAK_RNG_H

#include <stdint.h>

class soak_rng {
 public:
  explicit soak_rng(uint64_t seed) : state_(seed) {}

  // splitmix64
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  unsigned below(unsigned n) { return (unsigned)(next() % n); }
  int between(int low, int high) { return low + (int)below((unsigned)(high - low + 1)); }
  bool percent(unsigned p) { return below(100) < p; }
  template <typename T, unsigned n>
  const T &pick(const T (&items)[n]) {
    return items[below(n)];
  }

 private:
  uint64_t state_;
};

#endif
