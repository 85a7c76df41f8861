// Every scheme format's reader on hostile text. The first byte picks the
// reader (its number in the format table, counting only formats that read);
// any other value detects the format from the text, as import does. A
// reader may only refuse with a format_error; what it takes must come back
// the same through its own writer.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "formats/format_error.h"
#include "formats/format_table.h"
#include "formats/scheme_file.h"

namespace {

std::vector<const formats::scheme_format *> readers() {
  std::vector<const formats::scheme_format *> out;
  for (const formats::scheme_format *f : formats::all_formats())
    if (f->read) out.push_back(f);
  return out;
}

}  // namespace

// Inputs as large as the readers take (and the byte that picks one):
// libFuzzer would stop at its largest seed, a few kilobytes, where no
// file nests deep or holds many thousand keys. Put first, so that a
// -max_len on the command line still has the last word.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  static std::string max_len = "-max_len=" + std::to_string(formats::max_scheme_bytes + 1);
  static std::vector<char *> args;
  args.assign(*argv, *argv + *argc);
  args.insert(args.begin() + 1, max_len.data());
  args.push_back(nullptr);
  *argc = (int)args.size() - 1;
  *argv = args.data();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const std::vector<const formats::scheme_format *> formats_read = readers();
  if (size == 0) return 0;
  std::string_view text(reinterpret_cast<const char *>(data + 1), size - 1);
  const formats::scheme_format *f = nullptr;
  formats::import_result got;
  try {
    if (data[0] < formats_read.size()) {
      f = formats_read[data[0]];
      got = f->read(text, {});
    } else {
      formats::imported i = formats::import_text(text, "", {});
      f = i.format;
      got = i.result;
    }
  } catch (const formats::format_error &) {
    return 0;
  }
  if (!f->write) return 0;
  std::string written = f->write(got.palette, got.name);
  // The sixteen as they were; the default colours as written, which are
  // colours 7, 0 and 7 where the file gave none.
  formats::palette16 back = f->read(written, {}).palette;
  for (int n = 0; n < 16; ++n)
    if (back.colour[n] != got.palette.colour[n]) abort();
  if (formats::foreground_of(back) != formats::foreground_of(got.palette) ||
      formats::background_of(back) != formats::background_of(got.palette) ||
      formats::cursor_of(back) != formats::cursor_of(got.palette))
    abort();
  return 0;
}
