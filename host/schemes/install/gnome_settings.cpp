/*
 * Saves the colours of GNOME Terminal's default profile as a shell script that sets them again.
 * The profile's id is read first, since it is part of the settings path every later read uses;
 * then each of colour_keys becomes one gsettings set line. Nothing is changed or written to disk
 * here, and the first read that fails ends the work with its reason.
 */
#include "host/schemes/install/gnome_settings.h"

#include <vector>

#include "host/schemes/install/program_run.h"

namespace install {

namespace {

const char *const colour_keys[] = {
    "use-theme-colors",        "foreground-color",        "background-color", "cursor-colors-set",
    "cursor-background-color", "cursor-foreground-color", "palette",
};

std::string trimmed(const std::string &s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

bool get(const std::vector<std::string> &args, std::string *value, std::string *why) {
  std::vector<std::string> all = {"gsettings", "get"};
  all.insert(all.end(), args.begin(), args.end());
  program_result r = run_program(all);
  if (!r.ran || r.status != 0) {
    *why =
        "gsettings get " + args.back() + " failed" + (r.ran ? "" : ": gsettings is not installed");
    return false;
  }
  *value = trimmed(r.output);
  return true;
}

}  // namespace

std::string shell_quoted(const std::string &text) {
  std::string out = "'";
  // A quote can't be escaped inside single quotes, so the quoting is closed, an escaped quote
  // added and the quoting opened again: it's becomes 'it'\''s'.
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

bool gnome_settings_now(std::string *script, std::string *why) {
  std::string id;
  if (!get({"org.gnome.Terminal.ProfilesList", "default"}, &id, why)) return false;
  // gsettings prints a string with quotes around it, which are no part of the id.
  if (id.size() >= 2 && id.front() == '\'' && id.back() == '\'') id = id.substr(1, id.size() - 2);
  // A profile's name is a UUID: anything else would make another path.
  if (id.empty() || id.find_first_not_of("0123456789abcdefABCDEF-") != std::string::npos) {
    *why = "GNOME Terminal's default profile has a name that is no profile's";
    return false;
  }
  std::string schema =
      "org.gnome.Terminal.Legacy.Profile:/org/gnome/terminal/legacy/profiles:/:" + id + "/";
  *script =
      "#!/bin/sh\n"
      "# GNOME Terminal's default profile's colours before huem install: run this to put them "
      "back.\n";
  for (const char *key : colour_keys) {
    std::string value;
    // On failure the script already holds its head and perhaps some lines, so it is complete only
    // when true is returned.
    if (!get({schema, key}, &value, why)) return false;
    *script +=
        "gsettings set " + shell_quoted(schema) + " " + key + " " + shell_quoted(value) + "\n";
  }
  return true;
}

}  // namespace install
