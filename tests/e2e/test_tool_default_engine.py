"""saverpkg.exe, the package tool for Windows, is an x86_64 program: without --engine it takes the
x86_64 engine saver64.scr beside it (the release puts both engines there), and names that file
when it is missing, even where the i686 saver.scr lies beside it."""
import os
import shutil
import subprocess
import sys

import saver_e2e as e2e
from test_slideshow import write_pictures


def run_tool(exe, photo, output):
    """Runs the tool under Wine without --engine; returns its exit code and what it printed."""
    log = e2e.work_path("logs", "saverpkg-exe.out")
    with open(log, "wb") as out:
        code = subprocess.run([e2e.WINE, exe, "slideshow", photo, "-o", output], stdout=out,
                              stderr=subprocess.STDOUT, env=e2e.wine_env(), timeout=600).returncode
    with open(log, "rb") as out:
        return code, out.read().decode("utf-8", "replace")


def main():
    built = e2e.tool_exe()
    engine64 = os.path.join(os.path.dirname(os.path.dirname(built)), "saver.scr")
    assert os.path.exists(built) and os.path.exists(engine64), "build the mingw64 preset first"
    photo = write_pictures()["bmp"]

    release = os.path.join(e2e.WORK, "release")
    shutil.rmtree(release, ignore_errors=True)
    os.makedirs(release)
    exe = os.path.join(release, "saverpkg.exe")
    shutil.copy(built, exe)
    shutil.copy(engine64, os.path.join(release, "saver64.scr"))
    output = e2e.work_path("show.scr")
    code, printed = run_tool(exe, photo, output)
    print(printed)
    assert code == 0, "saverpkg.exe without --engine failed"
    with open(engine64, "rb") as engine, open(output, "rb") as saver:
        assert saver.read(os.path.getsize(engine64)) == engine.read(), "the saver does not carry saver64.scr"

    os.rename(os.path.join(release, "saver64.scr"), os.path.join(release, "saver.scr"))
    code, printed = run_tool(exe, photo, e2e.work_path("other.scr"))
    print(printed)
    assert code != 0 and "saver64.scr" in printed, "a missing saver64.scr was not named"
    return 0


if __name__ == "__main__":
    sys.exit(main())
