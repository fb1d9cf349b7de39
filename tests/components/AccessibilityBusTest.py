#!/usr/bin/python3
"""The window as a screen reader meets it: over the real accessibility bus (AT-SPI), under a
virtual X server with a session bus of its own. Finds the home screen's "Settings" button by
name, presses it through its accessibility action, and checks that the settings sheet opens
with its one named switch; then presses the switch the same way and checks that it reports
itself checked and that the preference was written.

Usage: AccessibilityBusTest.py PATH/TO/pelorin-window
Exits 77 (skipped) where Xvfb, a session bus or pyatspi is missing.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77


def outer(program):
    for tool in ("xvfb-run", "dbus-run-session"):
        if shutil.which(tool) is None:
            print(f"skipped: {tool} is not installed")
            return SKIP
    try:
        import pyatspi  # noqa: F401
    except ImportError:
        print("skipped: pyatspi is not installed")
        return SKIP
    env = dict(os.environ, PELORIN_ATSPI_INNER="1")
    # A bus and a display of our own: nothing of the caller's desktop is read or touched.
    command = ["dbus-run-session", "--", "xvfb-run", "-a", "-s", "-screen 0 1280x1024x24",
               sys.executable, os.path.abspath(__file__), program]
    return subprocess.run(command, env=env, timeout=150).returncode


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


def inner(program):
    import pyatspi

    home = tempfile.mkdtemp(prefix="pelorin-atspi-")
    env = dict(os.environ)
    for name in ("XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"):
        env[name] = os.path.join(home, name)
        os.makedirs(env[name])
    env.update(QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", PELORIN_REDUCE_MOTION="1",
               PELORIN_APPEARANCE="light")
    env.pop("PELORIN_ATSPI_INNER", None)
    # A returning user: the window opens on the home screen, not the onboarding.
    os.makedirs(os.path.join(env["XDG_CONFIG_HOME"], "Pelorin"))
    with open(os.path.join(env["XDG_CONFIG_HOME"], "Pelorin", "Pelorin.conf"), "w") as conf:
        conf.write("[General]\nONBOARDING_COMPLETED_V1=true\n")
    window = subprocess.Popen([program], env=env)
    try:
        def application():
            for app in pyatspi.Registry.getDesktop(0):
                if app is not None and app.get_process_id() == window.pid:
                    return app
            return None

        def named(role, name):
            def probe():
                app = application()
                if app is None:
                    return None
                return pyatspi.findDescendant(
                    app, lambda node: node.getRoleName() == role and node.name == name)
            return probe

        def press(node):
            action = node.queryAction()
            names = [action.getName(i) for i in range(action.nActions)]
            assert "Press" in names, f"{node.name!r} offers no press action, only {names}"
            assert action.doAction(names.index("Press")), f"pressing {node.name!r} was refused"

        settings = wait_for("the Settings button", named("push button", "Settings"))
        press(settings)

        wait_for("the settings sheet, named after its title", named("dialog", "Settings"))
        switch = wait_for("the keep-date switch", named("check box", "Keep Original Creation Date"))
        assert not switch.getState().contains(pyatspi.STATE_CHECKED), "the switch starts on"
        press(switch)
        wait_for("the switch to report itself checked",
                 lambda: switch.getState().contains(pyatspi.STATE_CHECKED))

        stored = os.path.join(env["XDG_CONFIG_HOME"], "Pelorin", "Pelorin.conf")
        wait_for("the preference on disk",
                 lambda: os.path.exists(stored) and "KEEP_ORIGINAL_DATE=true" in open(stored).read())
        print("pressed Settings and the keep-date switch over the accessibility bus")
        return 0
    finally:
        window.terminate()
        try:
            window.wait(10)
        except subprocess.TimeoutExpired:
            window.kill()
        shutil.rmtree(home, ignore_errors=True)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    program = os.path.abspath(sys.argv[1])
    if os.environ.get("PELORIN_ATSPI_INNER") == "1":
        return inner(program)
    return outer(program)


if __name__ == "__main__":
    sys.exit(main())
