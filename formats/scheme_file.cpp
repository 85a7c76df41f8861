/*
 * Turns a path, an open stream or text in memory into an imported palette, each entry point
 * handing its input on to the next. The last step detects the format from the text and the file
 * name, runs that format's reader and puts the format's name in front of its errors. The outcome
 * can then be put into one line for the user.
 */
#include "formats/scheme_file.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "formats/colour_text.h"
#include "formats/format_error.h"

namespace formats {

imported import_text(std::string_view text, std::string_view file_name,
                     const import_options &options) {
  detected d = detect_format(text, file_name);
  if (!d.format)
    throw not_a_scheme("not a palette file of any format HUEM knows (huem formats lists them)");
  imported i;
  i.format = d.format;
  i.also = d.also;
  try {
    i.result = d.format->read(text, options);
  } catch (const format_error &e) {
    fail(std::string("read as ") + d.format->name + ": " + e.what());
  } catch (const std::bad_alloc &) {
    // bad_alloc is a std::exception too, so it needs its own handler first, or running out of
    // memory would be reported as a broken file.
    throw;
  } catch (const std::exception &e) {
    // A library's own complaint about a value it was asked for.
    fail(std::string("read as ") + d.format->name + ": " + e.what());
  }
  return i;
}

imported import_stream(FILE *f, std::string_view file_name, const import_options &options) {
  std::string text;
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) {
    text.append(buf, n);
    // Tested after each chunk, so the text outgrows the limit by at most one buffer. Exactly
    // 1048576 bytes still pass.
    if (text.size() > max_scheme_bytes)
      fail("larger than " + std::to_string(max_scheme_bytes >> 10) +
           " KiB: no palette file is that large");
  }
  // fread returns 0 both at the end and on an error; only ferror tells them apart.
  if (ferror(f)) fail(std::string("cannot read: ") + strerror(errno));
  return import_text(text, file_name, options);
}

imported import_file(const std::string &path, const import_options &options) {
  FILE *f = fopen(path.c_str(), "rb");
  if (!f) fail(std::string("cannot open: ") + strerror(errno));
  try {
    imported i = import_stream(f, path, options);
    fclose(f);
    return i;
  } catch (...) {
    fclose(f);
    throw;
  }
}

std::string describe_import(const imported &i) {
  std::string out = i.format->name;
  if (i.also) out += std::string(" (by its name; it also reads as ") + i.also->name + ")";
  if (!i.result.note.empty()) out += ", " + i.result.note;
  if (!i.result.left_out.empty()) out += "; left out: " + list_left_out(i.result.left_out);
  return out;
}

}  // namespace formats
