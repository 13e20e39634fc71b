"""The screens a show leaves after each of its items, played by two (or more) engines: one show with
every kind of item that draws (a picture through a transition, opaque and keyed texts, a typed
text, a line, a tiled and a stretched picture, a moving picture, a picture hidden onto its saved
background and one erased, the desktop snapshot and the wallpaper as sources) holds each state with
a delay; every engine plays it under Wine, the distinct stable screens (each unchanged for at least
STABLE_SECONDS) are collected in order, and the sequences are compared pixel by pixel with
ImageMagick (`compare -metric AE`). Prints, per screen, how many pixels differ from the first
engine's; exits 1 when any does or the sequences differ in length.

Run it inside scripts/with-wine, with the package tool that builds the show:
  scripts/with-wine python3 bench/e2e/screens_after_items.py --tool build/native/tools/saverpkg \\
      --engine /tmp/old/saver.scr --engine build/mingw64/saver.scr
"""
import argparse
import hashlib
import json
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))

import saver_e2e as e2e  # noqa: E402
from test_slideshow import point, show, write_pictures  # noqa: E402

HOLD_MS = 3000           # each state stays this long
STABLE_SECONDS = 1.0     # a screen unchanged this long counts as a state
END_SECONDS = 8.0        # the last screen stays: unchanged this long ends the run
LIMIT_SECONDS = 240.0
FILL = "#102030"         # the show's first item: screens count from the first that shows it


def show_items(pictures):
    """The show: each item that draws is followed by a delay that holds its result."""
    hold = e2e.delay(HOLD_MS)
    text = {"kind": "text", "text": "Same\nscreens", "text_colour": "#FFFF00", "align": "centre",
            "font": {"height": -24, "weight": 700}}
    items = [
        {"kind": "picture", "name": "bmp", "file": pictures["bmp"]},
        {"kind": "picture", "name": "png", "file": pictures["png"]},
        {"kind": "picture", "name": "tga", "file": pictures["tga"]},
        {"kind": "picture", "name": "desk", "file": pictures["bmp"], "source": "desktop"},
        {"kind": "picture", "name": "paper", "file": pictures["bmp"], "source": "wallpaper"},
        dict(text, name="opaque", opaque=True, background_colour="#204080"),
        dict(text, name="keyed", opaque=False),
        dict(text, name="typed", opaque=False),
    ]
    steps = [
        e2e.fill(FILL),
        show("bmp", point("value", "value", 100, 80), effect="wipe downwards", speed=900),
        show("opaque", point("value", "value", 300, 100), effect="slide in from the left", speed=900),
        show("bmp", point("value", "value", 500, 100)),
        show("keyed", point("value", "value", 505, 105)),
        show("keyed", point("value", "value", 700, 100), effect="fade in from black", speed=900),
        show("typed", point("value", "value", 100, 600), typewriter=True, typewriter_delay=1950),
        {"kind": "line", "path": {"start": point("value", "value", 20, 900), "end": point("value", "value", 1200, 700)},
         "colour": {"value": "#FF8000"}},
        {"kind": "line", "path": {"start": point("value", "value", 20, 950), "end": point("value", "value", 1200, 950)},
         "colour": {"value": "#00FF80"}, "pen_width": 5},
        show("png", point("value", "value", 230, 220), save_background=True),
        {"kind": "hide_image", "target": "png"},
        show("tga", point("value", "value", 260, 240)),
        {"kind": "hide_image", "target": "tga"},
        {"kind": "move_image", "target": "bmp", "path": {
            "start": point("value", "value", 100, 400), "end": point("value", "value", 400, 430),
            "step": {"x": 6, "y": 1}, "screen_copy_background": True}},
        {"kind": "move_image", "target": "png", "path": {
            "start": point("value", "value", 600, 400), "end": point("value", "value", 900, 400),
            "step": {"x": 10, "y": 10}}},
        show("tga", point("value", "value", 0, 0), effect="tiled"),
        show("desk", point("value", "value", 0, 0), effect="random dissolve in 8 x 8 blocks", speed=900),
        show("paper", point("value", "value", 0, 0)),
        show("png", point("value", "value", 0, 0), effect="stretched"),
    ]
    for step in steps:
        items += [step, hold]
    items.append(e2e.delay(600000))
    return items


def make_saver(tool, engine, scene_path, name):
    saver_path = e2e.work_path(name + ".scr")
    subprocess.run([tool, "make-scr", "--engine", engine, scene_path, "-o", saver_path], check=True)
    return saver_path


def stable_screens(saver_path, folder):
    """Plays the saver and saves each distinct screen that stays unchanged for STABLE_SECONDS, in
    order, from the first that shows the fill until one stays for END_SECONDS; returns their paths."""
    os.makedirs(folder, exist_ok=True)
    saved, last_saved_digest = [], None
    current, current_digest, since = None, None, time.monotonic()
    saver = e2e.Saver(saver_path, "/s")
    started = time.monotonic()
    try:
        e2e.wait_until(lambda: e2e.Screenshot().pixel(2, 2) == e2e.rgb(FILL), "the show's fill", timeout=120.0)
        while time.monotonic() - started < LIMIT_SECONDS:
            shot = e2e.Screenshot()
            now = time.monotonic()
            digest = hashlib.sha1(shot.pixels).digest()
            if digest != current_digest:
                current, current_digest, since = shot, digest, now
            elif now - since >= STABLE_SECONDS and digest != last_saved_digest:
                path = os.path.join(folder, "screen%02d.ppm" % len(saved))
                with open(path, "wb") as f:
                    f.write(b"P6 %d %d 255\n" % (current.width, current.height) +
                            current.pixels[:current.width * current.height * 3])
                saved.append(path)
                last_saved_digest = digest
            if now - since >= END_SECONDS and saved:
                break
        e2e.key("Escape")
        saver.wait_exit(timeout=60)
    finally:
        saver.kill()
    return saved


def differing_pixels(a, b):
    result = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], capture_output=True, text=True)
    return int(float(result.stderr.split()[0]))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--engine", action="append", required=True, help="a saver.scr; give two or more")
    parser.add_argument("--tool", required=True, help="the native package tool (saverpkg)")
    parser.add_argument("--work", default=None, help="folder for the show and the screens")
    arguments = parser.parse_args()
    if len(arguments.engine) < 2:
        parser.error("give at least two engines")
    e2e.WORK = arguments.work or tempfile.mkdtemp(prefix="screens-after-items-")
    pictures = write_pictures()
    scene_path = e2e.work_path("show.json")
    with open(scene_path, "w") as scene:
        json.dump({"items": show_items(pictures)}, scene)
    sequences = []
    for index, engine in enumerate(arguments.engine):
        saver_path = make_saver(arguments.tool, engine, scene_path, "show%d" % index)
        screens = stable_screens(saver_path, e2e.work_path("screens%d" % index, "x")[:-2])
        print("engine %d (%s): %d stable screens in %s" % (index, engine, len(screens), os.path.dirname(screens[0])
                                                            if screens else "-"))
        sequences.append(screens)
    failed = False
    first = sequences[0]
    for index, screens in enumerate(sequences[1:], start=1):
        if len(screens) != len(first):
            print("engine %d: %d screens against %d" % (index, len(screens), len(first)))
            failed = True
        for number, (a, b) in enumerate(zip(first, screens)):
            count = differing_pixels(a, b)
            print("screen %2d: engine 0 against engine %d: %d pixels differ" % (number, index, count))
            failed = failed or count != 0
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
