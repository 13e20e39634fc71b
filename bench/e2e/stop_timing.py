"""How a saver ends in the middle of a transition. A saver fills a marker colour, then shows two
pictures through one effect at one speed in an endless loop; a key sent with xdotool (through
XTest, as a user's key) comes a while after the marker shows, so it lands inside a transition. The
times from the key until the saver's windows are gone from the screen and until its process has
ended are measured, with the processor time of the saver and of the Wine server between the key
and the end.

Used by the end-to-end test of stopping in every transition and by bench_stop.py. Run inside
scripts/with-wine (an X display, a Wine prefix, a persistent wineserver)."""
import collections
import json
import os
import subprocess
import time

MARKER_COLOUR = "#3060A0"
PROBE_ROWS = 24  # a strip along the bottom of the screen that the pictures leave to the marker

Timing = collections.namedtuple("Timing", "window_gone_ms ended_ms saver_cpu_ms server_cpu_ms exit_code")


class Failure(AssertionError):
    pass


class StartFailure(Failure):
    """The saver ended before the key; `x_error` tells whether Wine's X driver ended it."""

    def __init__(self, message, x_error):
        super().__init__(message)
        self.x_error = x_error


def screen_size():
    text = subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True, text=True, check=True).stdout
    width, height = text.split()
    return int(width), int(height)


def picture_size():
    width, height = screen_size()
    return width, height - PROBE_ROWS


def probe_point():
    width, height = screen_size()
    return width - 10, height - PROBE_ROWS // 2


def make_pictures(folder):
    """Two pictures of the screen's width, from ffmpeg's test sources; their paths."""
    width, height = picture_size()
    paths = []
    for name, source in (("bars", "smptebars"), ("pattern", "testsrc2")):
        path = os.path.join(folder, "%s-%dx%d.jpg" % (name, width, height))
        if not os.path.exists(path):
            subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                            "%s=size=%dx%d" % (source, width, height), "-frames:v", "1", "-q:v", "3", path],
                           check=True)
        paths.append(path)
    return paths


def scene(effect, speed, pictures):
    """The scene of one saver: the marker, then the pictures through `effect` in an endless loop;
    without an effect (None), the marker and a long delay: the reference of a saver that draws
    nothing when the key comes."""
    if effect is None:
        return {"items": [{"kind": "fill", "colour": {"value": MARKER_COLOUR}},
                          {"kind": "delay", "duration": 600000}]}
    path = {"start": {"x": 0, "y": 0, "x_mode": "value", "y_mode": "value"}, "effect": effect, "speed": speed}
    items = [{"kind": "picture", "name": "picture %d" % i, "file": file} for i, file in enumerate(pictures)]
    items.append({"kind": "fill", "colour": {"value": MARKER_COLOUR}})
    items.append({"kind": "loop_start"})
    for i in range(len(pictures)):
        items.append({"kind": "show_image", "target": "picture %d" % i, "path": path})
    items.append({"kind": "loop_end", "endless": True})
    return {"items": items}


def make_saver(tool, engine, folder, effect, speed, pictures):
    """The saver file of `scene`, made by the package tool."""
    name = os.path.join(folder, "stop-%s-%d" % ("delay" if effect is None else "%02d" % effect, speed))
    with open(name + ".json", "w") as out:
        json.dump(scene(effect, speed, pictures), out)
    subprocess.run([tool, "make-scr", "--engine", engine, name + ".json", "-o", name + ".scr"], check=True)
    return name + ".scr"


def probe_colour(point):
    shot = subprocess.run(["import", "-window", "root", "-crop", "1x1+%d+%d" % point, "-depth", "8", "rgb:-"],
                          capture_output=True).stdout
    return "#%02X%02X%02X" % tuple(shot[:3]) if len(shot) >= 3 else None


def visible_windows(pid):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], capture_output=True, text=True)
    return found.stdout.split()


def cpu_ms(pid):
    """User and system time of a process so far, or None once it has gone."""
    try:
        with open("/proc/%d/stat" % pid) as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
    except OSError:
        return None
    return (int(fields[11]) + int(fields[12])) * 1000.0 / os.sysconf("SC_CLK_TCK")


def wineserver_pid():
    """The Wine server of this prefix (other Wine worlds may run beside it)."""
    prefix = os.environ.get("WINEPREFIX", "").encode()
    found = subprocess.run(["pgrep", "^wineserver"], capture_output=True, text=True).stdout.split()
    for pid in found:
        try:
            with open("/proc/%s/environ" % pid, "rb") as environ:
                if b"WINEPREFIX=" + prefix in environ.read().split(b"\0"):
                    return int(pid)
        except OSError:
            continue
    return None


def wait_until(predicate, what, timeout, interval=0.05):
    deadline = time.monotonic() + timeout
    while not predicate():
        if time.monotonic() > deadline:
            raise Failure("timed out after %.0f s waiting for %s" % (timeout, what))
        time.sleep(interval)


def time_key_to_end(wine, saver_path, log_path, lead_seconds=1.5, start_timeout=120.0, end_timeout=60.0):
    """Starts the saver, presses a key `lead_seconds` after the marker shows and measures its end."""
    point = probe_point()
    env = dict(os.environ, WINEDEBUG="-all")
    with open(log_path, "ab") as log:
        process = subprocess.Popen([wine, saver_path, "/s"], stdout=log, stderr=subprocess.STDOUT, env=env)
    try:
        wait_until(lambda: process.poll() is not None or probe_colour(point) == MARKER_COLOUR,
                   "the marker colour at %s" % (point,), start_timeout, 0.2)
        if process.poll() is not None:
            with open(log_path, "rb") as log:
                x_error = b"X Error of failed request" in log.read()
            raise StartFailure("the saver ended by itself before the key (exit code %s%s)" %
                               (process.returncode, ", an X error" if x_error else ""), x_error)
        time.sleep(lead_seconds)
        server = wineserver_pid()
        server_before = cpu_ms(server) if server else None
        saver_before = cpu_ms(process.pid)
        key_at = time.monotonic()
        subprocess.run(["xdotool", "key", "a"], check=False)
        gone_at = None
        deadline = key_at + end_timeout
        while gone_at is None and time.monotonic() < deadline:
            if not visible_windows(process.pid):
                gone_at = time.monotonic()
        if gone_at is None:
            raise Failure("the saver's window was still on the screen %.0f s after the key" % end_timeout)
        reaped = 0
        while not reaped and time.monotonic() < deadline:
            reaped, status, usage = os.wait4(process.pid, os.WNOHANG)
            if not reaped:
                time.sleep(0.005)
        if not reaped:
            raise Failure("the saver still ran %.0f s after the key" % end_timeout)
        ended_at = time.monotonic()
        process.returncode = os.waitstatus_to_exitcode(status)
        server_after = cpu_ms(server) if server else None
        saver_cpu = (usage.ru_utime + usage.ru_stime) * 1000.0 - (saver_before or 0.0)
        server_cpu = server_after - server_before if server_before is not None and server_after is not None else None
        return Timing((gone_at - key_at) * 1000.0, (ended_at - key_at) * 1000.0, saver_cpu, server_cpu,
                      process.returncode)
    finally:
        if process.poll() is None and process.returncode is None:
            process.kill()
            process.wait()


def time_key_to_end_retrying(wine, saver_path, log_path, lead_seconds=1.5):
    """time_key_to_end, started once more when Wine's X driver ended the saver before the key (an
    X error at start-up, seen now and then on a loaded machine): that run measured nothing."""
    try:
        return time_key_to_end(wine, saver_path, log_path, lead_seconds)
    except StartFailure as failure:
        if not failure.x_error:
            raise
        print("  %s: %s; started again" % (os.path.basename(saver_path), failure))
        return time_key_to_end(wine, saver_path, log_path, lead_seconds)
