"""A key ends the saver at once in the middle of every one of the 84 transitions. For each effect a
saver loops two pictures as wide as the screen through it at speed 700; a key comes while the loop
runs, and the saver's windows must leave the screen within a generous second (the aim is 100 ms:
bench/e2e/bench_stop.py prints the figures at three speeds) and its process must end cleanly. The
time of each is printed."""
import os
import sys

import saver_e2e as e2e

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench", "e2e"))
import stop_timing  # noqa: E402

SPEED = 700
# Below speed 100 a transition's first wait lasts until the stop: it must end as promptly.
ENDLESS_WAIT_CASES = [(44, 50), (20, 1)]
LEAD_SECONDS = 0.8
WINDOW_GONE_LIMIT_MS = 1000.0
END_LIMIT_MS = 10000.0
FIRST_EFFECT, LAST_EFFECT = 4, 87


def main():
    if not (os.path.exists(e2e.SCR) and os.path.exists(e2e.TOOL)):
        print("engine or package tool missing: %r %r" % (e2e.SCR, e2e.TOOL))
        return 1
    folder = os.path.dirname(e2e.work_path("savers", "x"))
    pictures = stop_timing.make_pictures(folder)
    problems, timings = [], {}
    cases = [(effect, SPEED) for effect in range(FIRST_EFFECT, LAST_EFFECT + 1)] + ENDLESS_WAIT_CASES
    for effect, speed in cases:
        name = "effect %d at speed %d" % (effect, speed)
        saver = stop_timing.make_saver(e2e.TOOL, e2e.SCR, folder, effect, speed, pictures)
        try:
            timing = stop_timing.time_key_to_end_retrying(e2e.WINE, saver,
                                                 e2e.work_path("logs", "effect-%02d-%d.log" % (effect, speed)),
                                                 LEAD_SECONDS)
        except stop_timing.Failure as failure:
            problems.append("%s: %s" % (name, failure))
            continue
        timings[name] = timing
        # In seconds: the test command's summary gathers the lines in milliseconds, the worst only.
        print("  %-24s key +%.3f s window gone, +%.3f s process ended" %
              (name, timing.window_gone_ms / 1000, timing.ended_ms / 1000))
        if timing.window_gone_ms > WINDOW_GONE_LIMIT_MS:
            problems.append("%s: the window stayed %.0f ms after the key" % (name, timing.window_gone_ms))
        if timing.ended_ms > END_LIMIT_MS or timing.exit_code != 0:
            problems.append("%s: ended after %.0f ms with exit code %s" % (name, timing.ended_ms, timing.exit_code))
    if timings:
        worst = max(timings, key=lambda name: timings[name].window_gone_ms)
        print("key to window gone: worst %.0f ms (%s); over 100 ms: %d of %d cases" %
              (timings[worst].window_gone_ms, worst, sum(t.window_gone_ms > 100 for t in timings.values()),
               len(timings)))
    assert not problems, "; ".join(problems)
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
