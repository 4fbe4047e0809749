#!/usr/bin/env python3
"""Start of the whole settings program: from starting the process until its
window shows its values (Form1 visible, the clock filled) and has been
painted (the automation port's `grab` of Form1),
on a fresh prefix with an installed record, sound off, the 640 x 480
offscreen screen. Prints each run and the median in milliseconds.

    bench/kelvaro_start.py [build folder] [runs]
"""
import json
import os
import socket
import statistics
import subprocess
import sys
import tempfile
import time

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
        sock_path = os.path.join(prefix, "a.sock")
        env = dict(os.environ, TRAKON_PREFIX=prefix, TRAKON_AUTOMATION=sock_path, TRAKON_AUDIO="silent",
                   QT_QPA_PLATFORM="offscreen:configfile=" + screen)
        started = time.monotonic()
        process = subprocess.Popen([program], env=env, stderr=subprocess.DEVNULL)
        try:
            sock = None
            while sock is None:
                try:
                    sock = socket.socket(socket.AF_UNIX)
                    sock.connect(sock_path)
                except OSError:
                    sock = None
                    time.sleep(0.002)
            lines = sock.makefile("rw")
            png = os.path.join(prefix, "form.png")
            def ask(command):
                lines.write(command + "\n")
                lines.flush()
                return json.loads(lines.readline())
            while True:
                widgets = ask("state").get("widgets", {})
                if widgets.get("Form1", {}).get("visible") and widgets.get("Klokje", {}).get("text"):
                    break
            if not ask("grab Form1 " + png).get("ok"):
                raise RuntimeError("the window could not be grabbed")
            elapsed = (time.monotonic() - started) * 1000
            ask("click Command6")
            process.wait(timeout=20)
            return elapsed
        finally:
            if process.poll() is None:
                process.kill()


times = [one_run() for _ in range(runs)]
for t in times:
    print("start to painted window: %.0f ms" % t)
print("median: %.0f ms" % statistics.median(times))
