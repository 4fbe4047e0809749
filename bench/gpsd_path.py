#!/usr/bin/env python3
"""The navigator through gpsd against the direct serial path, on one stream
of $GPRMC sentences at 10 a second (600 by default): the time from a
sentence leaving the receiver to the end of the navigator's per-fix steps,
median and 99th percentile of each path, and the difference of the medians
(budget: within 1 ms). The demo installation, the region map at zoom level
2, moving map and route saving on, sound off, offscreen. Exit code 1 when
the budget is not kept.

    bench/gpsd_path.py [build folder] [fixes]
"""
import os
import sys
import tempfile

from fix_stream import (Gpsd, Navigator, ReceiverLine, install, link_com1, record_stream, summary)

BUDGET_MS = 1.0
RATE = 10

top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(top, "build"))
fixes = int(sys.argv[2]) if len(sys.argv) > 2 else 600


def run(prefix, sentences, through_gpsd):
    line = ReceiverLine()
    gpsd = Gpsd(line.device, prefix) if through_gpsd else None
    link_com1(prefix, gpsd.name if gpsd else line.device)
    navigator = Navigator(build, prefix, zoom=2, sound=False)
    try:
        return navigator.navigate(line, sentences, RATE)
    finally:
        navigator.close()
        if gpsd:
            gpsd.stop()
        line.close()


with tempfile.TemporaryDirectory() as prefix:
    install(build, prefix)
    sentences = record_stream(build, fixes)
    medians = {}
    for name, through_gpsd in (("direct serial", False), ("through gpsd", True)):
        through, own, cpu, taken = run(prefix, sentences, through_gpsd)
        median, p99 = summary(through)
        medians[name] = median
        print("%-14s fixes %d/%d  sentence to end of per-fix steps: median %.3f ms, p99 %.3f ms"
              "  (per-fix steps alone: median %.3f ms)"
              % (name, taken, len(sentences), median, p99, summary(own)[0]))
    difference = medians["through gpsd"] - medians["direct serial"]
    print("gpsd adds %.3f ms at the median (budget %.1f ms)" % (difference, BUDGET_MS))
    sys.exit(0 if difference <= BUDGET_MS else 1)
