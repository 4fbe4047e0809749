#!/usr/bin/env python3
"""Gaps between the prompts of a page summary in the whole settings program:
the General summary with sound on, every prompt a 10 ms recording
(tests/data/prompts/short.wav) played by the silent wave device. A gap is
the time from one prompt's start to the next one's, less the first one's
play time; the player's own pause after a prompt is 100 rounds (2 ms).
Prints each gap and the largest, in milliseconds.

    bench/kelvaro_summary_gaps.py [build folder] [runs]
"""
import os
import shutil
import sys
import tempfile

from automated_program import AutomatedProgram, ProgramError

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
        with AutomatedProgram(program, prefix) as kelvaro:
            heard = []

            def heard_all(count):
                heard.extend(e for e in kelvaro.ask("events")["events"] if e["type"] == "prompt")
                return len(heard) >= count

            kelvaro.wait_until(lambda: heard_all(len(start)), "start prompts")
            kelvaro.ask("click Mtoets1")
            heard.clear()
            kelvaro.wait_until(lambda: heard_all(len(summary)), "summary prompts", pause=0.01)
            kelvaro.ask("click Command6")
            kelvaro.wait_for_exit()
            if [e["path"].split("\\")[-1] for e in heard] != summary:
                raise ProgramError("unexpected summary: %s" % heard)
            return [b["t"] - a["t"] - play_ms for a, b in zip(heard, heard[1:])]


largest = 0
for run in range(runs):
    gaps = one_run()
    print("run %d gaps: %s ms" % (run + 1, " ".join("%.1f" % g for g in gaps)))
    largest = max(largest, max(gaps))
print("largest gap: %.1f ms" % largest)
