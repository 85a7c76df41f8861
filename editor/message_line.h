// The Message line: what the last command did, and the machine's notices.
#ifndef HUEM_EDITOR_MESSAGE_LINE_H
#define HUEM_EDITOR_MESSAGE_LINE_H

// A command's result, at most 31 characters; " " blanks the field. It
// stays until the next command.
void show_message(const char *text);

// What the machine said, for the Message line: it may quote a file, so a
// control byte in it shows as \xhh, not as a glyph that passes for text.
// In `room` (message_width + 1 bytes); 0 when the machine said nothing.
const char *take_machine_words(char *room);

// A notice of the machine's waits (the newest only) while the field holds
// a command's result, so it never hides what a command said; offer_notice
// shows it once the field is free (blank, or an older notice), and once.
void post_notice(const char *text);
void offer_notice();

// An edit makes the last command's result out of date; a notice stays.
void free_message_line();

// A full redraw has written the field blank.
void message_line_blanked();

// Power-on: a blank field, nothing waiting.
void message_line_reset();

#endif
