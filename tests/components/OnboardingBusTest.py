#!/usr/bin/python3
"""A first launch as a screen reader user meets it, over the real accessibility bus (AT-SPI):
the welcome page's button pressed by its accessibility action, a page back by the Back button
(absent from the tree where it is hidden) and by Escape, the pages through to the access question answered in the window, then the demo
on one of the user's own photos, whose before/after comparer reports its range and value and
moves by the increase and decrease actions; "Continue" ends on the home screen.

Usage: OnboardingBusTest.py PATH/TO/pelorin-window
Exits 77 (skipped) where Xvfb, a session bus or pyatspi is missing.
"""


from atspi_window import Window, check_adjustable, script, wait_for

WELCOME = "Compress and resize your photos"
HIGHLIGHTS = "Shrink your photo files"
FEATURES = ["Compress in bulk", "Large photos, too", "Set the quality and resolution"]


def main(program):
    # No preferences: a first launch.
    with Window(program, photos=["Holiday/beach.png"]) as window:
        shown = [WELCOME]

        def page(title):
            # The page shown, and the one before it gone (it slides away meanwhile).
            window.wait(f"the page {title!r}", "heading", title)
            if shown[0] != title:
                window.gone(f"the page {shown[0]!r} to go", "heading", shown[0])
            shown[0] = title

        def forward(button, title):
            window.press(window.wait(f"the {button!r} button", "push button", button))
            page(title)

        def back_listed():
            # Showing or not: a hidden Back button must not be in the tree at all.
            return window.find("push button", "Back", showing=False) is not None

        page(WELCOME)
        assert not back_listed(), "the welcome page lists a Back button"
        forward("Get Started", HIGHLIGHTS)
        assert not back_listed(), "the highlights page lists a Back button"
        # The highlights page is the first one can go back to.
        forward("Continue", FEATURES[0])
        window.press(window.wait("the Back button", "push button", "Back"))
        page(HIGHLIGHTS)
        wait_for("the Back button to leave the tree", lambda: not back_listed())
        forward("Continue", FEATURES[0])
        if window.focus_window():
            window.key("Escape")
            page(HIGHLIGHTS)
            forward("Continue", FEATURES[0])
        else:
            print("Escape not tried: xdotool, which gives the window the keyboard, is missing")

        for title in FEATURES[1:]:
            forward("Continue", title)
        forward("Continue", "Allow access to your photos")
        window.press(window.wait("the page's Allow Access button", "push button", "Allow Access"))

        question = window.wait("the library's access question", "dialog",
                               lambda name: name.startswith("Pelorin would like to access"))
        window.press(window.wait("the question's Allow Access", "push button", "Allow Access", within=question))

        page("See it on your own photo")
        comparer = window.wait("the before/after comparer", "slider", "See it on your own photo", seconds=40)
        check_adjustable(window, comparer, minimum=3, maximum=97, start=50, step=10, description="50%")

        forward_button = window.wait("the demo's Continue", "push button", "Continue")
        window.press(forward_button)
        window.wait("the home screen", "push button", "Choose Photos to Compress")
        wait_for("the finished onboarding on disk", lambda: window.preference("ONBOARDING_COMPLETED_V1=true"))
        print("went through the onboarding over the accessibility bus")
        return 0


if __name__ == "__main__":
    script(main)
