#!/usr/bin/env python3
"""huem on the Linux console, booted in qemu: the VGA text console or a
framebuffer console.

    console_test.py {vga|framebuffer} HUEM_STATIC SOURCE_DIR CACHE_DIR

Exits 0 when every check holds, 1 on the first that does not, and 77 (with
the reason) where the test cannot run here.
"""

import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vm  # noqa: E402

SKIP = 77
# Each attribute's DAC entry, as a VGA in text mode picks them.
ENTRIES = [0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63]
# The table: attribute n on row n + 2, its R field in columns 6-8, its
# swatch in column 33; the Message field on row 8.
TABLE_ROW0 = 2
R_COL = 7
SWATCH_COL = 33
MESSAGE_ROW = 8
# The hue wheel: its thumb and its figure.
HUE_ROW = 21
HUE_THUMB_COL = 24
MODES = {
    "vga": "",
    # The kernel's VESA driver, in a mode with 8 bits a channel.
    "framebuffer": "vga=0x315",
}


class Failure(Exception):
    pass


def skip(reason):
    print("SKIP: " + reason)
    sys.exit(SKIP)


def check(condition, what):
    if not condition:
        raise Failure(what)
    print("ok: " + what)


def wait_until(what, timeout, probe):
    end = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.2)


def level_8(six):
    return (six << 2) | (six >> 4)


def palette_file_colours(path):
    with open(path, "rb") as f:
        data = f.read()
    dac = data[9:9 + 768]
    return [tuple(level_8(v) for v in dac[3 * e:3 * e + 3]) for e in ENTRIES], \
        [tuple(dac[3 * e:3 * e + 3]) for e in ENTRIES]


def vga_default_levels():
    levels = []
    for a in range(16):
        if a == 6:
            levels.append((42, 21, 0))
        else:
            base = 21 if a & 8 else 0
            levels.append(tuple(base + (42 if a & bit else 0) for bit in (4, 2, 1)))
    return levels


def page_origin(cols, rows):
    """Where the 80x25 page sits on a console: centred on a larger one."""
    return max(0, (cols - 80) // 2), (rows - 25) // 2 if rows >= 25 else rows - 24


class ConsoleRun:
    def __init__(self, machine, mode):
        self.vm = machine
        self.mode = mode
        # The page's top-left cell on the console, known once huem draws.
        self.left, self.top = 0, 0

    def page_text(self, s, row, start=0, end=80):
        return s.text(self.top + row, self.left + start, self.left + end)

    def screen(self):
        return self.vm.vcsa()

    def cell_pixel(self, pic, screen, col, row):
        cw, ch = pic.width // screen.cols, pic.height // screen.rows
        return pic.rgb(col * cw + cw // 2, row * ch + ch // 2)

    def swatches(self):
        s = self.screen()
        pic = self.vm.screendump("swatches.ppm")
        return [self.cell_pixel(pic, s, self.left + SWATCH_COL, self.top + TABLE_ROW0 + a)
                for a in range(16)]

    def expect_swatches(self, levels, what):
        want = [tuple(level_8(v) for v in rgb) for rgb in levels]

        def close():
            got = self.swatches()
            # The emulated VGA widens 6-bit levels its own way (by up to 3).
            return all(abs(g - w) <= 3 for gs, ws in zip(got, want) for g, w in zip(gs, ws))
        try:
            wait_until(what, 10, close)
        except Failure:
            raise Failure("%s: swatches %s, want %s" % (what, self.swatches(), want))
        print("ok: " + what)

    def table_levels(self, s):
        rows = []
        for a in range(16):
            fields = self.page_text(s, TABLE_ROW0 + a, 5, 17).split()
            rows.append(tuple(int(f) for f in fields))
        return rows

    def start_huem(self, command=None):
        """Types huem into tty1's shell, as a user does; or, with
        `command`, starts it from the serial shell on a console that is
        not its own. The screen just before huem, and the editor's."""
        before = self.screen()
        if command:
            self.vm.shell("%s </dev/tty1 >/dev/tty1 2>&1 &" % command)
        else:
            self.vm.type_line("huem")

        def drawn():
            s = self.screen()
            self.left, self.top = page_origin(s.cols, s.rows)
            return s if "Attr  R   G   B" in self.page_text(s, 1) else None
        return before, wait_until("the editor on tty1", 30, drawn)

    def quit_huem(self):
        self.vm.key("alt-q")
        wait_until("huem to end on Alt-Q", 10, self.huem_ended)

    def expect_screen_back(self, before, what):
        """After a huem typed at the prompt of `before`: that screen with
        the line typed, and the shell's next prompt below it."""
        row, col = before.cursor_row, before.cursor_col
        prompt = before.text(row)[:col]

        def back():
            s = self.screen()
            return s if (all(s.text(r) == before.text(r) for r in range(row)) and
                         s.text(row).rstrip() == prompt + "huem" and
                         s.text(row + 1).rstrip() == prompt.rstrip() and
                         (s.cursor_col, s.cursor_row) == (col, row + 1)) else None
        try:
            wait_until(what, 10, back)
        except Failure:
            s = self.screen()
            raise Failure("%s: the screen is now\n%s\ncursor %d,%d" % (
                what, "\n".join(s.text(r).rstrip() for r in range(s.rows)),
                s.cursor_col, s.cursor_row))
        # The shell writes its next prompt in the colours the console is
        # left in: the shell's own, not the editor's last.
        s = self.screen()
        prompt_attrs = [s.attr(c, row + 1) for c in range(len(prompt.rstrip()))]
        check(prompt_attrs == [before.attr(c, row) for c in range(len(prompt.rstrip()))],
              "%s: the next prompt in the shell's colours (%s)" % (
                  what, [hex(a) for a in prompt_attrs]))
        # And what the display shows: the swatches' cells are as dark as
        # the blank cell in the corner.
        s = self.screen()
        pic = self.vm.screendump("back.ppm")
        blank = self.cell_pixel(pic, s, s.cols - 1, s.rows - 1)
        shown = [self.cell_pixel(pic, s, self.left + SWATCH_COL, self.top + TABLE_ROW0 + a)
                 for a in range(16)]
        check(all(p == blank for p in shown), "%s (on the display too: %s)" % (what, blank))

    def huem_ended(self):
        return self.vm.shell("pidof huem")[1] != 0

    def point_at(self, col, row):
        """Moves gpm's pointer until the editor's is over the page's cell."""
        base = self.screen()
        # qemu keeps what a full mouse queue could not take until the next
        # motion: one packet at a time, with time for the guest to read it,
        # then empty motions until nothing is left over.
        for _ in range(8):
            self.vm.monitor("mouse_move -127 -127")
            time.sleep(0.1)
        for _ in range(5):
            self.vm.monitor("mouse_move 0 0")
            time.sleep(0.1)
        wait_until("the pointer in the corner", 10,
                   lambda: self.screen().attr(0, 0) != base.attr(0, 0))
        # Off a centred page, the editor's pointer waits at the page's
        # corner while gpm's crosses the margin: give it time to get there.
        time.sleep(0.5)
        corner = self.screen()

        def pointer():
            # The editor's pointer, and gpm's, which leads it and is drawn
            # off the editor's page too: where the two part, gpm's is the
            # one that is not where the editor's was.
            # Only the page is looked at: gpm's pointer in the margin
            # counts as the editor's, held at the page's edge.
            now = self.screen()
            moved = [(c, r) for r in range(25) for c in range(80)
                     if (c, r) != (0, 0) and now.attr(self.left + c, self.top + r) !=
                     corner.attr(self.left + c, self.top + r)]
            if len(moved) == 2 and at in moved:
                moved.remove(at)
            if not moved:
                return (0, 0)
            return moved[0] if len(moved) == 1 else None

        # gpm moves a cell for about 10 steps across and 16 to 20 down, more
        # or less as it pleases: go part of the way at a time, so as never
        # to overshoot off the editor's page, and go on from wherever the
        # pointer landed.
        def steps(cells, per_cell):
            if cells == 0:
                return 0
            return int(cells * per_cell * 0.7) or (per_cell if cells > 0 else -per_cell)

        at = (0, 0)
        path = [at]
        end = time.monotonic() + 60
        while at != (col, row) and time.monotonic() < end:
            self.vm.monitor("mouse_move %d %d" % (steps(col - at[0], 10), steps(row - at[1], 16)))
            last = at
            try:
                at = wait_until("the pointer to move from %s" % (last,), 3,
                                lambda: (lambda p: p if p and p != last else None)(pointer()))
            except Failure:
                at = pointer() or last
            path.append(at)
        check(at == (col, row), "the pointer is over %d,%d (by %s)" % (col, row, path))

    def click(self, col, row):
        self.point_at(col, row)
        self.vm.monitor("mouse_button 1")
        time.sleep(0.3)
        self.vm.monitor("mouse_button 0")

    def hue(self):
        return int(self.page_text(self.screen(), HUE_ROW, 74, 78))

    def run(self, source):
        m = self.vm
        m.shell("true")  # past the shell's banner
        vtcons = [line.strip() for line in m.shell("cat /sys/class/vtconsole/vtcon*/name")[0]
                  .replace("/ # ", "").splitlines() if line.strip()]
        framebuffer = "frame buffer" in m.shell(
            "for v in /sys/class/vtconsole/vtcon*; do [ $(cat $v/bind) = 1 ] && cat $v/name; done"
        )[0]
        check(framebuffer == (self.mode == "framebuffer"),
              "the console is drawn by %s (%s)" % (
                  "a framebuffer" if framebuffer else "the VGA in text mode", ", ".join(vtcons)))
        # The shell on tty1 starts on a screen of its own: one it has just
        # cleared, so that nothing scrolls.
        m.type_line("clear")
        wait_until("the shell on tty1 to clear its screen", 10,
                   lambda: (lambda s: s.cursor_row == 0 and s.text(0).strip() == "/ #")(
                       self.screen()))

        before, s = self.start_huem()
        check(s.cols >= 80 and s.rows >= 25, "huem draws on a %dx%d console" % (s.cols, s.rows))
        check(self.page_text(s, 0, 0, 2) == "\u250c\u2500",
              "the frame is drawn in box characters on a UTF-8 console without a locale, "
              "its corner at %d,%d" % (self.left, self.top))
        swatch_attrs = [s.attr(self.left + SWATCH_COL, self.top + TABLE_ROW0 + a)
                        for a in range(16)]
        check(all(attr & 0x0F == a for a, attr in enumerate(swatch_attrs)),
              "each swatch in its own attribute, dark ones without bold: %s" %
              [hex(attr) for attr in swatch_attrs])
        defaults = vga_default_levels()
        self.expect_swatches(defaults, "the swatches show the console's palette at start")
        check(self.page_text(s, MESSAGE_ROW, 45, 76).strip() == "",
              "no mouse notice with gpm running: %r" % self.page_text(s, MESSAGE_ROW))

        # A drag on the hue wheel of the selected colour, button held all the way.
        hue = self.hue()
        self.point_at(HUE_THUMB_COL, HUE_ROW)
        m.monitor("mouse_button 1")
        time.sleep(0.3)
        for _ in range(5):
            m.monitor("mouse_move 10 0")
            time.sleep(0.2)
        wait_until("the drag to turn the hue wheel", 10, lambda: self.hue() > hue)
        m.monitor("mouse_button 0")
        check(self.hue() > hue, "a drag through gpm turns the hue wheel: %d -> %d" %
              (hue, self.hue()))
        m.key("f10")
        wait_until("F10 to reset the wheel", 10, lambda: self.hue() == hue)
        # The pointer is still on the hue wheel's row, right of its thumb:
        # a notch up there turns it a step up, one down a step back. This
        # gpm reads the byte of a notch down after one up as the wheel's
        # buttons let go, and loses that one: the next one is seen.
        m.monitor("mouse_move 0 0 1")
        up = wait_until("a notch of the wheel through gpm to turn the hue wheel", 10,
                        lambda: (lambda h: h if h > hue else None)(self.hue()))
        for _ in range(2):
            m.monitor("mouse_move 0 0 -1")
            try:
                wait_until("a notch down", 3, lambda: self.hue() < up)
                break
            except Failure:
                pass
        check(self.hue() == hue, "the scroll wheel through gpm turns the hue wheel a step up "
              "and a step down: %d -> %d -> %d" % (hue, up, self.hue()))
        m.key("f10")
        wait_until("F10 to reset the wheel", 10, lambda: self.hue() == hue)

        # Attribute 3's R: 0 -> 1, seen on a swatch no cell of which is drawn again.
        self.click(R_COL, TABLE_ROW0 + 3)
        wait_until("the click to raise attribute 3's red", 10,
                   lambda: self.table_levels(self.screen())[3][0] != 0)
        # The console took gpm's pointer off with the frame the click
        # drew: it is drawn again, with no motion to bring it back.
        wait_until("gpm's pointer back over the cell clicked", 5, lambda: (lambda s: s.attr(
            self.left + R_COL, self.top + TABLE_ROW0 + 3) == s.attr(
            self.left + R_COL - 1, self.top + TABLE_ROW0 + 3) ^ 0x77)(self.screen()))
        print("ok: gpm's pointer is drawn again after a click that changed the screen")
        raised = list(defaults)
        raised[3] = (1, 42, 42)
        self.expect_swatches(raised, "a click through gpm changes the colour on the whole screen")

        m.key("f10")
        wait_until("F10 to reset the table", 10,
                   lambda: self.table_levels(self.screen())[3][0] == 0)
        self.expect_swatches(defaults, "F10 brings the default palette back")

        self.quit_huem()
        self.expect_screen_back(before, "Alt-Q gives the shell its screen back, cursor and all")

        # A signal that would end huem gives it back too. SIGTSTP stops
        # huem typed into a shell with job control, which then has its
        # screen back, and fg draws the editor anew; a huem whose group no
        # shell controls gives the screen back, takes the console again
        # at once and draws the editor anew.
        before, _ = self.start_huem()
        m.shell("kill -TSTP $(pidof huem)")
        time.sleep(1)
        check(not self.huem_ended(), "SIGTSTP leaves huem to be continued")
        stat, _ = m.shell("cat /proc/$(pidof huem)/stat")
        if stat.split(")")[-1].split()[0] == "T":
            check("Attr  R   G   B" not in self.page_text(self.screen(), 1),
                  "SIGTSTP gives the shell its screen while huem is stopped")
            m.type_line("fg")
        wait_until("the editor drawn again after SIGTSTP", 10, lambda: (
            "Attr  R   G   B" in self.page_text(self.screen(), 1)))
        print("ok: huem stopped and continued is drawn again")
        m.shell("kill -USR1 $(pidof huem)")
        wait_until("huem to end on SIGUSR1", 10, self.huem_ended)
        # The shell that ran it says how it ended, after the screen of before.
        after = self.screen().chars()
        check(after[:before.cols] == before.chars()[:before.cols] and b"Attr" not in after,
              "SIGUSR1 gives the screen of before back, after a SIGTSTP too: %r" %
              after.rstrip(b" ")[:160])

        out, status = m.shell("huem LOAD /pal/dusk.pal >/dev/tty1")
        check(status == 0, "huem LOAD on the console succeeds")
        _, dusk = palette_file_colours(os.path.join(source, "palettes", "dusk.pal"))
        # The screen given back is in attribute 07: its blank cells, drawn
        # before the LOAD, take the new colour 0 at once.
        blank = wait_until("LOAD's colour 0 on the screen", 10, lambda: (lambda s, p: (
            lambda rgb: rgb if all(abs(g - level_8(w)) <= 3 for g, w in zip(rgb, dusk[0]))
            else None)(self.cell_pixel(p, s, 60, 12)))(self.screen(),
                                                       self.vm.screendump("load.ppm")))
        check(blank, "huem LOAD recolours what is on the screen already: %s" % (blank,))
        before, s = self.start_huem()
        want = [tuple(v * 100 // 63 for v in rgb) for rgb in dusk]
        check(self.table_levels(s) == want, "the next huem reads the palette LOAD set")
        self.expect_swatches(dusk, "and shows it on the console")
        m.key("f10")
        self.expect_swatches(defaults, "F10 after a LOAD brings the default palette back")
        self.quit_huem()
        self.expect_screen_back(before, "and Alt-Q the shell's screen")

        m.shell("killall gpm; sleep 0.5")
        _, s = self.start_huem()
        check(self.page_text(s, MESSAGE_ROW, 36).find("No mouse (no gpm): Tab, arrows") >= 0,
              "without gpm the Message line says there is no mouse: %r" %
              self.page_text(s, MESSAGE_ROW))
        # The focus starts on colour 0's number: Right to its R, Enter
        # raises it by one level (1%), F10 takes it back.
        m.key("right")
        m.key("ret")
        wait_until("Right and Enter to raise colour 0's red without a mouse", 10, lambda: re.findall(
            r"\d+", self.page_text(self.screen(), TABLE_ROW0, 5, 10)) == ["1"])
        # Ctrl-Z undoes it: the console's suspend character is off.
        m.key("ctrl-z")
        wait_until("Ctrl-Z to undo the raise", 10, lambda: re.findall(
            r"\d+", self.page_text(self.screen(), TABLE_ROW0, 5, 10)) == ["0"])
        m.key("f10")
        self.quit_huem()

        # A user on a console that is not theirs may neither set the
        # kernel's map nor read the screen back. The map still holds
        # dusk, which such a huem must not take for the screen's colours.
        if self.mode == "vga":
            self.start_huem("su -s /bin/sh user -c huem")
            self.expect_swatches(defaults, "without the right to the kernel's map, huem starts "
                                 "from the VGA colours and sets them all")
            self.quit_huem()
            s = self.screen()
            check(s.chars().strip(b" ") == b"" and (s.cursor_col, s.cursor_row) == (0, 0),
                  "without /dev/vcsa the screen is cleared and the cursor is at the top")
            # A user at the console's own shell may set the map (it is
            # their terminal) but may still not read the screen back: the
            # shell's next prompt comes at the top of a cleared screen.
            m.type_line("su -s /bin/sh user")
            wait_until("the user's shell on tty1", 10,
                       lambda: (lambda s: s.text(s.cursor_row).rstrip() == "/ $")(self.screen()))
            self.start_huem()
            self.quit_huem()
            wait_until("the user's prompt at the top of a cleared screen", 10, lambda: (
                lambda s: s.text(0).rstrip() == "/ $" and s.chars()[s.cols:].strip(b" ") == b""
                and (s.cursor_col, s.cursor_row) == (4, 0))(self.screen()))
            print("ok: typed by a user without /dev/vcsa, Alt-Q leaves a cleared screen")
            m.type_line("exit")


def main():
    if len(sys.argv) != 5 or sys.argv[1] not in MODES:
        print(__doc__)
        return 2
    mode, huem, source, cache = sys.argv[1:]
    for tool in ("qemu-system-x86_64", "busybox", "gpm", "ldd", "apt-get", "dpkg-deb"):
        if not shutil.which(tool) and not os.path.exists("/usr/sbin/" + tool):
            skip("%s is not installed (scripts/setup installs it)" % tool)
    if not os.path.exists(huem):
        skip("no static huem at %s (it needs libgpm's static library)" % huem)
    fetch = subprocess.run([os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                         "fetch-kernel"), cache],
                           capture_output=True, text=True, timeout=900)
    if fetch.returncode != 0:
        skip("Debian's 6.1 kernel could not be fetched: " + fetch.stderr.strip()[-500:])
    kernel = fetch.stdout.strip().splitlines()[-1]
    modules = glob.glob(os.path.join(cache, "root", "modules", "psmouse.ko*"))
    if not modules:
        skip("the kernel package has no PS/2 mouse driver")
    os.makedirs(os.path.join(cache, "runs"), exist_ok=True)
    work = tempfile.mkdtemp(prefix=mode + "-", dir=os.path.join(cache, "runs"))
    initrd = os.path.join(work, "initrd.gz")
    vm.build_initramfs(initrd, huem, modules[0], glob.glob(os.path.join(source, "palettes", "*.pal")))
    with open(os.path.join(work, "serial.log"), "wb") as log:
        try:
            machine = vm.Vm(work, kernel, initrd, MODES[mode], log=log)
        except vm.VmError as e:
            skip("qemu could not start: %s" % e)
        try:
            machine.wait_serial("HUEM-VM-READY", 120)
            ConsoleRun(machine, mode).run(source)
        except (Failure, vm.VmError) as e:
            print("FAIL (%s console): %s" % (mode, e))
            try:
                print("the kernel's last words:\n" + machine.shell(
                    "dmesg | tail -n 5; grep -v selected /tmp/gpm.log | tail -n 60; cat /tmp/huem.log")[0])
            except (vm.VmError, OSError):
                pass
            print("the serial log and screendumps are in " + work)
            return 1
        finally:
            machine.close()
    shutil.rmtree(work, ignore_errors=True)
    print("PASS: huem on the %s console" % mode)
    return 0


if __name__ == "__main__":
    sys.exit(main())
