/*
 * Asks the controlling terminal for its version and attributes, and gathers the replies, one event
 * at a time, into a single record.
 */
#include "pc/terminal/caps/tty_identity.h"

#include <vector>

#include "pc/terminal/palette/palette_probe.h"
#include "pc/terminal/session/terminal_modes.h"
#include "pc/terminal/session/tty_questions.h"

namespace term {

std::string identity_queries() {
  return "\x1b[>q\x1b[>c\x1b[c";
}

bool take_identity_answer(const input_event &e, terminal_identity *out) {
  switch (e.kind) {
    // Storing a text returns false, so the wait goes on: the other text or the closing reply may
    // still come.
    case event_kind::terminal_version:
      out->version = e.text;
      return false;
    case event_kind::secondary_attributes:
      out->attributes = e.text;
      return false;
    case event_kind::device_attributes:
      return true;
    default:
      return false;
  }
}

terminal_identity ask_tty_identity() {
  terminal_identity found;
  found.asked = with_tty([&](int fd, const terminal_profile &profile) {
    // The console answers neither question, and says what it is by its ioctls.
    found.linux_console = profile.linux_console;
    // Leaves the lambda with both texts still empty and nothing written.
    if (profile.linux_console) return;
    write_terminal(fd, identity_queries());
    input_decoder decoder(profile.utf8);
    // Whatever await_answers puts here is dropped when the lambda ends.
    std::vector<input_event> others;
    await_answers(
        fd, decoder, palette_timing,
        [&](const input_event &e) { return take_identity_answer(e, &found); }, others);
  });
  return found;
}

}  // namespace term
