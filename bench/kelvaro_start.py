#!/usr/bin/env python3
"""Start of the whole settings program: from starting the process until its
window shows its values (Form1 visible, the clock filled) and has been
painted (the automation port's `grab` of Form1),
on a fresh prefix with an installed record, sound off, the 640 x 480
offscreen screen. Prints each run and the median in milliseconds.

    bench/kelvaro_start.py [build folder] [runs]
"""
import os
import statistics
import sys
import tempfile
import time

from automated_program import AutomatedProgram, ProgramError

top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(top, "build")
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
program = os.path.join(build, "src", "kelvaro")
screen = os.path.join(top, "tests", "data", "offscreen-640x480.json")


def one_run():
    with tempfile.TemporaryDirectory() as prefix:
        os.makedirs(os.path.join(prefix, "drive_c", "WINDOWS"))
        record = bytearray(b"." * 145)
        record[4:5] = b"0"   # Dutch
        record[69:70] = b"0"  # sound off
        with open(os.path.join(prefix, "drive_c", "WINDOWS", "QUIMBLE.DLL"), "wb") as f:
            f.write(record)
        with AutomatedProgram(program, prefix, qpa="offscreen:configfile=" + screen) as kelvaro:
            def shown():
                widgets = kelvaro.ask("state").get("widgets", {})
                return widgets.get("Form1", {}).get("visible") and widgets.get("Klokje", {}).get("text")
            kelvaro.wait_until(shown, "window with its values")
            if not kelvaro.ask("grab Form1 " + os.path.join(prefix, "form.png")).get("ok"):
                raise ProgramError("the window could not be grabbed")
            elapsed = (time.monotonic() - kelvaro.started) * 1000
            kelvaro.ask("click Command6")
            kelvaro.wait_for_exit()
            return elapsed


times = [one_run() for _ in range(runs)]
for t in times:
    print("start to painted window: %.0f ms" % t)
print("median: %.0f ms" % statistics.median(times))
