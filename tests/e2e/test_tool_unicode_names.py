"""saverpkg.exe (the x86_64 Windows build) under Wine with scene names and photo folders outside
ASCII: one Windows-1252 name (é), a Greek one and one with an emoji, which no ANSI code page
holds. For each, `slideshow --scene` writes its pictures into NAME-files beside the scene and the
scene names them there, `build` reads them back through the scene, `extract --scene` writes the
embedded files into a folder named after its scene, and the saver is byte for byte the one the
Linux tool makes from the same photos."""
import json
import os
import shutil
import subprocess

import saver_e2e as e2e

NAMES = ["Urlaubé", "Διακοπές", "Trip 🌴"]


def make_photo(path, colour):
    subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                    "color=c=%s:s=64x48" % colour, "-frames:v", "1", "-pix_fmt", "yuvj420p", path], check=True)


def run_exe(*arguments):
    """Runs saverpkg.exe under Wine; returns its exit code and what it printed."""
    exe = e2e.tool_exe()
    assert os.path.exists(exe), "no saverpkg.exe at %s: build the mingw64 preset first" % exe
    log = e2e.work_path("logs", "saverpkg-exe.out")
    with open(log, "wb") as out:
        code = subprocess.run([e2e.WINE, exe] + list(arguments), stdout=out, stderr=subprocess.STDOUT,
                              env=e2e.wine_env(), timeout=600).returncode
    with open(log, "rb") as out:
        text = out.read().decode("utf-8", "replace")
    print(text)
    return code, text


def fresh_folder(*parts):
    path = os.path.join(e2e.WORK, *parts)
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    return path


def picture_files(scene):
    with open(scene, encoding="utf-8") as f:
        return [item["file"] for item in json.load(f)["items"] if item.get("kind") == "picture"]


def check_name(name, colour):
    photos = fresh_folder(name + " photos")
    make_photo(os.path.join(photos, name + ".jpg"), colour)
    windows = fresh_folder("windows")
    scene = os.path.join(windows, name + ".json")
    saver = os.path.join(windows, name + ".scr")
    common = ["--engine", e2e.SCR, "--effect", "own_size"]

    code, text = run_exe("slideshow", photos, "-o", saver, "--scene", scene, *common)
    assert code == 0, "slideshow of %s failed: %s" % (name, text)
    files = picture_files(scene)
    assert files and all(f.startswith(name + "-files/") for f in files), "the scene names %s" % files
    assert all(os.path.isfile(os.path.join(windows, f)) for f in files), "pictures missing beside %s" % scene

    code, text = run_exe("build", scene, "-o", os.path.join(windows, name + ".pkg"))
    assert code == 0, "build of %s failed: %s" % (scene, text)

    extracted = os.path.join(windows, name + " extracted.json")
    code, text = run_exe("extract", saver, "-o", os.path.join(windows, name + " extracted.pkg"), "--scene", extracted)
    assert code == 0, "extract of %s failed: %s" % (saver, text)
    extracted_files = picture_files(extracted)
    assert extracted_files and all(os.path.isfile(os.path.join(windows, f)) for f in extracted_files)
    assert all(f.startswith(name + " extracted-files/") for f in extracted_files), extracted_files

    linux = fresh_folder("linux")
    linux_saver = os.path.join(linux, name + ".scr")
    subprocess.run([e2e.TOOL, "slideshow", photos, "-o", linux_saver, "--scene", os.path.join(linux, name + ".json")]
                   + common, check=True)
    with open(saver, "rb") as a, open(linux_saver, "rb") as b:
        assert a.read() == b.read(), "saverpkg.exe made other bytes than the Linux tool for %s" % name
    print("%s: scene, pictures, build and extract agree" % name)


def main():
    for name, colour in zip(NAMES, ["red", "green", "blue"]):
        check_name(name, colour)


if __name__ == "__main__":
    main()
