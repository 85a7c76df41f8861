#include "pc/terminal/console/gpm_mouse.h"

#include <gpm.h>
#include <poll.h>
#include <unistd.h>

#include "pc/terminal/console/linux_console.h"

namespace term {

namespace {

struct button_pair {
  int gpm;
  uint16_t driver;
};
const button_pair button_map[] = {
    {GPM_B_LEFT, buttons::left}, {GPM_B_RIGHT, buttons::right}, {GPM_B_MIDDLE, buttons::middle}};

// A fast spin reports many notches at once; each steps a value, so a
// bound keeps one event from sweeping a control end to end.
const int most_notches = 8;

void add_notches(int notches, int col, int row, std::vector<input_event> &out) {
  mouse_action action = notches > 0 ? mouse_action::wheel_up : mouse_action::wheel_down;
  int count = notches > 0 ? notches : -notches;
  if (count > most_notches) count = most_notches;
  for (int k = 0; k < count; ++k) out.push_back(mouse_event(action, 0, col, row));
}

}  // namespace

void translate_gpm_event(int type, int gpm_buttons, int x, int y, int wheel, uint16_t &held,
                         std::vector<input_event> &out) {
  // gpm counts cells from 1.
  int col = x - 1, row = y - 1;
  // The wheel comes as a count of notches, or from mice gpm knows only
  // as buttons, as a press of its up or down button: the same notches a
  // terminal reports, which the machine makes into clicks.
  if (wheel != 0) {
    add_notches(wheel, col, row, out);
    return;
  }
  if ((type & GPM_DOWN) && (gpm_buttons & (GPM_B_UP | GPM_B_DOWN)))
    add_notches(gpm_buttons & GPM_B_UP ? 1 : -1, col, row, out);
  if (type & GPM_DOWN) {
    // A press lists every button down; only those new are pressed now.
    for (const button_pair &b : button_map) {
      if (!(gpm_buttons & b.gpm) || (held & b.driver)) continue;
      held |= b.driver;
      out.push_back(mouse_event(mouse_action::press, b.driver, col, row));
    }
  } else if (type & GPM_UP) {
    // A release lists the buttons let go.
    for (const button_pair &b : button_map) {
      if (!(gpm_buttons & b.gpm) || !(held & b.driver)) continue;
      held &= (uint16_t)~b.driver;
      out.push_back(mouse_event(mouse_action::release, b.driver, col, row));
    }
  } else if (type & (GPM_MOVE | GPM_DRAG)) {
    out.push_back(mouse_event(mouse_action::motion, 0, col, row));
  }
}

gpm_mouse::~gpm_mouse() {
  if (fd_ >= 0) Gpm_Close();
}

bool gpm_mouse::open(int tty_fd) {
  // gpm serves the virtual consoles only (a login over the network may
  // say TERM=linux too).
  if (!on_virtual_console(tty_fd)) return false;
  // Asked first, since the library reports a daemon it cannot reach on
  // the screen we draw.
  if (access(GPM_NODE_CTL, F_OK) != 0) return false;
  Gpm_Connect connect = {};
  connect.eventMask = (unsigned short)~0;
  connect.defaultMask = 0;
  connect.minMod = 0;
  connect.maxMod = (unsigned short)~0;
  int fd = Gpm_Open(&connect, 0);
  if (fd < 0) return false;
  fd_ = fd;
  return true;
}

void gpm_mouse::read(std::vector<input_event> &out) {
  while (fd_ >= 0) {
    struct pollfd p = {fd_, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN)) return;
    Gpm_Event e;
    if (Gpm_GetEvent(&e) <= 0) {
      // The daemon went away: no more mouse, but the editor goes on.
      Gpm_Close();
      fd_ = -1;
      return;
    }
    pointer_x_ = e.x;
    pointer_y_ = e.y;
    if (e.type & (GPM_MOVE | GPM_DRAG)) draw_pointer();
    translate_gpm_event(e.type, e.buttons, e.x, e.y, e.wdy, held_, out);
  }
}

void gpm_mouse::draw_pointer() {
  if (fd_ < 0 || pointer_x_ <= 0 || gpm_consolefd < 0) return;
  Gpm_DrawPointer(pointer_x_, pointer_y_, gpm_consolefd);
}

}  // namespace term
