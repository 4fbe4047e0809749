#!/usr/bin/env python3
"""A change of street sheet while driving, in the whole navigator: the demo
installation's drive through Vaduz (trakon-install --demo), the receiver at
10 fixes a second, the navigator at zoom level 2 on its first street sheet
with the map database built, as scripts/demo starts it. From the journal of
the automation port: the time from the fix before the map search changes
sheets to the next fix shown on the new sheet (the `fix` events' `t`), the
longest gap between two fixes of the drive, and the fixes the receiver sent
against those the navigator finished (none may be lost).

    bench/sheet_change.py [--build BUILD] [--seconds S] [--qpa offscreen|xcb]

Under --qpa xcb it needs a DISPLAY (an Xvfb).
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from automated_program import AutomatedProgram  # noqa: E402

RATE = 10


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--build", default=os.path.join(top, "build"))
    parser.add_argument("--seconds", type=float, default=60, help="how long to drive")
    parser.add_argument("--speedup", type=float, default=20, help="route seconds a real second")
    parser.add_argument("--qpa", default="offscreen")
    args = parser.parse_args()
    src = os.path.join(os.path.abspath(args.build), "src")
    # A short prefix: the map database keeps 36 characters of a map's path.
    prefix = tempfile.mkdtemp(prefix="sc-", dir="/tmp")
    subprocess.run([os.path.join(src, "trakon-install"), prefix, "--demo"], check=True,
                   stdout=subprocess.DEVNULL)
    route = os.path.join(prefix, "drive_c/KAARTEN/OSM/VADUZ.TXT")
    with open(route) as f:
        start_map = f.readline().split("# start map ", 1)[1].strip()
    receiver = subprocess.Popen([os.path.join(src, "gpssim"), "--prefix", prefix, "--com", "1", "--route", route,
                                 "--rate", str(RATE), "--baud", "115200", "--speedup", str(args.speedup), "--wait",
                                 "--duration", str(args.seconds)],
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    receiver.stdout.readline()
    try:
        drive(args, src, prefix, start_map, receiver)
    finally:
        # A receiver left waiting for a reader would wait for ever.
        if receiver.poll() is None:
            receiver.terminate()
        receiver.wait()
        shutil.rmtree(prefix, ignore_errors=True)


def drive(args, src, prefix, start_map, receiver):
    with AutomatedProgram(os.path.join(src, "orbelin"), prefix, qpa=args.qpa,
                          cwd=os.path.join(prefix, "drive_c/TRAKON")) as p:
        def status(*texts):
            return lambda: any(t in p.ask("state")["widgets"]["Label6"]["text"] for t in texts)
        def var(name, value):
            return lambda: p.ask("state")["vars"].get(name) == value
        p.wait_until(status("LOAD A MAP", "LAAD S.V.P. KAART"), "the start")
        for command in ("file " + start_map, "click Command2"):
            p.ask(command)
        p.wait_until(status(" MAP: "), "the first sheet")
        for command in ("click Command12", "click Command14"):
            p.ask(command)
        p.wait_until(status("DATABASE LOADED", "DATABASE GELADEN"), "the map database", seconds=60)
        p.ask("click Command15")
        for level in (1, 2):
            p.ask("click ZoomI")
            p.wait_until(var("ZoomLevel", level), "zoom level %d" % level)
        p.ask("events")
        p.ask("click Navig1")
        journal = []
        # A map by its name: the path ends in whichever companion was tried last.
        def shown():
            return p.ask("state")["vars"]["MapPath"].rsplit(".", 1)[0]
        first_map = shown()
        changes = []
        deadline = time.monotonic() + args.seconds + 5
        while receiver.poll() is None and time.monotonic() < deadline:
            time.sleep(0.5)
            journal += p.ask("events")["events"]
            now = shown()
            if now != (changes[-1][1] if changes else first_map):
                changes.append((journal[-1]["t"] if journal else 0, now))
        receiver.wait()
        time.sleep(0.5)
        journal += p.ask("events")["events"]
    fixes = [e["t"] for e in journal if e["type"] == "fix"]
    # Each fix is the route's time step later than the one before (2 s at
    # a speed-up of 20): a longer step in the time read-out is a fix lost.
    step = round(args.speedup / RATE)
    def seconds(event):
        h, m, s = (int(x) for x in event["readouts"]["Tijds"].split(":"))
        return h * 3600 + m * 60 + s
    times = [seconds(e) for e in journal if e["type"] == "fix"]
    lost = sum((b - a) % 86400 // step - 1 for a, b in zip(times, times[1:]) if (b - a) % 86400 > step)
    # A sheet change: from the status that the fix is off the sheet (the
    # map search starts) to the end of that fix's steps, the new sheet
    # shown and the cross on it.
    changes_ms = []
    leaving = None
    for e in journal:
        if e["type"] == "status" and "OUT OF RANGE" in e["text"]:
            leaving = e["t"]
        elif e["type"] == "fix" and leaving is not None:
            changes_ms.append(e["t"] - leaving)
            leaving = None
    gaps = sorted((b - a, a) for a, b in zip(fixes, fixes[1:]))
    print("fixes finished: %d in %.1f s (%.1f a second; the receiver sends %d)"
          % (len(fixes), (fixes[-1] - fixes[0]) / 1000 if fixes else 0,
             (len(fixes) - 1) / ((fixes[-1] - fixes[0]) / 1000) if len(fixes) > 1 else 0, RATE))
    print("sheets shown: %s" % ", ".join([first_map] + [m for _, m in changes]))
    print("longest gaps between two fixes (ms, at t): %s"
          % ", ".join("%d at %d" % g for g in reversed(gaps[-5:])))
    print("fixes lost: %d" % lost)
    print("sheet changes, off the sheet to the next one under the cross (ms): %s"
          % (", ".join("%d" % c for c in changes_ms) or "none"))


if __name__ == "__main__":
    main()
