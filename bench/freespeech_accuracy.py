#!/usr/bin/env python3
"""Accuracy of the dictation program's recogniser on synthetic Dutch speech.

Every command phrase (freespeech --phrases) is spoken by espeak-ng's Dutch
voice at 140 words a minute (the reference) and by three voice variants at
two other speeds (six more conditions), each clean (with the digital-zero
silence espeak-ng writes) and with white noise mixed in at -40 and -30 dBFS.
Twenty Dutch words that are no command are spoken the same ways. All files go
through `freespeech --recognise` in one process.

Prints, for the chosen threshold: exact / wrong phrase / rejected per
condition, the false accepts of the other words, the CPU time per utterance,
and the trade-off curve (threshold against exact and false accepts).

    bench/freespeech_accuracy.py [build folder] [threshold]
"""
import array
import os
import random
import statistics
import subprocess
import sys
import tempfile
import wave

top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(top, "build")
program = os.path.join(build, "src", "freespeech")

REFERENCE = ("nl", 140)
VARIANTS = [(voice, speed) for voice in ("nl+m3", "nl+f2", "nl+f4") for speed in (115, 175)]
NOISES = [None, -40.0, -30.0]  # dBFS RMS of the white noise mixed in
OTHER_WORDS = ["fiets", "boom", "tafel", "water", "straat", "morgen", "auto", "huis", "brood", "kaas",
               "zomer", "winter", "vogel", "lamp", "deur", "stoel", "raam", "boek", "melk", "snel"]


def threshold_default():
    out = subprocess.run([program, "--help"], capture_output=True, text=True, check=True).stdout
    for line in out.splitlines():
        if "--threshold" in line and "default" in line:
            return float(line.split("default")[1].split()[0].rstrip(")"))
    return -1e9


def speak(text, voice, speed, path):
    subprocess.run(["espeak-ng", "-v", voice, "-s", str(speed), "-w", path, text], check=True)


def add_noise(path, dbfs, seed):
    with wave.open(path, "rb") as w:
        params = w.getparams()
        samples = array.array("h", w.readframes(w.getnframes()))
    sigma = 32768.0 * 10 ** (dbfs / 20.0)
    rng = random.Random(seed)
    for i, s in enumerate(samples):
        samples[i] = max(-32768, min(32767, int(round(s + rng.gauss(0.0, sigma)))))
    with wave.open(path, "wb") as w:
        w.setparams(params)
        w.writeframes(samples.tobytes())


def main():
    chosen = float(sys.argv[2]) if len(sys.argv) > 2 else threshold_default()
    phrases = subprocess.run([program, "--phrases"], capture_output=True, text=True,
                             check=True).stdout.splitlines()
    conditions = [REFERENCE] + VARIANTS
    with tempfile.TemporaryDirectory() as folder:
        files = {}  # path: (kind, text, condition, noise)
        seed = 0
        for kind, texts in (("command", phrases), ("other", OTHER_WORDS)):
            for text in texts:
                for voice, speed in conditions:
                    for noise in NOISES:
                        seed += 1
                        path = os.path.join(folder, "%05d.wav" % seed)
                        speak(text, voice, speed, path)
                        if noise is not None:
                            add_noise(path, noise, seed)
                        files[path] = (kind, text, (voice, speed), noise)
        out = subprocess.run([program, "--recognise", "--threshold", "-1e9"] + sorted(files),
                             capture_output=True, text=True, check=True).stdout
    results = []  # (kind, text, condition, noise, heard, confidence, cpu)
    for line in out.splitlines():
        path, heard, confidence, cpu, _ = line.split("\t")
        kind, text, condition, noise = files[path]
        results.append((kind, text, condition, noise, heard, float(confidence), float(cpu)))

    def table(threshold):
        rows = {}
        for kind, text, condition, noise, heard, confidence, _ in results:
            key = (kind, condition, noise)
            exact, wrong, rejected = rows.get(key, (0, 0, 0))
            if confidence < threshold or not heard:
                rejected += 1
            elif kind == "command" and heard == text:
                exact += 1
            else:
                wrong += 1
            rows[key] = (exact, wrong, rejected)
        return rows

    def share(rows, kind, pick, column):
        hit = total = 0
        for (k, condition, noise), counts in rows.items():
            if k == kind and pick(condition, noise):
                hit += counts[column]
                total += sum(counts)
        return 100.0 * hit / total if total else 0.0

    rows = table(chosen)
    name = lambda c: "%s s%d" % c
    noise_name = lambda n: "clean" if n is None else "%d dBFS" % n
    print("threshold %.2f" % chosen)
    print("| voice | noise | commands: exact | wrong | rejected | other words: false accepts | rejected |")
    print("|---|---|---|---|---|---|---|")
    for condition in conditions:
        for noise in NOISES:
            e, w, r = rows[("command", condition, noise)]
            oe, ow, orj = rows[("other", condition, noise)]
            n, m = e + w + r, oe + ow + orj
            print("| %s | %s | %.1f %% | %.1f %% | %.1f %% | %.1f %% | %.1f %% |" % (
                name(condition), noise_name(noise), 100.0 * e / n, 100.0 * w / n, 100.0 * r / n,
                100.0 * ow / m, 100.0 * orj / m))
    ref = lambda c, n: c == REFERENCE and n is None
    others = lambda c, n: c != REFERENCE and n is None
    noisy40 = lambda c, n: n == -40.0
    noisy30 = lambda c, n: n == -30.0
    for label, pick in (("reference voice, clean", ref), ("six other voices and speeds, clean", others),
                        ("all voices, -40 dBFS noise", noisy40), ("all voices, -30 dBFS noise", noisy30)):
        print("%s: exact %.1f %% without rejection, %.1f %% with it; other words rejected %.1f %%" % (
            label, share(table(-1e9), "command", pick, 0), share(rows, "command", pick, 0),
            share(rows, "other", pick, 2)))
    cpu = [r[6] for r in results]
    print("CPU per utterance: median %.1f ms, mean %.1f ms, max %.1f ms (%d utterances)" % (
        statistics.median(cpu), statistics.mean(cpu), max(cpu), len(cpu)))
    print()
    print("| threshold | commands exact (all conditions) | other words falsely accepted |")
    print("|---|---|---|")
    # The curve around the chosen threshold, whatever the confidence's scale.
    for t in sorted(set([chosen] + [round(chosen) + float(x) for x in range(-24, 25, 3)])):
        r = table(t)
        print("| %.1f | %.1f %% | %.1f %% |" % (t, share(r, "command", lambda c, n: True, 0),
                                                 share(r, "other", lambda c, n: True, 1)))


if __name__ == "__main__":
    main()
