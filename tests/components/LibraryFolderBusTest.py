#!/usr/bin/python3
"""The library's folder changed in the window as a user does it, over the real accessibility bus
(AT-SPI), under a virtual X server with a session bus of its own on which a desktop portal's
file chooser answers. First from the picker's access question: "Choose Another Folder…" while
the portal ends with its dialog up brings the question back; again, the chooser picks a folder, that folder's own question, "Allow Access", and the picker lists that
folder's photos. Then from the settings: "Change…", the chooser picks another folder, its
question, the row names it, Escape closes the settings, and the picker lists that folder's
photos without asking again; the choice is remembered as the library's folder.

Usage: LibraryFolderBusTest.py PATH/TO/pelorin-window
Exits 77 (skipped) where Xvfb, a session bus, pyatspi, Gio's Python bindings or xdotool are
missing.
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

from atspi_window import SKIP, Window, script, wait_for, write_photo

SIZE = re.compile(r"^\d[\d.,]* (B|kB|MB)$")


def main(program):
    import pyatspi
    try:
        import gi  # noqa: F401  the portal stand-in's bindings
    except ImportError:
        print("skipped: Gio's Python bindings are not installed")
        return SKIP
    elsewhere = tempfile.mkdtemp(prefix="pelorin-elsewhere-")
    folders = {}
    for name, photos in (("Other", ("Walk/one.png", "Walk/two.png", "three.png")), ("Third", ("four.png", "five.png"))):
        folders[name] = os.path.join(elsewhere, name)
        for seed, photo in enumerate(photos, start=7):
            write_photo(os.path.join(folders[name], photo), seed=seed)
    answer_path = os.path.join(elsewhere, "answer")
    log_path = os.path.join(elsewhere, "portal.log")

    def user_picks(folder):
        with open(answer_path, "w") as answer:
            answer.write(folder)
    def start_portal():
        started = subprocess.Popen([sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                                 "fake_file_chooser_portal.py"), answer_path, log_path],
                                   stdout=subprocess.PIPE, text=True)
        assert started.stdout.readline().strip() == "ready", "the portal stand-in did not start"
        return started

    user_picks("")
    portal = start_portal()
    try:
        returning_user = ["ONBOARDING_COMPLETED_V1=true", "HAS_LAUNCHED_BEFORE_REVIEW_CHECK=true"]
        with Window(program, preferences=returning_user, photos=["Trip/first.png"]) as window:
            def button(name, within=None):
                return window.wait(f"the button {name!r}", "push button", name, within)

            def question_for(folder_name):
                return window.wait(f"the access question for {folder_name}", "dialog",
                                   f"Pelorin would like to access the photos in {folder_name}")

            def cells():
                return pyatspi.findAllDescendants(window.application(), lambda node: node.getRoleName() == "push button"
                                                  and SIZE.match(node.name) is not None)

            def asked():
                return [json.loads(line) for line in open(log_path)]

            # The window has the keyboard, as under a window manager.
            if not window.focus_window():
                print("skipped: xdotool, which gives the window the keyboard, is missing")
                return SKIP

            # From the picker's question about the folder it was started on. The portal ends
            # while its dialog is up: no folder was chosen, and the question comes back.
            window.press(button("Choose Photos to Compress"))
            library_name = os.path.basename(window.library)
            window.press(button("Choose Another Folder…", within=question_for(library_name)))
            portal.wait(10)
            question = question_for(library_name)
            user_picks(folders["Other"])
            portal = start_portal()
            window.press(button("Choose Another Folder…", within=question))
            window.press(button("Allow Access", within=question_for("Other")))
            wait_for("the chosen folder's photos in the picker", lambda: len(cells()) == 3)
            request = asked()[1]
            assert request["directory"] is True, f"the portal was asked {request}"
            assert request["current_folder"] == window.library, f"the chooser opened in {request}"
            assert request["parent"].startswith("x11:"), f"the chooser's parent window is {request['parent']!r}"
            window.press(button("Close"))
            window.gone("the picker", "push button", lambda name: SIZE.match(name) is not None)

            # From the settings.
            user_picks(folders["Third"])
            window.press(button("Settings"))
            window.wait("the settings sheet", "dialog", "Settings")
            change = button("Change…")
            assert change.description.endswith(folders["Other"]), f"the row reads {change.description!r}"
            window.press(change)
            window.press(button("Allow Access", within=question_for("Third")))
            wait_for("the row to name the chosen folder",
                     lambda: button("Change…").description.endswith(folders["Third"]))
            assert len(asked()) == 3 and asked()[2]["current_folder"] == folders["Other"], f"asked {asked()}"
            ini = os.path.join(window.home, "XDG_CONFIG_HOME", "Pelorin", "photolibrary.ini")
            assert folders["Third"] in open(ini).read(), "the choice is not remembered"
            window.key("Escape")
            window.gone("the settings sheet", "dialog", "Settings")
            window.press(button("Choose Photos to Compress"))
            wait_for("the folder chosen in the settings in the picker", lambda: len(cells()) == 2)
            assert window.find("dialog", lambda name: name.startswith("Pelorin would like")) is None, \
                "an allowed folder is asked about again"
            print("changed the library's folder from the picker's question and from the settings, "
                  "through the portal's chooser")
            return 0
    finally:
        portal.terminate()
        portal.wait()
        shutil.rmtree(elsewhere, ignore_errors=True)


if __name__ == "__main__":
    script(main)
