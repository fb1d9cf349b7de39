#!/usr/bin/python3
"""The comparison screens as a screen reader user reaches them, over the real accessibility bus
(AT-SPI), through the real flow on a small library: home, the access question, the picker,
"Compress Photos", the results, where a tile still waiting for its photo reads as a picture
that cannot be pressed, then the compressed tile. There the summary reads both sizes and
the saving, and the cards' badges read as plain text, not disabled; the slider comparison's
divider reports its range and value and moves by the increase and decrease actions; the
viewer's share button is named after the version shown and opens the share sheet. Then back out to the picker; like every flow here, it must meet no
script error on the way. Everything is pressed through its accessibility action.

Usage: ComparisonBusTest.py PATH/TO/pelorin-window
Exits 77 (skipped) where Xvfb, a session bus or pyatspi is missing.
"""

import re
import time

from atspi_window import Window, check_adjustable, script, wait_for

SIZE = re.compile(r"^\d[\d.,]* (B|kB|MB)$")


def dialog_of(node):
    while node is not None and node.getRoleName() != "dialog":
        node = node.parent
    return node


def main(program):
    import pyatspi

    returning_user = ["ONBOARDING_COMPLETED_V1=true", "HAS_LAUNCHED_BEFORE_REVIEW_CHECK=true"]
    # Six large photos, the newest, are compressed first and keep the later tiles waiting a
    # few seconds.
    photos = ["Holiday/beach.png"] + [(f"Holiday/large{i}.png", 6000, 4000) for i in range(6)]
    with Window(program, preferences=returning_user, photos=photos) as window:
        def button(name, within=None, seconds=20):
            return window.wait(f"the button {name!r}", "push button", name, within, seconds)

        window.press(button("Choose Photos to Compress"))
        question = window.wait("the library's access question", "dialog",
                               lambda name: name.startswith("Pelorin would like to access"))
        window.press(button("Allow Access", within=question))

        # A cell reads as its photo's size once known.
        def cells():
            button(lambda name: SIZE.match(name) is not None)
            return pyatspi.findAllDescendants(window.application(), lambda node: node.getRoleName() == "push button"
                                              and SIZE.match(node.name) is not None)
        wait_for("every photo's cell", lambda: len(cells()) == len(photos))
        for cell in cells():
            window.press(cell)
        window.press(button("Continue"))
        compress = button("Compress Photos")
        # The results are made ahead while the compression screen waits; until a run starts
        # they report themselves neither visible nor showing, like every hidden part.
        time.sleep(1.5)
        for role in ("heading", "image"):
            hidden = window.find(role, "Compressing", showing=False)
            assert hidden is None or not hidden.getState().contains(pyatspi.STATE_VISIBLE), \
                f"hidden results show a {role}"
        window.press(compress)

        # A tile waiting for its photo, and one whose photo did not get smaller, is a picture
        # with nothing to press; a compressed one, once all are done, is a button.
        def picture(name, seconds=20):
            tile = window.wait(f"a tile reading {name!r}", "image", name, seconds=seconds)
            assert window.find("push button", name, showing=False) is None, f"a tile {name!r} reads as a button"
            try:
                actions = [tile.queryAction().getName(i) for i in range(tile.queryAction().nActions)]
            except NotImplementedError:
                actions = []
            assert not actions, f"a tile {name!r} offers {actions}"
        picture("Compressing")
        compressed = button(lambda name: name.startswith("Compressed, ") and name.endswith("% smaller"), seconds=60)
        picture("Didn't compress more")
        window.press(compressed)

        summary = window.wait("the comparison's summary", "label",
                              lambda name: name.startswith("Original ") and " Compressed " in name
                              and "smaller" in name)
        print("summary:", summary.name)
        # The cards' badges are plain text: nothing in them reads as disabled.
        for name in ("Original", "Compressed"):
            badge = window.wait(f"the {name} card's badge", "label", name)
            assert window.has_state(badge, pyatspi.STATE_ENABLED), f"the {name} card's badge reads as disabled"
        for name in ("Compressed Version", "Original Version"):
            button(name)

        window.press(button("Compare with Slider"))
        divider = window.wait("the slider comparison's divider", "slider", "Compare Versions")
        check_adjustable(window, divider, minimum=0, maximum=100, start=50, step=10, description="50%")
        cover = dialog_of(divider)
        assert cover is not None and cover.name == "Compare Versions", f"the slider's cover is named {cover.name!r}"
        for label in ("Original", "Compressed"):
            window.wait(f"the {label} figures", "label", lambda name: name.startswith(label + " "), within=cover)
        window.press(button("Close", within=cover))
        window.gone("the slider comparison to close", "slider", "Compare Versions")

        window.press(button("Compressed Version"))
        share = button("Share, Compressed Version")
        viewer = dialog_of(share)
        assert viewer.name == "Compressed Version", f"the viewer is named {viewer.name!r}"
        original = window.wait("the Original tab", "page tab", "Original", within=viewer)
        window.press(original)
        share = button("Share, Original Version")
        wait_for("the Original tab to read as selected", lambda: window.has_state(original, pyatspi.STATE_SELECTED))
        window.press(share)
        for choice in ("Open with Default Application", "Show in Files", "Copy", "Save a Copy…"):
            button(choice)
        window.press(button("Copy"))
        window.wait("the copy's outcome", "label", "Copied")
        print("went through the comparison screens over the accessibility bus")

        # Back out to the picker: none of the screens on the way may read a model that went.
        # The share sheet covers the viewer, whose buttons are out of reach until it closes.
        assert window.find("push button", "Close", within=viewer) is None, "the viewer shows under the share sheet"
        window.focus_window()
        window.key("Escape")
        window.gone("the share sheet to close", "push button", "Copy")
        window.press(button("Close", within=viewer))
        window.gone("the viewer to close", "push button", "Share, Original Version")
        window.key("Escape")
        window.gone("the comparison to close", "push button", "Compare with Slider")
        window.press(button("Close"))                       # the results
        window.gone("the results to close", "push button", lambda name: "Save" in name)
        window.press(button("Close"))                       # the compression screen
        button("Continue")
        time.sleep(1)   # the cover's exit
        return 0


if __name__ == "__main__":
    script(main)
