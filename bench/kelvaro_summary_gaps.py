#!/usr/bin/env python3
"""Gaps between the prompts of a page summary in the whole settings program:
the General summary with sound on, every prompt a 10 ms recording
(tests/data/prompts/short.wav) played by the silent wave device. A gap is
the time from one prompt's start to the next one's, less the first one's
play time; the player's own pause after a prompt is 100 rounds (2 ms).
Prints each gap and the largest, in milliseconds.

    bench/kelvaro_summary_gaps.py [build folder] [runs]
"""
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(top, "build")
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
program = os.path.join(build, "src", "kelvaro")
recording = os.path.join(top, "tests", "data", "prompts", "short.wav")
play_ms = 110 / 11.025  # 110 sound bytes at 11025 a second

summary = ["INsnel1.WAV", "INtaal1.WAV", "INslot1.WAV", "INXcorr.WAV", "INmin2.WAV", "15.WAV", "INmeter.WAV",
           "INYcorr.WAV", "INplus.WAV", "20.WAV"]
start = ["INstart1.WAV", "INcdrom0.WAV", "INcdrom7.WAV", "INfout5.WAV"]


def one_run():
    with tempfile.TemporaryDirectory() as prefix:
        os.makedirs(os.path.join(prefix, "drive_c", "WINDOWS"))
        sounds = os.path.join(prefix, "drive_c", "TRAKON", "GELUID")
        os.makedirs(sounds)
        for name in summary + start:
            shutil.copy(recording, os.path.join(sounds, name))
        record = bytearray(b"." * 145)
        for position, text in [(5, b"0"), (10, b"1"), (20, b"0"), (70, b"1"), (80, b"-15  "), (85, b"20   "),
                               (90, b"7")]:
            record[position - 1:position - 1 + len(text)] = text
        with open(os.path.join(prefix, "drive_c", "WINDOWS", "QUIMBLE.DLL"), "wb") as f:
            f.write(record)
        sock_path = os.path.join(prefix, "a.sock")
        env = dict(os.environ, TRAKON_PREFIX=prefix, TRAKON_AUTOMATION=sock_path, TRAKON_AUDIO="silent",
                   QT_QPA_PLATFORM="offscreen")
        process = subprocess.Popen([program], env=env, stderr=subprocess.DEVNULL)
        try:
            sock = None
            while sock is None:
                try:
                    sock = socket.socket(socket.AF_UNIX)
                    sock.connect(sock_path)
                except OSError:
                    sock = None
                    time.sleep(0.01)
            lines = sock.makefile("rw")

            def ask(command):
                lines.write(command + "\n")
                lines.flush()
                return json.loads(lines.readline())

            def prompts():
                return [e for e in ask("events")["events"] if e["type"] == "prompt"]

            heard = []
            while len(heard) < len(start):
                heard += prompts()
            ask("click Mtoets1")
            heard = []
            deadline = time.monotonic() + 20
            while len(heard) < len(summary) and time.monotonic() < deadline:
                heard += prompts()
                time.sleep(0.01)
            ask("click Command6")
            process.wait(timeout=20)
            if [e["path"].split("\\")[-1] for e in heard] != summary:
                raise RuntimeError("unexpected summary: %s" % heard)
            return [b["t"] - a["t"] - play_ms for a, b in zip(heard, heard[1:])]
        finally:
            if process.poll() is None:
                process.kill()


largest = 0
for run in range(runs):
    gaps = one_run()
    print("run %d gaps: %s ms" % (run + 1, " ".join("%.1f" % g for g in gaps)))
    largest = max(largest, max(gaps))
print("largest gap: %.1f ms" % largest)
