#include "pc/terminal/input/input_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/keyboard.h"
#include "tests/terminal/decoder_events.h"

namespace term {
namespace {

using events = std::vector<input_event>;

// Everything `bytes` gives once the silence after them has settled it.
events decode(const std::string &bytes, bool utf8 = true) {
  input_decoder d(utf8);
  events out;
  d.feed(bytes.data(), bytes.size(), 0, out);
  d.tick(1000, out);
  return out;
}

struct decode_case {
  const char *name;
  std::string bytes;
  events expected;
};

void PrintTo(const decode_case &c, std::ostream *os) {
  *os << c.name;
}

const decode_case cases[] = {
    // Alt with a letter comes as an ESC prefix, either case of the letter.
    {"alt_q_prefix", "\x1bq", {key(keys::alt_q)}},
    {"alt_s_prefix_shifted", "\x1bS", {key(keys::alt_s)}},
    {"alt_h_prefix", "\x1bh", {key(keys::alt_h)}},
    {"alt_l_prefix", "\x1bl", {key(keys::alt_l)}},
    {"alt_p_prefix", "\x1bp", {key(keys::alt_p)}},
    // The letters that are Alt keys with the eighth bit set (U+0080 + the
    // letter) are letters: n with tilde, o acute, E grave, i grave, and
    // the rest of those code page 437 has.
    {"letters_not_alt_keys",
     "\xc3\xb1\xc3\xb3\xc3\xa8\xc3\xac\xc3\x87\xc3\xa9\xc3\xb7\xc3\x91",
     {key(0xA4), key(0xA2), key(0x8A), key(0x8D), key(0x80), key(0x82), key(0xF6), key(0xA5)}},
    {"alt_digit",
     "\x1b"
     "1",
     {key(0x7800)}},
    // Function keys as xterm, the VT220 and the Linux console send them.
    {"f1_ss3", "\x1bOP", {key(keys::f1)}},
    {"f2_ss3", "\x1bOQ", {key(keys::f2)}},
    {"f3_ss3", "\x1bOR", {key(keys::f3)}},
    {"f4_ss3", "\x1bOS", {key(keys::f4)}},
    {"f1_modified", "\x1b[1;2P", {key(keys::f1)}},
    {"f1_linux", "\x1b[[A", {key(keys::f1)}},
    {"f5_linux", "\x1b[[E", {key(keys::f5)}},
    {"f5_tilde", "\x1b[15~", {key(keys::f5)}},
    {"f6_tilde", "\x1b[17~", {key(keys::f6)}},
    {"f10_tilde", "\x1b[21~", {key(keys::f10)}},
    {"f10_with_ctrl", "\x1b[21;5~", {key(keys::f10)}},
    {"f11_tilde", "\x1b[23~", {key(keys::f11)}},
    {"f12_tilde", "\x1b[24~", {key(keys::f12)}},
    // Arrows and the editing keys.
    {"up_csi", "\x1b[A", {key(keys::up)}},
    {"left_ss3", "\x1bOD", {key(keys::left)}},
    {"right_with_ctrl", "\x1b[1;5C", {key(keys::right)}},
    {"down_csi", "\x1b[B", {key(keys::down)}},
    {"home_csi", "\x1b[H", {key(keys::home)}},
    {"home_tilde", "\x1b[1~", {key(keys::home)}},
    {"end_ss3", "\x1bOF", {key(keys::end)}},
    {"end_tilde", "\x1b[4~", {key(keys::end)}},
    {"insert", "\x1b[2~", {key(keys::insert)}},
    {"delete", "\x1b[3~", {key(keys::del)}},
    {"page_up", "\x1b[5~", {key(keys::page_up)}},
    {"page_down", "\x1b[6~", {key(keys::page_down)}},
    {"shift_tab", "\x1b[Z", {key(keys::shift_tab)}},
    // Control characters.
    {"enter", "\r", {key(keys::enter)}},
    {"keypad_enter", "\x1bOM", {key(keys::enter)}},
    {"backspace_del", "\x7f", {key(keys::backspace)}},
    {"backspace_bs", "\b", {key(keys::backspace)}},
    {"tab", "\t", {key(keys::tab)}},
    {"ctrl_c", "\x03", {key(keys::ctrl_c)}},
    {"ctrl_y", "\x19", {key(keys::ctrl_y)}},
    {"ctrl_z", "\x1a", {key(keys::ctrl_z)}},
    {"esc_before_esc", "\x1b\x1b", {key(keys::esc), key(keys::esc)}},
    // Printable text becomes code page 437; what the font lacks is dropped.
    {"letters", "aZ", {key(0x1E61), key(0x2C5A)}},
    {"space", " ", {key(keys::space)}},
    {"plus_minus", "+-", {key(keys::plus), key(keys::minus)}},
    {"u_umlaut", "\xc3\xbc", {key(0x81)}},
    {"box_corner", "\xe2\x94\x8c", {key(0xDA)}},
    {"euro_refused",
     "\xe2\x82\xac"
     "a",
     {unshowable(), key(0x1E61)}},
    {"broken_utf8_dropped",
     "\xe2\x82"
     "a\xff"
     "b",
     {key(0x1E61), key(0x3062)}},
    {"overlong_dropped",
     "\xc0\xaf"
     "a",
     {key(0x1E61)}},
    {"c1_control_dropped",
     "\xc2\x85"
     "a",
     {key(0x1E61)}},
    // Mouse reports, SGR and the old encoding.
    {"sgr_left_press", "\x1b[<0;8;6M", {press(buttons::left, 7, 5)}},
    {"sgr_right_press", "\x1b[<2;1;1M", {press(buttons::right, 0, 0)}},
    {"sgr_middle_press", "\x1b[<1;80;25M", {press(buttons::middle, 79, 24)}},
    {"sgr_drag", "\x1b[<32;10;6M", {motion(buttons::left, 9, 5)}},
    {"sgr_motion_no_button", "\x1b[<35;10;6M", {motion(0, 9, 5)}},
    {"sgr_left_release", "\x1b[<0;10;6m", {release(buttons::left, 9, 5)}},
    {"sgr_right_release", "\x1b[<2;10;6m", {release(buttons::right, 9, 5)}},
    {"sgr_press_with_shift", "\x1b[<4;3;4M", {press(buttons::left, 2, 3)}},
    {"sgr_wheel", "\x1b[<64;5;5M\x1b[<65;6;7M", {wheel(true, 4, 4), wheel(false, 5, 6)}},
    {"sgr_wheel_with_ctrl", "\x1b[<80;5;5M", {wheel(true, 4, 4)}},
    {"sgr_wheel_sideways_release_drag_ignored", "\x1b[<66;5;5M\x1b[<64;5;5m\x1b[<96;5;5M", {}},
    {"x10_wheel", "\x1b[M`!!", {wheel(true, 0, 0)}},
    {"sgr_past_column_223", "\x1b[<0;300;6M", {press(buttons::left, 299, 5)}},
    {"x10_press", "\x1b[M !!", {press(buttons::left, 0, 0)}},
    {"x10_release", "\x1b[M#((", {release(0, 7, 7)}},
    // Replies to our own queries.
    {"colour_st", "\x1b]4;1;rgb:cdcd/0000/0000\x1b\\", {colour(1, 0xcd, 0, 0)}},
    {"colour_bel", "\x1b]4;15;rgb:ff/ff/ff\x07", {colour(15, 255, 255, 255)}},
    {"colour_one_digit", "\x1b]4;3;rgb:f/8/0\x07", {colour(3, 255, 0x88, 0)}},
    {"colour_three_digits", "\x1b]4;3;rgb:fff/800/000\x07", {colour(3, 255, 128, 0)}},
    {"colour_rgba", "\x1b]4;2;rgba:0000/8080/ffff/ffff\x1b\\", {colour(2, 0, 128, 255)}},
    {"colour_then_key", "\x1b]4;0;rgb:00/00/00\x07q", {colour(0, 0, 0, 0), key(0x1071)}},
    {"default_colours",
     "\x1b]11;rgb:1b1b/2626/2e2e\x07\x1b]12;rgb:f/8/0\x1b\\",
     {default_colour(1, 0x1b, 0x26, 0x2e), default_colour(2, 255, 0x88, 0)}},
    {"other_osc_ignored", "\x1b]13;rgb:0000/0000/0000\x07\x1b]0;rgb:00/00/00\x07", {}},
    {"broken_colour_ignored", "\x1b]4;1;rgb:zz/00/00\x07", {}},
    {"colour_without_index", "\x1b]4;rgb:1212/3434/5656\x1b\\", {colour(-1, 0x12, 0x34, 0x56)}},
    {"dcs_ignored", "\x1bP1$r0m\x1b\\a", {key(0x1E61)}},
    // What a terminal draws with, as DECRQSS reports it: only a 24-bit
    // foreground counts, in any of the ways of writing one.
    {"sgr_report_colons", "\x1bP1$r0;38:2::1:2:3m\x1b\\", {sgr_report(1, 2, 3)}},
    {"sgr_report_colons_no_space", "\x1bP1$r38:2:1:2:3m\x1b\\", {sgr_report(1, 2, 3)}},
    {"sgr_report_semicolons", "\x1bP1$r0;38;2;1;2;3m\x1b\\", {sgr_report(1, 2, 3)}},
    {"sgr_report_rounded_to_256", "\x1bP1$r0;38;5;16m\x1b\\", {}},
    {"sgr_report_background_only", "\x1bP1$r48:2::1:2:3m\x1b\\", {}},
    {"sgr_report_refused", "\x1bP0$r\x1b\\", {}},
    {"sgr_report_level_too_large", "\x1bP1$r38:2::1:2:300m\x1b\\", {}},
    {"sgr_report_cut_short", "\x1bP1$r38;2;1;2m\x1b\\", {}},
    {"device_attributes", "\x1b[?62;22c", {device_attributes()}},
    {"secondary_attributes",
     "\x1b[>41;380;0c",
     {said_of_itself(event_kind::secondary_attributes, "41;380;0")}},
    {"terminal_version",
     "\x1bP>|XTerm(379)\x1b\\",
     {said_of_itself(event_kind::terminal_version, "XTerm(379)")}},
    {"terminal_version_by_bel",
     "\x1bP>|kitty(0.26.5)\x07",
     {said_of_itself(event_kind::terminal_version, "kitty(0.26.5)")}},
    {"mode_set", "\x1b[?1036;1$y", {mode_report(1036, 1)}},
    {"mode_reset", "\x1b[?25;2$y", {mode_report(25, 2)}},
    {"mode_not_recognised", "\x1b[?1036;0$y", {mode_report(1036, 0)}},
    {"mode_reports_broken_ignored",
     "\x1b[?1036$y\x1b[?1036;1;2$y\x1b[?10<36;1$y\x1b[?1036;9$y\x1b[1036;1$y\x1b[?;1$y"
     "\x1b[?1036;1!y\x1b[?1036:1;1$y",
     {}},
    // Noise never swallows the keys after it.
    {"csi_broken_by_control", "\x1b[1\rq", {key(keys::enter), key(0x1071)}},
    {"unknown_csi_ignored", "\x1b[99zq", {key(0x1071)}},
};

class decoder_case : public ::testing::TestWithParam<decode_case> {};

TEST_P(decoder_case, yields_the_events) {
  EXPECT_EQ(decode(GetParam().bytes), GetParam().expected);
}

// However the bytes are split between two reads, the events are the same.
TEST_P(decoder_case, yields_the_same_events_split_at_any_byte) {
  const std::string &bytes = GetParam().bytes;
  for (size_t cut = 1; cut < bytes.size(); ++cut) {
    input_decoder d;
    events out;
    d.feed(bytes.data(), cut, 0, out);
    d.feed(bytes.data() + cut, bytes.size() - cut, 10, out);
    d.tick(1000, out);
    EXPECT_EQ(out, GetParam().expected) << "split after byte " << cut;
  }
}

INSTANTIATE_TEST_SUITE_P(sequences, decoder_case, ::testing::ValuesIn(cases),
                         [](const auto &each) { return std::string(each.param.name); });

TEST(decoder, lone_escape_is_the_esc_key_only_after_the_delay) {
  input_decoder d;
  events out;
  d.feed("\x1b", 1, 100, out);
  EXPECT_EQ(d.deadline(), 100 + input_decoder::escape_delay_ms);
  d.tick(100 + input_decoder::escape_delay_ms - 1, out);
  EXPECT_TRUE(out.empty());
  d.tick(100 + input_decoder::escape_delay_ms, out);
  EXPECT_EQ(out, events{key(keys::esc)});
  EXPECT_EQ(d.deadline(), -1);
}

// Esc, a pause, then q: two keys, not Alt-Q, even when nobody ticked the
// decoder in between.
TEST(decoder, escape_then_a_late_letter_are_two_keys) {
  input_decoder d;
  events out;
  d.feed("\x1b", 1, 0, out);
  d.feed("q", 1, 80, out);
  EXPECT_EQ(out, (events{key(keys::esc), key(0x1071)}));
}

TEST(decoder, sequence_start_cut_short_is_alt_and_the_keys_after_it) {
  EXPECT_EQ(decode("\x1b["), events{key(0x1A00)});
  EXPECT_EQ(decode("\x1bO"), events{key(0x1800)});
  EXPECT_EQ(decode("\x1b[1;"), (events{key(0x1A00), key(0x0231), key(0x273B)}));
  EXPECT_EQ(decode("\x1b]4;1"), (events{key(0x1B00), key(0x0534), key(0x273B), key(0x0231)}));
}

TEST(decoder, latin1_without_utf8) {
  EXPECT_EQ(decode("\xfc", false), events{key(0x81)});
  EXPECT_EQ(decode("\xf1\xe9", false), (events{key(0xA4), key(0x82)}));
}

// Random noise, biased to the bytes sequences are made of: the decoder
// never hangs on to it, and feeding it in pieces changes nothing.
TEST(decoder, noise_in_pieces_decodes_as_noise_whole) {
  const char alphabet[] = "\x1b\x1b\x1b[[]O<;;0123456789MmPc~\x07\\\xc3\xb1\xe2\x94qa\r\x7f";
  std::mt19937 random(437);
  for (int round = 0; round < 3000; ++round) {
    std::string bytes;
    size_t length = random() % 48;
    for (size_t k = 0; k < length; ++k)
      bytes += random() % 8 ? alphabet[random() % (sizeof alphabet - 1)] : (char)random();
    events whole = decode(bytes);
    input_decoder d;
    events pieces;
    for (size_t at = 0; at < bytes.size();) {
      size_t n = std::min(bytes.size() - at, (size_t)(1 + random() % 5));
      d.feed(bytes.data() + at, n, 0, pieces);
      at += n;
    }
    d.tick(1000, pieces);
    ASSERT_EQ(pieces, whole) << ::testing::PrintToString(bytes);
    EXPECT_EQ(d.deadline(), -1);
    for (const input_event &e : whole) {
      if (e.kind == event_kind::key) {
        EXPECT_NE(e.key, 0);
      }
      if (e.kind == event_kind::mouse) {
        EXPECT_TRUE(e.col >= 0 && e.row >= 0);
      }
    }
  }
}

// Sequences longer than anything we understand: what is dropped of them
// must not depend on how much of them the first reads happened to hold.
TEST(decoder, overlong_sequences_decode_alike_however_cut) {
  const struct {
    const char *name;
    std::string bytes;
  } overlong[] = {
      {"csi_parameters", "\x1b[" + std::string(100, '1') + "Aq"},
      {"csi_intermediates", "\x1b[" + std::string(68, '&') + "q"},
      {"osc_ended_by_bel", "\x1b]" + std::string(5000, 'x') + "\x07q"},
      {"dcs_ended_by_st", "\x1bP" + std::string(4200, ';') + "\x1b\\q"},
  };
  for (const auto &c : overlong) {
    events whole = decode(c.bytes);
    for (size_t piece : {1, 7, 10, 64, 65, 66, 256, 4096}) {
      input_decoder d;
      events pieces;
      for (size_t at = 0; at < c.bytes.size(); at += piece)
        d.feed(c.bytes.data() + at, std::min(piece, c.bytes.size() - at), 0, pieces);
      d.tick(1000, pieces);
      EXPECT_EQ(pieces, whole) << c.name << " in pieces of " << piece;
    }
  }
}

// strchr also finds a string's terminator: a NUL after CSI is no leader.
TEST(decoder, a_nul_after_csi_is_no_parameter_leader) {
  events got = decode(std::string("\x1b[\0A", 4));
  EXPECT_EQ(std::count(got.begin(), got.end(), key(keys::up)), 0);
}

}  // namespace
}  // namespace term
