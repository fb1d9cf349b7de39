#!/usr/bin/python3
"""Photo files opened from outside the library, as the file manager's "Open With" does it:
`pelorin a.jpg b.heic` opens the window straight on the compression screen over the two
photos, the window named after it; compressing them shows a tile for each, saving puts the
copies into the library and "Remove Originals" moves the two files to the Trash after the
deletion question. A start while the window is open hands its file to that window instead of opening another. Read and pressed over
the real accessibility bus (AT-SPI).

Usage: OpenedFilesBusTest.py PATH/TO/pelorin
Exits 77 (skipped) where Xvfb, a session bus, pyatspi, cjpeg or heif-enc is missing.
"""

import os
import shutil
import subprocess
import tempfile

from atspi_window import SKIP, Window, script, wait_for, write_photo


def make_photos(folder):
    """A JPEG written by libjpeg's cjpeg and a HEIC by libheif's heif-enc, of a noisy picture
    stored at high quality, so that their copies come out smaller."""
    width, height, state = 480, 360, 4
    pixels = bytearray()
    for y in range(height):
        for x in range(width):
            state = (state * 1103515245 + 12345) & 0x7FFFFFFF
            noise = (state >> 16) % 24
            pixels += bytes(((x * 255 // width + noise) % 256, (y * 255 // height + noise) % 256, (128 + noise) % 256))
    ppm = os.path.join(folder, "source.ppm")
    with open(ppm, "wb") as out:
        out.write(b"P6 %d %d 255\n" % (width, height) + pixels)
    png = os.path.join(folder, "source.png")
    write_photo(png, width, height, seed=4)
    jpeg = os.path.join(folder, "a.jpg")
    heic = os.path.join(folder, "b.heic")
    subprocess.run(["cjpeg", "-quality", "100", "-outfile", jpeg, ppm], check=True, capture_output=True)
    subprocess.run(["heif-enc", "-q", "95", "-o", heic, png], check=True, capture_output=True)
    return jpeg, heic


def main(program):
    for tool in ("cjpeg", "heif-enc"):
        if shutil.which(tool) is None:
            print(f"skipped: {tool} is not installed")
            return SKIP
    folder = tempfile.mkdtemp(prefix="pelorin-opened-")
    try:
        jpeg, heic = make_photos(folder)
        returning_user = ["ONBOARDING_COMPLETED_V1=true", "HAS_LAUNCHED_BEFORE_REVIEW_CHECK=true"]
        with Window(program, preferences=returning_user, photos=["Holiday/beach.png"], files=[jpeg, heic]) as window:
            heading = window.wait("the compression screen's heading", "heading", "Compress 2 Photos")
            frame = window.application().getChildAtIndex(0)
            wait_for("the window named after the screen", lambda: frame.name == "Pelorin — Compress 2 Photos")
            print("opened:", heading.name, "in", repr(frame.name))

            window.press(window.wait("the compress button", "push button", "Compress Photos"))
            window.wait("the results", "heading", "Done!", seconds=60)

            def tiles():
                import pyatspi
                return pyatspi.findAllDescendants(window.application(), lambda node: node.getRoleName() in ("push button", "image")
                                                  and (node.name.startswith("Compressed, ") or node.name == "Didn't compress more"))
            wait_for("a tile for each photo", lambda: len(tiles()) == 2)
            print("tiles:", [tile.name for tile in tiles()])

            # Saved into the library (whose access question comes now: nothing asked it yet),
            # then the opened files go to the Trash after the same confirmation as any photo.
            def button(name, within=None):
                return window.wait(f"the button {name!r}", "push button", name, within)
            window.press(button("Save Compressed Photos, Remove Originals"))
            question = window.wait("the library's access question", "dialog",
                                   lambda name: name.startswith("Pelorin would like to access"))
            window.press(button("Allow Access", within=question))
            window.press(button("Remove Originals"))
            confirmation = window.wait("the deletion question", "dialog", "Allow Pelorin to delete these 2 photos?")
            window.press(button("Delete", within=confirmation))
            window.wait("the home screen", "push button", "Choose Photos to Compress")
            trash = os.path.join(window.env["XDG_DATA_HOME"], "Trash", "files")
            wait_for("the opened files in the Trash", lambda: sorted(os.listdir(trash)) == ["a.jpg", "b.heic"])
            assert not os.path.exists(jpeg) and not os.path.exists(heic)
            copies = [name for name in os.listdir(window.library) if name.endswith(".jpg")]
            assert len(copies) == 2, f"the library holds {copies}"

        # "Open With" while the window is open: the second start hands the file to the window
        # already there and ends; that window opens it.
        with Window(program, preferences=returning_user) as window:
            window.wait("the home screen", "push button", "Choose Photos to Compress")
            second = subprocess.run([program, jpeg], env=window.env, capture_output=True, timeout=30)
            assert second.returncode == 0, f"the second start ended with {second.returncode}: {second.stderr!r}"
            window.wait("the running window's compression screen", "heading", "Compress 1 Photos")
            apps = [app for app in window.pyatspi.Registry.getDesktop(0) if app is not None and app.name == window.application().name]
            assert len(apps) == 1, f"{len(apps)} windows are open"
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return 0


if __name__ == "__main__":
    script(main)
