// The scroll wheel on the editor's screen: a notch steps what is under the
// pointer, by the click that steps it once. A PC mouse has no wheel, so
// the terminal machine makes the click itself, and only where a click
// steps a value: never on a command button, where a scroll would load,
// save or quit.
#ifndef HUEM_PC_TERMINAL_WHEEL_CLICKS_H
#define HUEM_PC_TERMINAL_WHEEL_CLICKS_H

#include <stdint.h>

#include "pc/terminal/input/input_decoder.h"

namespace term {

// The button and page cell of the click a notch at the notch's page cell
// makes, given the page as it is now; false where the notch does nothing.
// On the table's R, G, B and Int buttons and on the step control up is a
// left click (raise) and down a right one (lower). On a thumbwheel's row it is a right click
// beside the thumb, on the side the notch turns to: one position.
bool wheel_click(const input_event &notch, const uint8_t *page, uint16_t *button, int *col,
                 int *row);

}  // namespace term

#endif
