"""The window under a screen reader's hands, shared by the accessibility bus tests: a session bus
and a virtual X server of their own, a profile in a temporary folder, and the few things a
screen reader does (find an element by role and name, press it, adjust it, read its value).

A test script calls run(main, program), or script(main) as its entry: run() starts the script
again on a display (Xvfb) and a session bus (dbus-run-session) of its own, so nothing of the
caller's desktop is read or touched, and there calls main(program). It exits 77 (skipped) where
Xvfb, a session bus or pyatspi is missing.
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

SKIP = 77
_INNER = "PELORIN_ATSPI_INNER"


def run(main, program_argument):
    program = os.path.abspath(program_argument)
    if os.environ.get(_INNER) == "1":
        return main(program)
    for tool in ("Xvfb", "dbus-run-session"):
        if shutil.which(tool) is None:
            print(f"skipped: {tool} is not installed")
            return SKIP
    try:
        import pyatspi  # noqa: F401
    except ImportError:
        print("skipped: pyatspi is not installed")
        return SKIP
    xvfb, display = _start_display()
    if xvfb is None:
        print("skipped: Xvfb did not start")
        return SKIP
    try:
        # The display first: the bus's services (the accessibility registry, which makes the
        # keys a test presses) are started by the bus and must find the display.
        env = dict(os.environ, DISPLAY=":" + display, **{_INNER: "1"})
        script = os.path.abspath(sys.modules["__main__"].__file__)
        command = ["dbus-run-session", "--", sys.executable, script, program]
        return subprocess.run(command, env=env, timeout=170).returncode
    finally:
        xvfb.terminate()
        xvfb.wait()


def script(main):
    """A test script's entry: main run as run() does on the program named on the command line,
    exiting with its code; without one program named, the script's own usage."""
    if len(sys.argv) != 2:
        print(sys.modules["__main__"].__doc__)
        sys.exit(2)
    sys.exit(run(main, sys.argv[1]))


def _start_display():
    """An Xvfb of our own and its display number, which the server picks and reports once it
    listens: two tests picking a free number themselves at once (as xvfb-run -a does) can pick
    the same one."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        number = numbers.readline().strip()
    if not number:
        xvfb.wait()
        return None, None
    return xvfb, number


def wait_for(what, probe, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            found = probe()
        except Exception:  # the tree changes under us while the window builds
            found = None
        if found:
            return found
        time.sleep(0.2)
    raise AssertionError(f"timed out waiting for {what}")


def write_photo(path, width=640, height=480, seed=1):
    """A PNG of smooth colour with fine noise: large as a PNG, so a JPEG copy is smaller."""
    state = seed
    rows = []
    for y in range(height):
        row = bytearray([0])
        for x in range(width):
            state = (state * 1103515245 + 12345) & 0x7FFFFFFF
            noise = (state >> 16) % 24
            row += bytes(((x * 255 // width + noise) % 256, (y * 255 // height + noise) % 256,
                          (128 + noise) % 256))
        rows.append(bytes(row))
    _write_png(path, width, height, rows)


def write_large_photo(path, width, height):
    """A large PNG made quickly: each row the one above shifted a pixel, under a band of noise
    rows that keep the file big enough for its pixel count (the decoders refuse a small file
    that claims a huge picture). It takes the window a noticeable time to compress."""
    noise_rows = max(1, (width * height) // (width * 3 * 64))
    base = bytearray()
    state = 7
    for x in range(width):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        noise = (state >> 16) % 24
        base += bytes(((x * 255 // width + noise) % 256, (128 + noise) % 256, (200 - noise) % 256))
    base = bytes(base)
    rows = [b"\0" + os.urandom(width * 3) for _ in range(min(noise_rows, height))]
    for y in range(len(rows), height):
        shift = (y % width) * 3
        rows.append(b"\0" + base[shift:] + base[:shift])
    _write_png(path, width, height, rows)


def _write_png(path, width, height, rows):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as png:
        png.write(b"\x89PNG\r\n\x1a\n")
        png.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        png.write(chunk(b"IDAT", zlib.compress(b"".join(rows), 6)))
        png.write(chunk(b"IEND", b""))


class Window:
    """pelorin-window in a fresh profile. `preferences` are the lines of its [General] group
    (none: a first launch); `photos` (paths relative to the library folder) are made in a
    library of its own, which the window is pointed at; a photo given as (path, width, height)
    is a large one (write_large_photo). `files` are photo files for the window to open."""

    # The phone-sized window these walks were written for (the window's own default follows the
    # screen); Qt's -geometry option wins over the remembered and the default placement.
    window_size = ["-geometry", "430x932+0+0"]

    def __init__(self, program, preferences=None, photos=(), files=(), photo_size=(640, 480)):
        import pyatspi
        self.pyatspi = pyatspi
        self.home = tempfile.mkdtemp(prefix="pelorin-atspi-")
        env = dict(os.environ)
        for name in ("XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"):
            env[name] = os.path.join(self.home, name)
            os.makedirs(env[name])
        env["HOME"] = self.home
        env.update(QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", PELORIN_REDUCE_MOTION="1",
                   PELORIN_APPEARANCE="light")
        env.pop(_INNER, None)
        self.preferences_file = os.path.join(env["XDG_CONFIG_HOME"], "Pelorin", "Pelorin.conf")
        if preferences is not None:
            os.makedirs(os.path.dirname(self.preferences_file))
            with open(self.preferences_file, "w") as conf:
                conf.write("[General]\n" + "".join(line + "\n" for line in preferences))
        arguments = []
        if photos:
            self.library = os.path.join(self.home, "library")
            large = {}   # (width, height) → the first such photo written; the others are its copies
            for seed, photo in enumerate(photos, start=1):
                if isinstance(photo, tuple):
                    path = os.path.join(self.library, photo[0])
                    if photo[1:] in large:
                        shutil.copyfile(large[photo[1:]], path)
                    else:
                        write_large_photo(path, photo[1], photo[2])
                        large[photo[1:]] = path
                else:
                    write_photo(os.path.join(self.library, photo), *photo_size, seed=seed)
            arguments = ["--library", self.library]
        # The accessibility registry up first: a window connecting to the display while the
        # registry starts up on it was seen failing to connect at all.
        pyatspi.Registry.getDesktop(0)
        self.env = env   # for another start in the same session
        self.log_path = os.path.join(self.home, "window.log")
        with open(self.log_path, "w") as log:
            self.process = subprocess.Popen([program, *self.window_size, *arguments, *files], env=env, stderr=log)

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        # What the window wrote, for the test's own log.
        with open(self.log_path, errors="replace") as log:
            sys.stderr.write(log.read())
        shutil.rmtree(self.home, ignore_errors=True)

    def script_errors(self):
        """The errors the window's QML met so far (a binding reading a property of null, …)."""
        with open(self.log_path, errors="replace") as log:
            return [line.rstrip() for line in log if "TypeError" in line or "ReferenceError" in line]

    def __enter__(self):
        return self

    def __exit__(self, exc_type, *_):
        # A flow that went through must also have run clean: no script error on the way.
        errors = self.script_errors() if exc_type is None else []
        self.close()
        assert not errors, "the window's QML met script errors:\n" + "\n".join(errors)

    def application(self):
        for app in self.pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def find(self, role, name, within=None, showing=True):
        """The first element of `role` (the AT-SPI role name) whose name is `name`, or for which
        `name` (a function) is true, below `within` or the application."""
        root = within if within is not None else self.application()
        if root is None:
            return None
        # The client library keeps the states it has read, and an item that only turns visible
        # (its opacity) sends no state change: read them afresh.
        root.clear_cache()
        matches = name if callable(name) else (lambda text: text == name)

        def wanted(node):
            if node.getRoleName() != role or not matches(node.name):
                return False
            return not showing or node.getState().contains(self.pyatspi.STATE_SHOWING)
        return self.pyatspi.findDescendant(root, wanted)

    def wait(self, what, role, name, within=None, seconds=20):
        return wait_for(what, lambda: self.find(role, name, within), seconds)

    def gone(self, what, role, name, seconds=20):
        wait_for(what, lambda: self.find(role, name) is None, seconds)

    def has_state(self, node, state):
        node.clear_cache()
        return node.getState().contains(state)

    def act(self, node, action_name):
        action = node.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        assert action_name in names, f"{node.name!r} offers no {action_name} action, only {names}"
        assert action.doAction(names.index(action_name)), f"{action_name} on {node.name!r} was refused"

    def press(self, node):
        self.act(node, "Press")

    KEYSYMS = {"Escape": 0xFF1B, "Tab": 0xFF09, "Return": 0xFF0D, "space": 0x20, "Left": 0xFF51,
               "Right": 0xFF53, "Page_Down": 0xFF56}

    def focus_window(self):
        """Gives the window the keyboard, as a click on it would under a window manager (there is
        none here). False where xdotool is missing."""
        if shutil.which("xdotool") is None:
            return False
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(self.process.pid)],
                               capture_output=True, text=True, timeout=20)
        for window in found.stdout.split():
            subprocess.run(["xdotool", "windowfocus", "--sync", window], timeout=20)
            return True
        return False

    def key(self, name):
        """A key pressed on the keyboard, through the bus as a screen reader's own keys are."""
        self.pyatspi.Registry.generateKeyboardEvent(self.KEYSYMS[name], None, self.pyatspi.KEY_SYM)

    def preference(self, line):
        return os.path.exists(self.preferences_file) and line in open(self.preferences_file).read()


def check_adjustable(window, node, minimum, maximum, start, step, description):
    """An adjustable element reports its range and value, and moves by its increase and decrease
    actions in `step`s; it is left where it started."""
    value = node.queryValue()
    got = (value.minimumValue, value.maximumValue, value.currentValue)
    assert got == (minimum, maximum, start), f"{node.name!r}: range and value {got}"
    assert node.description == description, f"{node.name!r} reads {node.description!r}"
    window.act(node, "Increase")
    wait_for(f"{node.name!r} to increase", lambda: abs(value.currentValue - (start + step)) < 1e-6, 5)
    window.act(node, "Decrease")
    window.act(node, "Decrease")
    wait_for(f"{node.name!r} to decrease", lambda: abs(value.currentValue - (start - step)) < 1e-6, 5)
    window.act(node, "Increase")
    wait_for(f"{node.name!r} back at its start", lambda: abs(value.currentValue - start) < 1e-6, 5)
