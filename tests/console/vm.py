"""A small Linux system in qemu for trying huem on the real console.

The initramfs holds busybox, a static huem, gpm and the PS/2 mouse driver;
busybox's init runs a login shell on tty1, where the test types through the
QEMU monitor (keys, mouse) as a user would, and looks at it through
screendump and /dev/vcsa1, read over a shell on the serial line.
Every wait has a deadline.
"""

import base64
import gzip
import io
import os
import shutil
import socket
import subprocess
import time

INIT = r"""#!/bin/busybox sh
/bin/busybox --install -s /bin
mount -t proc proc /proc
mount -t sysfs sys /sys
mount -t devtmpfs dev /dev
mkdir -p /var/run /tmp /root
insmod /lib/psmouse.ko
n=0
while [ ! -e /dev/input/mice ] && [ $n -lt 50 ]; do sleep 0.1; n=$((n+1)); done
(gpm -D -m /dev/input/mice -t imps2 -a 1 >/tmp/gpm.log 2>&1; echo "gpm ended $?" >>/tmp/gpm.log) &
n=0
while [ ! -e /dev/gpmctl ] && [ $n -lt 50 ]; do sleep 0.1; n=$((n+1)); done
export TERM=linux HOME=/root PATH=/bin
# busybox's init, as a small system has it: a login shell on tty1 for the
# keys the test types, and the test's own shell on the serial line.
exec /bin/init
"""
INITTAB = b"""tty1::respawn:-/bin/sh
ttyS0::respawn:/bin/serial-shell
"""
# Commands come through a pipe, so the shell is not interactive: busybox's
# line editor takes the SIGCHLD of a job that ends while it waits at the
# prompt for the end of its input. dd hands each byte on as it comes, where
# cat held the lines back.
SERIAL_SHELL = b"""#!/bin/sh
export TERM=linux
stty -echo
echo HUEM-VM-READY
dd bs=1 2>/dev/null | sh
"""


# qemu's names of the keys that type what a line needs besides letters and
# digits.
KEY_NAMES = {" ": "spc", "-": "minus", "/": "slash", ".": "dot", "=": "equal"}


class VmError(Exception):
    pass


def shared_libraries(program):
    """What `program` loads, as ldd lists them (paths on this machine)."""
    out = subprocess.run(["ldd", program], capture_output=True, text=True).stdout
    libs = []
    for line in out.splitlines():
        parts = line.split()
        for p in parts:
            if p.startswith("/"):
                libs.append(p)
                break
    return libs


def cpio_newc(entries):
    """A newc archive of (path, mode, data or None for a directory)."""
    out = io.BytesIO()
    ino = 1

    def pad(n):
        out.write(b"\0" * ((4 - n % 4) % 4))

    def header(name, mode, size):
        nonlocal ino
        fields = [ino, mode, 0, 0, 1, 0, size, 0, 0, 0, 0, len(name) + 1, 0]
        h = b"070701" + b"".join(b"%08X" % f for f in fields)
        out.write(h + name + b"\0")
        pad(len(h) + len(name) + 1)
        ino += 1

    for path, mode, data in entries:
        name = path.encode()
        header(name, mode, len(data) if data is not None else 0)
        if data is not None:
            out.write(data)
            pad(len(data))
    header(b"TRAILER!!!", 0, 0)
    return out.getvalue()


def build_initramfs(path, huem, module, palettes):
    busybox = shutil.which("busybox") or "/bin/busybox"
    gpm = shutil.which("gpm") or "/usr/sbin/gpm"
    dirs = ["bin", "dev", "proc", "sys", "tmp", "lib", "pal", "var", "var/run", "root"]
    entries = [(d, 0o40755, None) for d in dirs]

    def add(dest, src, mode=0o100755):
        with open(src, "rb") as f:
            entries.append((dest, mode, f.read()))

    add("bin/busybox", busybox)
    add("bin/huem", huem)
    add("bin/gpm", gpm)
    add("lib/psmouse.ko", module, 0o100644)
    made = set(dirs)
    for lib in shared_libraries(gpm):
        d = os.path.dirname(lib).lstrip("/")
        parts = d.split("/")
        for k in range(1, len(parts) + 1):
            sub = "/".join(parts[:k])
            if sub not in made:
                entries.append((sub, 0o40755, None))
                made.add(sub)
        add(lib.lstrip("/"), os.path.realpath(lib))
    for name in palettes:
        add("pal/" + os.path.basename(name), name, 0o100644)
    # A user who owns nothing of the console, for the unprivileged run.
    entries.append(("etc", 0o40755, None))
    entries.append(("etc/passwd", 0o100644, b"root:x:0:0::/root:/bin/sh\nuser:x:1000:1000::/tmp:/bin/sh\n"))
    entries.append(("etc/group", 0o100644, b"root:x:0:\nuser:x:1000:\n"))
    entries.append(("etc/shells", 0o100644, b"/bin/sh\n"))
    entries.append(("etc/inittab", 0o100644, INITTAB))
    # init names the serial console's terminal for everyone; a console's
    # login names its own, as getty does.
    entries.append(("etc/profile", 0o100644, b"export TERM=linux\n"))
    entries.append(("bin/serial-shell", 0o100755, SERIAL_SHELL))
    entries.append(("init", 0o100755, INIT.encode()))
    with open(path, "wb") as f:
        f.write(gzip.compress(cpio_newc(entries), 1))


class Vm:
    def __init__(self, workdir, kernel, initrd, append="", log=None):
        self.workdir = workdir
        self.mon_path = os.path.join(workdir, "monitor.sock")
        self.ser_path = os.path.join(workdir, "serial.sock")
        self.serial_text = b""
        self.log = log
        self.marker = 0
        cmd = [
            "qemu-system-x86_64", "-accel", "tcg", "-m", "256", "-smp", "1",
            "-display", "none", "-nodefaults", "-vga", "std", "-no-reboot",
            "-kernel", kernel, "-initrd", initrd,
            "-append", "console=ttyS0 loglevel=1 " + append,
            "-monitor", "unix:%s,server=on,wait=off" % self.mon_path,
            "-serial", "unix:%s,server=on,wait=off" % self.ser_path,
        ]
        self.proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL,
                                     stderr=open(os.path.join(workdir, "qemu.err"), "wb"))
        self.mon = self._connect(self.mon_path)
        self.ser = self._connect(self.ser_path)
        self._read_monitor(10)

    def _connect(self, path, timeout=20):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if self.proc.poll() is not None:
                raise VmError("qemu ended: " + self._qemu_err())
            try:
                s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                s.connect(path)
                return s
            except OSError:
                time.sleep(0.1)
        raise VmError("qemu's socket %s never came" % path)

    def _qemu_err(self):
        try:
            with open(os.path.join(self.workdir, "qemu.err"), "rb") as f:
                return f.read().decode(errors="replace")[-2000:]
        except OSError:
            return ""

    def _read_monitor(self, timeout):
        data = b""
        end = time.monotonic() + timeout
        while not data.endswith(b"(qemu) "):
            left = end - time.monotonic()
            if left <= 0:
                raise VmError("the monitor did not answer: %r" % data[-200:])
            self.mon.settimeout(left)
            chunk = self.mon.recv(65536)
            if not chunk:
                raise VmError("the monitor closed")
            data += chunk
        return data.decode(errors="replace")

    def monitor(self, command, timeout=20):
        self.mon.sendall(command.encode() + b"\n")
        return self._read_monitor(timeout)

    def wait_serial(self, text, timeout):
        want = text.encode()
        end = time.monotonic() + timeout
        while want not in self.serial_text:
            left = end - time.monotonic()
            if left <= 0:
                raise VmError("no %r on the serial line within %ds; last: %r" %
                              (text, timeout, self.serial_text[-500:]))
            self.ser.settimeout(left)
            try:
                chunk = self.ser.recv(65536)
            except socket.timeout:
                continue
            if not chunk:
                raise VmError("the serial line closed")
            if self.log:
                self.log.write(chunk)
            self.serial_text += chunk
        at = self.serial_text.index(want) + len(want)
        before = self.serial_text[:at - len(want)]
        self.serial_text = self.serial_text[at:]
        return before.decode(errors="replace")

    def shell(self, command, timeout=30):
        """Runs `command` in the serial shell; its output and status."""
        self.marker += 1
        m = self.marker
        # The marker is computed, so an echo of the line cannot pass for it.
        self.ser.sendall(("%s\necho \"@@$((%d+1))@@ $?\"\n" % (command, m - 1)).encode())
        out = self.wait_serial("@@%d@@ " % m, timeout)
        status = self.wait_serial("\n", 5).strip()
        return out, int(status or "0")

    def key(self, name):
        self.monitor("sendkey " + name)

    def type_line(self, text):
        """Types `text` and Enter on the console's keyboard, as a user does."""
        for ch in text:
            if ch.isupper():
                self.key("shift-" + ch.lower())
            else:
                self.key(KEY_NAMES.get(ch, ch))
        self.key("ret")

    def screendump(self, name):
        path = os.path.join(self.workdir, name)
        if os.path.exists(path):
            os.remove(path)
        self.monitor("screendump " + path)
        end = time.monotonic() + 10
        while not os.path.exists(path) and time.monotonic() < end:
            time.sleep(0.05)
        return read_ppm(path)

    def vcsa(self, device="/dev/vcsa1"):
        out, status = self.shell("echo B64; base64 %s; echo E64" % device)
        if status != 0:
            raise VmError("could not read %s: %s" % (device, out))
        text = out.split("B64", 1)[1].split("E64", 1)[0]
        return Screen(base64.b64decode("".join(text.split())))

    def close(self):
        if self.proc.poll() is None:
            try:
                self.monitor("quit", timeout=5)
            except (VmError, OSError):
                pass
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait(5)
        for s in (self.mon, self.ser):
            s.close()


class Screen:
    """A console's text as /dev/vcsa holds it."""

    def __init__(self, raw):
        self.rows, self.cols, self.cursor_col, self.cursor_row = raw[0], raw[1], raw[2], raw[3]
        self.cells = raw[4:]

    def char(self, col, row):
        return self.cells[2 * (row * self.cols + col)]

    def attr(self, col, row):
        return self.cells[2 * (row * self.cols + col) + 1]

    def text(self, row, start=0, end=None):
        end = self.cols if end is None else end
        return bytes(self.char(c, row) for c in range(start, end)).decode("cp437")

    def chars(self):
        return bytes(self.cells[0::2])


class Picture:
    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels

    def rgb(self, x, y):
        k = 3 * (y * self.width + x)
        return tuple(self.pixels[k:k + 3])


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    at = 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    if fields[0] != b"P6":
        raise VmError("screendump is not a PPM")
    width, height = int(fields[1]), int(fields[2])
    return Picture(width, height, data[at + 1:at + 1 + 3 * width * height])
