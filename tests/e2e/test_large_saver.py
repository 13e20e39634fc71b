"""A saver of more than 3 GB starts and shows its picture, which lies behind the 3 GB mark, and the
engine's memory does not grow with the package. The filler is a media file of 3 GiB that the show
never plays, written as a hole in the saver file (sparse, so it costs no disk); the same show with
a filler of 4 KB is the baseline. The engine reads its package a piece at a time: the figures
printed (address space and resident memory when the picture shows, the time from the start to the
picture) stay those of the baseline, where an engine that mapped the whole file needed 3 GB more
address space, which the i686 engine does not have. The i686 engine's own run needs a machine
that runs 32-bit programs; the header test checks that it is marked large-address-aware."""
import os
import struct
import sys
import time

import saver_e2e as e2e
from test_slideshow import PICTURE, picture_at, point, show, wait_for_screen, write_pictures

FILLER_SIZE = 4096
LARGE_FILLER = 3 << 30
AT = (640 - PICTURE[0] // 2, 512 - PICTURE[1] // 2)  # the picture centred on the 1280 x 1024 screen
ADDRESS_GROWTH_LIMIT_KB = 1 << 20


def scrambled(data):
    """An embedded file as the package stores it (each byte lowered by its length mod 11 + 3)."""
    shift = len(data) % 11 + 3
    return bytes((b - shift) % 256 for b in data)


def write_saver(name, filler_size):
    """The show: a filler media item, then the picture, shown centred. The filler made by the tool
    is `FILLER_SIZE` bytes; for a larger one its byte count is raised and its bytes become a hole."""
    filler = bytes((i * 131 + 7) % 251 for i in range(FILLER_SIZE))
    filler_path = e2e.work_path("filler.wav")
    with open(filler_path, "wb") as f:
        f.write(filler)
    picture = write_pictures()["bmp"]
    path = e2e.make_saver(name, [
        {"kind": "media", "name": "filler", "file": filler_path},
        {"kind": "picture", "name": "bmp", "file": picture},
        show("bmp", point("centre", "centre")),
        e2e.delay(600000)])
    if filler_size == FILLER_SIZE:
        return path
    with open(path, "rb") as f:
        data = f.read()
    start = data.index(scrambled(filler))
    count_at = data.rindex(struct.pack("<I", FILLER_SIZE), start - 300, start)
    with open(path, "wb") as f:
        f.write(data[:count_at] + struct.pack("<I", filler_size) + data[count_at + 4:start])
        f.seek(filler_size, os.SEEK_CUR)
        f.write(data[start + FILLER_SIZE:])
    return path


def run(name, filler_size):
    """Starts the saver, waits for its picture and returns what it measured then."""
    path = write_saver(name, filler_size)
    started = time.monotonic()
    saver = e2e.Saver(path, "/s")
    try:
        wait_for_screen(lambda shot: picture_at(shot, AT), "the picture of %s" % name, 180)
        seconds = time.monotonic() - started
        status = e2e.saver_process_status(os.path.basename(path))
        assert status, "the saver's process was not found"
        saver.end_by(lambda: e2e.key("Escape"), "the key")
    finally:
        saver.kill()
    print("%s (%.2f GB): picture after %.2f s; address space %d MB, resident %d MB, peak resident %d MB" % (
        name, os.path.getsize(path) / 1e9, seconds, status["VmSize"] // 1024, status["VmRSS"] // 1024,
        status["VmHWM"] // 1024))
    return status


def main():
    if not (os.path.exists(e2e.SCR) and os.path.exists(e2e.TOOL)):
        print("engine or package tool missing: %r %r" % (e2e.SCR, e2e.TOOL))
        return 1
    small = run("small", FILLER_SIZE)
    large = run("large", LARGE_FILLER)
    growth = large["VmSize"] - small["VmSize"]
    assert growth < ADDRESS_GROWTH_LIMIT_KB, "the address space grew by %d MB with the package" % (growth // 1024)
    return 0


if __name__ == "__main__":
    sys.exit(main())
