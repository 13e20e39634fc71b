"""Key to end, in every transition: for each of the 84 effects at speeds 100, 700 and 1000, a saver
loops two screen-wide pictures through the effect, a key comes 1.5 s into the loop, and the time
from the key until the saver's windows are gone from the screen, until its process has ended, and
the processor time of the saver and of the Wine server meanwhile are printed, the worst of the runs
for each (the aim: windows gone within 100 ms for every effect).

Run it on a 1920 x 1080 screen, with the x86_64 engine or the i686 one:
  scripts/with-wine --screen 1920x1080x24 python3 bench/e2e/bench_stop.py \\
      --engine build/mingw64/saver.scr --tool build/native/tools/saverpkg [--runs 3] [--effects 4-87]
"""
import argparse
import os
import sys
import tempfile

import stop_timing


def effect_numbers(text):
    numbers = []
    for part in text.split(","):
        first, _, last = part.partition("-")
        numbers.extend(range(int(first), int(last or first) + 1))
    return numbers


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--engine", required=True)
    parser.add_argument("--tool", required=True)
    parser.add_argument("--wine", default=os.environ.get("SAVER_WINE", "wine"))
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--speeds", default="100,700,1000")
    parser.add_argument("--effects", default="4-87")
    parser.add_argument("--lead", type=float, default=1.5, help="seconds from the marker to the key")
    arguments = parser.parse_args()
    speeds = [int(speed) for speed in arguments.speeds.split(",")]
    folder = tempfile.mkdtemp(prefix="bench-stop-")
    pictures = stop_timing.make_pictures(folder)
    print("screen %d x %d, pictures %d x %d, %s, worst of %d runs (ms: windows gone / process ended / "
          "processor time of the saver + of the Wine server after the key)" %
          (stop_timing.screen_size() + stop_timing.picture_size() + (os.path.basename(arguments.engine), arguments.runs)))
    print("effect " + "".join("%34s" % ("speed %d" % speed) for speed in speeds))
    worst_gone, over = 0.0, []
    # The first row is the reference: the saver sits in a delay and draws nothing when the key comes.
    for effect in [None] + effect_numbers(arguments.effects):
        cells = []
        for speed in speeds:
            saver = stop_timing.make_saver(arguments.tool, arguments.engine, folder, effect, speed, pictures)
            runs = [stop_timing.time_key_to_end_retrying(arguments.wine, saver, os.path.join(folder, "saver.log"), arguments.lead)
                    for _ in range(arguments.runs)]
            gone = max(run.window_gone_ms for run in runs)
            ended = max(run.ended_ms for run in runs)
            saver_cpu = max(run.saver_cpu_ms for run in runs)
            server_cpu = max(run.server_cpu_ms or 0.0 for run in runs)
            if effect is not None:
                worst_gone = max(worst_gone, gone)
                if gone > 100:
                    over.append("%d at %d" % (effect, speed))
            cells.append("%6.0f /%6.0f /%5.0f +%5.0f" % (gone, ended, saver_cpu, server_cpu))
        print("%6s " % ("delay" if effect is None else effect) + "".join("%34s" % cell for cell in cells))
        sys.stdout.flush()
    print("worst key to windows gone: %.0f ms; over 100 ms: %s" % (worst_gone, ", ".join(over) or "none"))
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
