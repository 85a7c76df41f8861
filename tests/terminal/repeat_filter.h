// REP (CSI n b) as xterm documents it, "repeat the preceding graphic
// character n times", in front of a terminal in memory that lacks it:
// each REP becomes the character it repeats. A REP anywhere but straight
// after a printed character is a fault, and so, for a terminal that
// repeats single-byte characters only, is one after any other.
#ifndef HUEM_TESTS_TERMINAL_REPEAT_FILTER_H
#define HUEM_TESTS_TERMINAL_REPEAT_FILTER_H

#include <string>

class repeat_filter {
 public:
  explicit repeat_filter(bool multibyte) : multibyte_(multibyte) {}

  // `bytes` with every REP spelt out; sequences may be cut anywhere
  // between calls.
  std::string expand(const std::string &bytes);
  // The first REP that had nothing to repeat, or empty.
  const std::string &fault() const { return fault_; }
  int repeats() const { return repeats_; }

 private:
  enum class state { ground, escape, csi } state_ = state::ground;
  std::string sequence_;
  bool multibyte_;
  std::string last_;  // the character just printed, or empty
  std::string fault_;
  int repeats_ = 0;
};

#endif
