// The history that undo and redo walk: each step is what one command
// changed, as the DAC entries and HSI records it touched, each held with
// its other value. Undoing a step swaps every held value with the live
// one, which leaves the step holding what redo needs, and redo swaps back.
// The palette store notes each change before it makes it.
#ifndef HUEM_PALETTE_COLOUR_HISTORY_H
#define HUEM_PALETTE_COLOUR_HISTORY_H

#include <stdint.h>

#include "palette/colour_model.h"

// One ring of four-byte slots: a step's mark (its tag, then FFh), then
// its changes, each a DAC entry (index, red, green, blue) or an HSI record
// (attribute, then the record packed with bit 7 of byte 1 set, which no
// level has). When the ring is full the oldest whole steps go. The full
// ring holds the biggest step, a whole table (256 entries and 16
// records); a step bigger than a smaller ring is lost, and the history
// with it.
const uint16_t history_max_room = 288;
// Slots in use, at most history_max_room: tests make the ring small.
extern uint16_t history_room;

// Everything a command changes between its begin and end is one step,
// tagged as the outermost begin says; an inner begin and end (a button
// that presses others) only nest. A command that changed nothing makes no
// step and leaves what could be redone; any change ends it. A change made
// with no step open cannot be undone, so it ends the whole history.
void history_begin(uint8_t tag);
void history_end();

// Before entry `index` becomes `levels`, or attribute `attr`'s record
// becomes `record`. A step keeps only the first value of each.
void history_note_entry(uint16_t index, const uint8_t *levels);
void history_note_record(uint16_t attr, const hsi_entry &record);

// The newest step in effect undone, or the oldest one undone redone: its
// entries written to the DAC, its tag in *tag. False when there is none.
bool history_undo(uint8_t *tag);
bool history_redo(uint8_t *tag);

void history_clear();

#endif
