// Why a file is not the palette it looked like, with where it says so.
#ifndef HUEM_FORMATS_FORMAT_ERROR_H
#define HUEM_FORMATS_FORMAT_ERROR_H

#include <stdexcept>
#include <string>

namespace formats {

// `what()` is the whole message without the file's name: "line 4: ..." or
// "key colors.normal.red: ...", or the plain reason where no place is
// known.
class format_error : public std::runtime_error {
 public:
  explicit format_error(const std::string &message) : std::runtime_error(message) {}
};

// The text is no format's at all (rather than broken in one).
class not_a_scheme : public format_error {
 public:
  using format_error::format_error;
};

[[noreturn]] inline void fail(const std::string &message) {
  throw format_error(message);
}
[[noreturn]] inline void fail_at_line(int line, const std::string &message) {
  throw format_error("line " + std::to_string(line) + ": " + message);
}
[[noreturn]] inline void fail_at_key(const std::string &key, const std::string &message) {
  throw format_error("key " + key + ": " + message);
}

}  // namespace formats

#endif
