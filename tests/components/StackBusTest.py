#!/usr/bin/python3
"""The window's presented screens as one stack, climbed with the mouse, the wheel and the
keyboard in the real window and read over the accessibility bus (AT-SPI): home, settings and
about; the access question; the picker, the compression screen, the results, the comparison,
the slider comparison, the viewer and its share sheet. At each level only the top screen is
showing on the bus, a mouse click on it works, Ctrl + wheel zooms where the screen zooms and the
wheel scrolls what is taller than the window; Escape closes exactly one screen and the keyboard
goes back to the control that opened it. A double click in the viewer leaves the comparison
under it as it was. Disabled controls (a covered screen's, Continue before a choice) read as
not sensitive; the compression note, the results' figures and the comparison's saving read as
text; the quality slider's value is the percent it shows.

Usage: StackBusTest.py PATH/TO/pelorin-window
Exits 77 (skipped) where Xvfb, a session bus, pyatspi or xdotool is missing.
"""

import re
import shutil
import subprocess
import time

from atspi_window import SKIP, Window, check_adjustable, script, wait_for

SIZE = re.compile(r"^\d[\d.,]* (B|kB|MB)$")


def main(program):
    import pyatspi

    if shutil.which("xdotool") is None:
        print("skipped: xdotool is not installed")
        return SKIP

    returning_user = ["ONBOARDING_COMPLETED_V1=true", "HAS_LAUNCHED_BEFORE_REVIEW_CHECK=true"]
    # Enough photos for the results to be taller than the window.
    photos = [f"Trip/p{i:02}.png" for i in range(18)]
    with Window(program, preferences=returning_user, photos=photos, photo_size=(160, 120)) as window:
        app = window.application

        def showing(node):
            node.clear_cache()
            return node.getState().contains(pyatspi.STATE_SHOWING)

        def button(name, within=None, seconds=20):
            return window.wait(f"the button {name!r}", "push button", name, within, seconds)

        def extents(node):
            box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            return box.x, box.y, box.width, box.height

        def centre(node):
            x, y, w, h = extents(node)
            return x + w // 2, y + h // 2

        def xdo(*arguments):
            subprocess.run(["xdotool", *map(str, arguments)], check=True, timeout=20)

        def click(node, count=1):
            x, y = centre(node)
            xdo("mousemove", "--sync", x, y)
            xdo("click", "--repeat", count, "--delay", 80, 1)

        def wheel(node, down=True, steps=3, ctrl=False):
            x, y = centre(node)
            xdo("mousemove", "--sync", x, y)
            if ctrl:
                xdo("keydown", "ctrl")
            xdo("click", "--repeat", steps, "--delay", 40, 5 if down else 4)
            if ctrl:
                xdo("keyup", "ctrl")

        def focused(node):
            node.clear_cache()
            return node.getState().contains(pyatspi.STATE_FOCUSED)

        def only_showing(top_name, gone):
            """The dialog named top_name is showing; none of the `gone` buttons (below it) is."""
            window.wait(f"the {top_name!r} dialog", "dialog", top_name)
            for name in gone:
                assert window.find("push button", name) is None, f"{name!r} shows under {top_name!r}"

        def escape_back_to(opener, gone_role, gone_name):
            window.key("Escape")
            window.gone(f"{gone_name!r} to close", gone_role, gone_name)
            wait_for(f"the keyboard back on {opener.name!r}", lambda: focused(opener), 5)

        window.focus_window()

        # Home, then settings and about over it: opened with the mouse, closed with Escape.
        settings = button("Settings")
        click(settings)
        only_showing("Settings", ["Settings", "Choose Photos to Compress"])
        about = button("About")
        click(about)
        only_showing("About", ["About", "Contact Support"])
        licences = window.wait("the licences", "label", "About")
        start = extents(licences)[1]
        wheel(window.find("dialog", "About"), steps=4)
        wait_for("the wheel to scroll the licences", lambda: extents(licences)[1] < start, 5)
        after_wheel = extents(licences)[1]
        window.key("Page_Down")
        wait_for("Page Down to scroll the licences", lambda: extents(licences)[1] < after_wheel, 5)
        escape_back_to(about, "dialog", "About")
        escape_back_to(settings, "dialog", "Settings")

        # The picker, after the access question answered with Enter (its default button).
        choose = button("Choose Photos to Compress")
        click(choose)
        question = window.wait("the library's access question", "dialog",
                               lambda name: name.startswith("Pelorin would like to access"))
        allow = button("Allow Access", within=question)
        wait_for("the default button to have the keyboard", lambda: focused(allow), 5)
        window.key("Return")

        def cells():
            return pyatspi.findAllDescendants(app(), lambda node: node.getRoleName() == "push button"
                                              and SIZE.match(node.name) is not None and showing(node))
        wait_for("every photo's cell", lambda: len(cells()) == len(photos), 30)
        assert window.find("push button", "Settings") is None, "home shows under the picker"
        # Disabled controls say so: the covered home screen's, and Continue (hidden meanwhile)
        # until a photo is chosen.
        sensitive = (pyatspi.STATE_SENSITIVE, pyatspi.STATE_ENABLED)

        def usable(node):
            return all(window.has_state(node, state) for state in sensitive)

        def unusable(node):
            return not any(window.has_state(node, state) for state in sensitive)
        assert unusable(window.find("push button", "Settings", showing=False)), "covered Settings reads as usable"
        proceed = window.find("push button", "Continue", showing=False)
        assert proceed is not None and unusable(proceed), "Continue reads as usable before a photo is chosen"
        for cell in cells():
            click(cell)
        wait_for("Continue to read as usable", lambda: usable(proceed), 5)
        click(proceed)

        # The compression screen and its results.
        compress = button("Compress Photos")
        assert window.find("push button", "Continue") is None, "the picker shows under the compression screen"
        window.wait("the compression screen's note", "label", lambda name: name.startswith("Exported format is JPG"))
        # The quality slider reads in whole percent, as its bubble shows it, and steps by one.
        quality = window.wait("the quality slider", "slider", "Quality")
        start = quality.queryValue().currentValue
        check_adjustable(window, quality, minimum=1, maximum=100, start=start, step=1, description=f"{round(start)}")
        click(compress)
        tile = button(lambda name: name.startswith("Compressed, ") and name.endswith("% smaller"), seconds=60)
        wait_for("every photo compressed", lambda: len(pyatspi.findAllDescendants(
            app(), lambda node: node.getRoleName() == "push button" and node.name.startswith("Compressed, "))
            ) == len(photos), 90)
        # Once all are in, the results settle and scroll back to the top on their own.
        window.wait("the results to settle", "heading", "Done!", seconds=30)
        time.sleep(1.5)
        # Its hint is read as text.
        window.wait("the results' hint", "label", lambda name: name.startswith("Tap a compressed photo"))
        # And so are the summary's figures: the sizes, the saving, its badge and the count.
        for what, text in [("the original's label", "Original"), ("the compressed label", "Compressed"),
                           ("the saving", lambda name: name.endswith(" saved")),
                           ("the percent badge", lambda name: re.fullmatch(r"-\d+%", name) is not None),
                           ("the count", f"{len(photos)} Photos Compressed")]:
            window.wait(f"the summary's {what}", "label", text)
        y_before = extents(tile)[1]
        wheel(tile, steps=5)
        wait_for("the wheel to scroll the results", lambda: extents(tile)[1] < y_before, 5)
        time.sleep(0.5)
        y_scrolled = extents(tile)[1]
        wheel(tile, down=False, steps=10)
        wait_for("the wheel to scroll the results back", lambda: extents(tile)[1] > y_scrolled, 5)
        click(tile)

        # The comparison: Ctrl + wheel zooms a card; the page scrolls with the wheel.
        slider_button = button("Compare with Slider")
        window.wait("the comparison's saving", "label", lambda name: name.endswith("% smaller"))
        assert window.find("push button", tile.name) is None, "the results show under the comparison"
        card = button("Compressed Version")
        window.wait("the comparison's hint", "label", lambda name: name.startswith("Pinch or double-tap a photo"))
        wheel(card, down=False, steps=2, ctrl=True)
        reset = window.wait("the comparison's Reset Zoom", "push button", "Reset Zoom")
        click(reset)
        window.gone("the comparison's zoom to reset", "push button", "Reset Zoom")

        # The slider comparison over it: zoom, then close by Escape.
        click(slider_button)
        divider = window.wait("the slider comparison's divider", "slider", "Compare Versions")
        assert window.find("push button", "Compressed Version") is None, "the comparison shows under the slider"
        wheel(divider, down=False, steps=2, ctrl=True)
        reset = window.wait("the slider's Reset Zoom", "push button", "Reset Zoom")
        click(reset)
        window.gone("the slider's zoom to reset", "push button", "Reset Zoom")
        escape_back_to(slider_button, "slider", "Compare Versions")

        # The viewer: a double click zooms it and nothing under it.
        click(card)
        share = button("Share, Compressed Version")
        assert window.find("push button", "Compare with Slider") is None, "the comparison shows under the viewer"
        picture = window.wait("the viewer's picture", "image", "Compressed")
        click(picture, count=2)
        window.wait("the viewer's Reset Zoom", "push button", "Reset Zoom")

        # The share sheet: Copy with the mouse.
        click(share)
        copy = button("Copy")
        assert window.find("push button", "Share, Compressed Version") is None, "the viewer shows under the share sheet"
        x, y, w, h = extents(copy)
        assert w > 200, f"the Copy row is {w} wide"
        click(copy)
        window.wait("the copy's outcome", "label", "Copied")
        escape_back_to(share, "push button", "Copy")

        # Escape closes the viewer alone: the comparison under it was not zoomed by the double
        # click, and its card, which opened the viewer, has the keyboard again.
        card_before = card
        escape_back_to(card_before, "push button", "Share, Compressed Version")
        button("Compare with Slider")
        assert window.find("push button", "Reset Zoom") is None, "the double click zoomed the comparison"
        window.key("Escape")
        window.gone("the comparison to close", "push button", "Compare with Slider")
        button(tile.name)
        print("climbed the whole stack and back")
        return 0


if __name__ == "__main__":
    script(main)
