#!/usr/bin/python3
"""The window as a screen reader meets it: over the real accessibility bus (AT-SPI), under a
virtual X server with a session bus of its own. Finds the home screen's "Settings" button by
name, presses it through its accessibility action, and checks that the settings sheet opens
with its one named switch; then presses the switch the same way and checks that it reports
itself checked and that the preference was written. In the picker, the album button reads its
name and the album shown, and opens the album menu when pressed.

Usage: AccessibilityBusTest.py PATH/TO/pelorin-window
Exits 77 (skipped) where Xvfb, a session bus or pyatspi is missing.
"""


from atspi_window import Window, script, wait_for


def main(program):
    import pyatspi

    # A returning user: the window opens on the home screen, not the onboarding.
    with Window(program, preferences=["ONBOARDING_COMPLETED_V1=true"]) as window:
        window.press(window.wait("the Settings button", "push button", "Settings"))

        window.wait("the settings sheet, named after its title", "dialog", "Settings")
        switch = window.wait("the keep-date switch", "check box", "Keep Original Creation Date")
        assert not switch.getState().contains(pyatspi.STATE_CHECKED), "the switch starts on"
        window.press(switch)
        wait_for("the switch to report itself checked",
                 lambda: switch.getState().contains(pyatspi.STATE_CHECKED))
        wait_for("the preference on disk", lambda: window.preference("KEEP_ORIGINAL_DATE=true"))
        print("pressed Settings and the keep-date switch over the accessibility bus")

    # The album button's accessible form is the application's own (it carries a value).
    with Window(program, preferences=["ONBOARDING_COMPLETED_V1=true"], photos=["Trip/a.png"]) as window:
        window.press(window.wait("the photo picker action", "push button", "Choose Photos to Compress"))
        question = window.wait("the library's access question", "dialog",
                               lambda name: name.startswith("Pelorin would like to access"))
        window.press(window.wait("the Allow Access button", "push button", "Allow Access", within=question))
        albums = window.wait("the album button", "push button", "Albums")
        wait_for("the album shown as the button's value", lambda: albums.description == "All Photos")
        assert albums.getState().contains(pyatspi.STATE_FOCUSABLE), "the album button takes no focus"
        wait_for("the library to load", lambda: albums.getState().contains(pyatspi.STATE_SENSITIVE))
        window.press(albums)
        window.wait("the album menu's Trip row", "push button", "Trip")
        print("read and pressed the album button over the accessibility bus")
        return 0


if __name__ == "__main__":
    script(main)
