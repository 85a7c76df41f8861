// Every format read back as written, real-world-shaped files of each read
// as their documentation says, and broken ones refused with where.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "formats/colour_text.h"
#include "formats/format_error.h"
#include "formats/format_table.h"
#include "formats/scheme_file.h"
#include "tests/formats/palette_cases.h"

namespace {

using formats::palette16;
using formats::rgb;

// Finds the fixtures beside this source: "tests/formats/formats_test.cpp" and "ocean.yaml" give
// "tests/formats/fixtures/ocean.yaml". The path is the one the compiler was given, so a relative
// one works only when the tests run from the directory it is relative to.
std::string fixture(const std::string &name) {
  std::string here = __FILE__;
  return here.substr(0, here.rfind('/')) + "/fixtures/" + name;
}

// Levels no 6-bit DAC holds, so a round trip through one would show.
palette16 odd_palette() {
  // The braces leave foreground, background and cursor unset, so this palette stands for a scheme
  // that gives the sixteen only.
  palette16 p{};
  // The channels run from 1 to 241, from 254 down to 59 and from 2 to 107, so the casts to 8 bits
  // lose nothing. Entry 3 is 49, 215, 23. No two entries are alike, so swapped colours or channels
  // show up in a comparison.
  for (int n = 0; n < 16; ++n)
    p.colour[n] = {(uint8_t)(n * 16 + 1), (uint8_t)(254 - n * 13), (uint8_t)(n * 7 + 2)};
  return p;
}

// With default colours that differ from the sixteen and each other.
palette16 odd_scheme() {
  palette16 p = odd_palette();
  p.foreground = rgb{0x12, 0x34, 0x56};
  p.background = rgb{0x65, 0x43, 0x21};
  p.cursor = rgb{0xab, 0xcd, 0xef};
  return p;
}

// Each writable format makes a full circle: write, import with its usual name, import with no
// name. Formats are compared by address, so import has to hand back the very table entry that
// all_formats lists.
TEST(formats, every_written_format_reads_back_exactly_and_is_told_by_its_content) {
  for (const formats::scheme_format *f : formats::all_formats()) {
    if (!f->write) continue;
    std::string text = f->write(odd_scheme(), "");
    // These are held to the whole odd_scheme rather than to as_kept_by, so such a form has to
    // carry the default colours and the cursor as well.
    if (!f->read) {
      // Written for older versions of a terminal, read as today's form.
      EXPECT_EQ(formats::import_text(text, "", {}).result.palette, odd_scheme()) << f->name;
      continue;
    }
    formats::imported by_name = formats::import_text(text, usual_name(*f), {});
    EXPECT_EQ(by_name.format, f) << f->name;
    // A format may have no place for some of the default colours; as_kept_by takes those out of
    // what is expected, so their loss is no failure here.
    EXPECT_EQ(by_name.result.palette, as_kept_by(*f, odd_scheme())) << f->name;
    // With no name to go by, the content alone decides.
    formats::imported by_content = formats::import_text(text, "", {});
    EXPECT_EQ(by_content.format, f) << f->name << " read as " << by_content.format->name;
  }
}

TEST(formats, the_name_decides_only_between_formats_the_text_fits_alike) {
  EXPECT_EQ(formats::format_for_name("x/kitty.conf"), formats::format_named("kitty"));
  // Capitals in the ending do not matter, and ".wezterm.toml" wins over the plain ".toml" that the
  // next line gives to alacritty.
  EXPECT_EQ(formats::format_for_name("Dracula.WEZTERM.toml"), formats::format_named("wezterm"));
  EXPECT_EQ(formats::format_for_name("dusk.toml"), formats::format_named("alacritty"));
  EXPECT_EQ(formats::format_for_name("home/.Xresources"), formats::format_named("xresources"));
  // An unknown ending and no ending at all both give null, so callers have to check the result
  // before using it.
  EXPECT_EQ(formats::format_for_name("dusk.pal"), nullptr);
  EXPECT_EQ(formats::format_for_name("dusk"), nullptr);
  // A kitty file named as X resources is still read as kitty.
  std::string kitty = formats::format_named("kitty")->write(odd_palette(), "");
  // The ending by itself would say xresources, but the text fits only kitty, and the content goes
  // before the name.
  EXPECT_EQ(formats::import_text(kitty, "theme.Xresources", {}).format->name, std::string("kitty"));
}

// The index runs from 0 to 15, and a file may appear in several rows to have more than one of its
// colours checked.
struct fixture_case {
  const char *file;
  const char *format;
  int index;
  rgb colour;
  const char *left_out;  // one of the settings it reports, or ""
};

// Colour `index` as the format's own documentation says it maps.
const fixture_case fixtures[] = {
    {"Xresources", "xresources", 1, {0xdc, 0x32, 0x2f}, "URxvt.color1"},
    {"Xresources", "xresources", 8, {0x00, 0x2b, 0x36}, ""},
    {"kitty.conf", "kitty", 15, {0xc0, 0xca, 0xf5}, "color16"},
    {"alacritty.toml", "alacritty", 8, {0x92, 0x83, 0x74}, ""},
    {"alacritty.yml", "alacritty-yaml", 13, {0xd3, 0x86, 0x9b}, ""},
    {"foot.ini", "foot", 11, {0x65, 0x7b, 0x83}, "colors.alpha"},
    {"dracula.wezterm.toml", "wezterm", 12, {0xd6, 0xac, 0xff}, ""},
    {"Default.itermcolors", "iterm2", 12, {0x66, 0x71, 0xff}, ""},
    {"Breeze.colorscheme", "konsole", 9, {0xc0, 0x39, 0x2b}, "Color0Faint"},
    {"gnome-palette.gsettings", "gnome-terminal", 3, {162, 115, 76}, ""},
    {"tango.theme", "xfce4-terminal", 2, {0x4e, 0x9a, 0x06}, ""},
    {"terminalrc", "xfce4-terminal", 3, {170, 85, 0}, "ColorBold"},
    {"catppuccin.ghostty", "ghostty", 15, {0xa6, 0xad, 0xc8}, ""},
    {"ocean.yaml", "base16", 1, {0xbf, 0x61, 0x6a}, "base0F"},
    {"ocean.yaml", "base16", 8, {0x65, 0x73, 0x7e}, "base01"},
    {"dracula.base24.yaml", "base24", 9, {0xf2, 0x8c, 0x8c}, "base10"},
    {"dracula.base24.yaml", "base24", 8, {0x62, 0x72, 0xa4}, "base02"},
    {"ubuntu.vtrgb", "vtrgb", 1, {222, 56, 43}, ""},
    {"grub.cmdline", "vt-kernel", 1, {0xaa, 0, 0}, "vt.color=0x07"},
    {"palette.sh", "osc-script", 3, {0xf0, 0xc6, 0x74}, ""},
    {"palette.sh", "osc-script", 5, {0xb2, 0x94, 0xbb}, ""},
    {"crlf.hex", "hex-list", 15, {255, 255, 255}, ""},
};

TEST(formats, real_world_files_read_as_their_terminals_read_them) {
  for (const fixture_case &c : fixtures) {
    formats::imported i = formats::import_file(fixture(c.file), {});
    EXPECT_STREQ(i.format->name, c.format) << c.file;
    EXPECT_EQ(i.result.palette.colour[c.index], c.colour) << c.file << " colour " << c.index;
    // An empty left_out means that nothing is checked, not that the reader took every setting.
    // Where one is named it only has to be among those reported, so a row stays true when the
    // fixture holds other unused settings.
    if (*c.left_out) {
      const auto &l = i.result.left_out;
      EXPECT_NE(std::find(l.begin(), l.end(), c.left_out), l.end()) << c.file << " " << c.left_out;
    }
  }
}

// An empty optional equals only another empty one, so none in a row demands that the reader leave
// that colour unset; a guessed default such as black would fail.
struct defaults_case {
  const char *file;
  std::optional<rgb> foreground, background, cursor;
};

// The default foreground, background and cursor as each terminal takes
// them from its file; none where the file gives none.
TEST(formats, real_world_files_give_their_default_colours) {
  const std::nullopt_t none = std::nullopt;
  const defaults_case cases[] = {
      // *background names a colour the file #defines.
      {"Xresources", rgb{0x83, 0x94, 0x96}, rgb{0x00, 0x2b, 0x36}, none},
      {"kitty.conf", rgb{0xc0, 0xca, 0xf5}, rgb{0x1a, 0x1b, 0x26}, rgb{0xc0, 0xca, 0xf5}},
      {"alacritty.toml", rgb{0xeb, 0xdb, 0xb2}, rgb{0x28, 0x28, 0x28}, none},
      {"alacritty.yml", rgb{0xeb, 0xdb, 0xb2}, rgb{0x28, 0x28, 0x28}, none},
      {"foot.ini", rgb{0x83, 0x94, 0x96}, rgb{0x00, 0x2b, 0x36}, none},
      {"dracula.wezterm.toml", rgb{0xf8, 0xf8, 0xf2}, rgb{0x28, 0x2a, 0x36}, rgb{0xf8, 0xf8, 0xf2}},
      // In Display P3, as the sixteen.
      {"Default.itermcolors", none, rgb{0x14, 0x19, 0x1d}, none},
      {"Breeze.colorscheme", rgb{252, 252, 252}, rgb{35, 38, 39}, none},
      {"tango.theme", rgb{0xff, 0xff, 0xff}, rgb{0, 0, 0}, rgb{0xff, 0xff, 0xff}},
      {"terminalrc", rgb{170, 170, 170}, rgb{0, 0, 0}, none},
      {"catppuccin.ghostty", rgb{0xcd, 0xd6, 0xf4}, rgb{0x1e, 0x1e, 0x2e}, rgb{0xf5, 0xe0, 0xdc}},
      {"palette.sh", rgb{0xc5, 0xc8, 0xc6}, none, none},
  };
  for (const defaults_case &c : cases) {
    palette16 p = formats::import_file(fixture(c.file), {}).result.palette;
    EXPECT_EQ(p.foreground, c.foreground) << c.file;
    EXPECT_EQ(p.background, c.background) << c.file;
    EXPECT_EQ(p.cursor, c.cursor) << c.file;
  }
  // This file stands apart from the table because it holds several schemes and is refused unless
  // one is named, while the loop above names none.
  palette16 campbell = formats::import_file(fixture("settings.json"), {"Campbell"}).result.palette;
  // The brackets around rgb keep the preprocessor from splitting the macro's arguments at the
  // commas inside the braces.
  EXPECT_EQ(campbell.foreground, (rgb{0xcc, 0xcc, 0xcc}));
  EXPECT_EQ(campbell.background, (rgb{0x0c, 0x0c, 0x0c}));
  EXPECT_EQ(campbell.cursor, (rgb{0xff, 0xff, 0xff}));
}

TEST(formats, a_settings_file_of_several_schemes_takes_the_one_named) {
  std::string path = fixture("settings.json");
  formats::imported i = formats::import_file(path, {"One Half Dark"});
  EXPECT_EQ(i.result.palette.colour[1], (rgb{0xe0, 0x6c, 0x75}));
  EXPECT_EQ(formats::import_file(path, {"Campbell"}).result.palette.colour[4],
            (rgb{0x00, 0x37, 0xda}));
  // Asking for nothing and asking for a scheme the file lacks both have to fail, and the message
  // has to name a scheme that is there, so the user can see what to ask for.
  for (const char *scheme : {"", "Nord"}) {
    try {
      formats::import_file(path, {scheme});
      ADD_FAILURE() << "took a scheme for \"" << scheme << "\"";
    } catch (const formats::format_error &e) {
      EXPECT_NE(std::string(e.what()).find("\"One Half Dark\""), std::string::npos) << e.what();
    }
  }
}

// Numbers sixteen lines from 0: "color%d #0000%02x\n" gives "color10 #00000a" for n = 10. As entry
// n stands on line n + 1, the cases below can name line numbers.
std::string sixteen(const char *line_format) {
  std::string out;
  char line[128];
  for (int n = 0; n < 16; ++n) {
    // The number is passed three times so that a format may use it up to three times; printf
    // ignores arguments left over. The format may hold int conversions only, and a line of more
    // than 127 characters would be cut.
    snprintf(line, sizeof line, line_format, n, n, n);
    out += line;
  }
  return out;
}

// Writes sixteen blacks with no default colours or cursor. All colours being alike, a pattern such
// as '#000000' hits whichever the format writes first, which is why the cases' messages name
// particular keys.
std::string text_of(const char *format) {
  return formats::format_named(format)->write(palette16{}, "");
}

// Changes the first match only. A pattern that is not there leaves the text whole, so a case whose
// pattern has gone stale is reported below as taken instead of passing unnoticed.
std::string replace(std::string s, const std::string &from, const std::string &to) {
  size_t at = s.find(from);
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

// The file name is only handed to import_text as a hint to the format; no such file is opened.
struct bad_case {
  const char *what;
  std::string text;
  const char *file_name;
  const char *message;  // a part of the message that must be there
};

TEST(formats, broken_files_say_what_and_where) {
  std::string plist = text_of("iterm2");
  // Nesting this deep would exhaust the stack of a parser that recursed without a limit, so the
  // JSON and YAML cases using it expect an error in its place.
  std::string deep(100000, '[');
  const bad_case cases[] = {
      {"fifteen colours", replace(sixteen("color%d #0000%02x\n"), "color15 #00000f\n", ""),
       "k.conf", "read as kitty: colour 15 missing"},
      {"a colour given twice", sixteen("color%d #0000%02x\n") + "color3 #ffffff\n", "k.conf",
       "line 17: colour 3 is given twice (first at line 4)"},
      {"a colour by name", replace(sixteen("color%d #0000%02x\n"), "#000003", "red"), "k.conf",
       "line 4: color3: 'red' is not a colour"},
      {"a Konsole colour out of range",
       replace(text_of("konsole"), "[Color3]\nColor=0,0,0", "[Color3]\nColor=0,0,300"),
       "x.colorscheme", "[Color3] Color: '0,0,300' is not r,g,b"},
      {"a duplicate INI key",
       replace(text_of("foot"), "regular3=000000", "regular3=000000\nregular3=111111"), "foot.ini",
       "[colors-dark] regular3 is given twice"},
      {"a number for a colour", replace(text_of("alacritty"), "red = '#000000'", "red = 12"),
       "a.toml", "key colors.bright.red: is not a string"},
      {"a duplicate TOML key",
       replace(text_of("alacritty"), "red = '#000000'", "red = '#000000'\nred = '#111111'"),
       "a.toml", "read as alacritty: line"},
      {"seven ANSI colours", replace(text_of("wezterm"), "'#000000', ", ""), "w.wezterm.toml",
       "key colors.ansi: has 7 colours, not 8"},
      {"NaN in a plist", replace(plist, "<real>0</real>", "<real>nan</real>"), "x.itermcolors",
       "is not between 0 and 1"},
      {"a negative real", replace(plist, "<real>0</real>", "<real>-0.5</real>"), "x.itermcolors",
       "key Ansi 0 Color/Blue Component: '-0.5' is not between 0 and 1"},
      {"a binary plist", std::string("bplist00\xd4\x01\x02", 11) + "Ansi 0 Color", "x.itermcolors",
       "binary property list"},
      {"a broken plist", plist.substr(0, plist.size() / 2), "x.itermcolors", "XML: "},
      {"a JSON colour as a number", replace(text_of("windows-terminal"), "\"#000000\"", "0"),
       "x.json", "key black: is not a string"},
      {"a duplicate JSON key", replace(text_of("windows-terminal"), "\"red\"", "\"black\""),
       "x.json", "key black: is given twice"},
      {"broken JSON", "{\"black\": \"#000000\", \"brightWhite\": ", "x.json", "JSON: "},
      {"deep JSON", "{\"black\":1,\"brightWhite\":" + deep, "x.json",
       "read as windows-terminal: line 1: too deeply nested"},
      {"deep YAML", "base0F: " + deep, "x.yaml", "read as base16"},
      {"a YAML list for a colour", "base00: [1]\nbase0F: \"000000\"\n", "x.yaml",
       "key base00: is not a colour"},
      {"a missing base colour", "base00: \"000000\"\nbase0F: \"000000\"\n", "x.yaml",
       "base01 is missing"},
      {"a duplicate YAML key", "base00: \"000000\"\nbase00: \"000000\"\nbase0F: \"000000\"\n",
       "x.yaml", "key base00: is given twice"},
      {"a short palette list", replace(text_of("gnome-terminal"), "'#000000', ", ""), "x.gsettings",
       "has 15 colours, not 16"},
      {"a short ColorPalette", replace(text_of("xfce4-terminal"), "#000000;", ""), "x.theme",
       "ColorPalette has 15 colours, not 16"},
      {"a vtrgb level too large", replace(text_of("vtrgb"), "0,", "999,"), "x.vtrgb",
       "line 1: red level 0: '999' is not 0-255"},
      {"a kernel list too short", replace(text_of("vt-kernel"), "=0,", "="), "x.cmdline",
       "vt.default_red= has 15 levels, not 16"},
      {"an OSC 4 colour out of range", replace(text_of("osc-script"), "4;2;#000000", "4;2;#00000g"),
       "x.sh", "line 6: OSC 4 colour '#00000g'"},
      {"seventeen plain colours", text_of("hex-list") + "#000000\n", "x.hex",
       "line 17: more than 16 colours"},
      {"a ghostty entry without a number",
       replace(text_of("ghostty"), "palette = 3=", "palette = x="), "x.ghostty",
       "palette: 'x=#000000' is not N=#rrggbb"},
      {"an X colour out of range",
       replace(text_of("xresources"), "*color2: #000000", "*color2: #0000001"), "x.Xresources",
       "*color2: '#0000001' is not a colour"},
  };
  for (const bad_case &c : cases) {
    try {
      formats::import_text(c.text, c.file_name, {});
      ADD_FAILURE() << c.what << ": was taken";
    } catch (const formats::format_error &e) {
      // Only a part of the message is compared, so its wording may grow around the part that says
      // what is wrong or where.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.what << ": " << e.what();
    }
  }
}

TEST(formats, marks_and_line_ends_of_other_systems_read_alike) {
  std::string kitty = formats::format_named("kitty")->write(odd_scheme(), "");
  std::string crlf;
  // Both arms are made strings because a conditional needs one common type, and the single
  // character has no string form of its own.
  for (char c : kitty) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  for (const formats::scheme_format *f : formats::all_formats()) {
    if (!f->write || !f->read) continue;
    // These three bytes are the UTF-8 byte-order mark. Every format with both a reader and a
    // writer gets it, so skipping it cannot be left to one reader.
    std::string text = "\xEF\xBB\xBF" + f->write(odd_scheme(), "");
    EXPECT_EQ(formats::import_text(text, usual_name(*f), {}).result.palette,
              as_kept_by(*f, odd_scheme()))
        << f->name << " with a byte-order mark";
  }
  // The line ends are tried on kitty alone. A carriage return left on a line would become part of
  // the colour's text, so the whole palette matching shows that it was dropped.
  EXPECT_EQ(formats::import_text(crlf, "k.conf", {}).result.palette, odd_scheme());
}

// Letters the TOML library cannot take where it looks for blanks (é, ω in
// a comment; a stray ϻ, é or ﻷ where a key or table goes) change no
// colour and crash nothing.
TEST(formats, toml_files_with_letters_read_safely) {
  const formats::scheme_format *alacritty = formats::format_named("alacritty");
  // The letters stand in a comment ahead of the first key, so the rest is an ordinary file and has
  // to give its full palette.
  std::string text = "# Caf\u00e9 \u03c9\n" + alacritty->write(odd_scheme(), "");
  EXPECT_EQ(formats::import_text(text, "a.toml", {}).result.palette, odd_scheme());
  // Here the letters stand where TOML wants a key or a table, so the import has to throw. The type
  // of the exception is left open: either kind of refusal will do, but returning a palette will
  // not.
  for (std::string stray : {std::string("\xcf\xbb\n[colors.bright]ea"),
                            std::string("\xc3\xa9 = 1\n"), std::string("\xef\xbb\xb7;\"bl\tk\"")})
    EXPECT_ANY_THROW(formats::import_text(stray, "a.toml", {})) << stray;
}

// The exception type carries the difference: not_a_scheme says that no format recognised the text,
// whereas the broken files above name the format they were read as. The last text is a proper INI
// file, so good syntax without any known key is not enough, and neither is a name ending in
// ".conf".
TEST(formats, text_of_no_format_is_told_apart_from_a_broken_one) {
  for (const char *text : {"", "hello\n", "HUEMAP100", "[section]\nkey=value\n"})
    EXPECT_THROW(formats::import_text(text, "x.conf", {}), formats::not_a_scheme) << text;
}

}  // namespace
