#!/usr/bin/env python3
"""trakon-route's budget: GPX for a route log of 1,000,000 records in under
2 s, with memory that does not grow with the log. Writes logs of 100,000 and
1,000,000 records (blocks of 502 as the navigator writes them: the zero
record, then 501 fixes a second apart driving east), converts each to GPX
in a file and prints the wall time and the peak resident memory of each run.

usage: bench/trakon_route_gpx.py [BUILD_DIR]   (default: build)
Needs GNU time (/usr/bin/time, Debian package time).
"""
import os
import struct
import subprocess
import sys
import tempfile

BLOCK = 502
RECORD = struct.Struct("<cdcdcdicii4i")  # the 56-byte route record


def write_log(path, records):
    zero = bytes(RECORD.size)
    with open(path, "wb") as f:
        chunk = []
        for i in range(records):
            if i % BLOCK == 0:
                chunk.append(zero)
            else:
                t = 1_000_000_000 + i
                chunk.append(RECORD.pack(b"M", float(t), b"N", 52.0 + (i % 100000) * 1e-5, b"E",
                                         5.0 + (i % 50000) * 2e-5, 48, b"1", 0, 90, 0, 0, 0, 0))
            if len(chunk) >= 100_000:
                f.write(b"".join(chunk))
                chunk = []
        f.write(b"".join(chunk))


def run(tool, log, out):
    # GNU time reports the tool's own peak resident memory.
    result = subprocess.run(["/usr/bin/time", "-f", "%e %M", tool, "--utc-offset", "+01:00", "-o", out, log],
                            capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"trakon-route failed on {log}: {result.stderr}")
    seconds, kilobytes = result.stderr.split()[-2:]
    return float(seconds), int(kilobytes) / 1024


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    tool = os.path.join(build, "src", "trakon-route")
    with tempfile.TemporaryDirectory() as tmp:
        figures = []
        for records in (100_000, 1_000_000):
            log = os.path.join(tmp, f"route{records}.kvl")
            write_log(log, records)
            out = os.path.join(tmp, f"route{records}.gpx")
            best = min(run(tool, log, out) for _ in range(3))
            size = os.path.getsize(out) / 1e6
            figures.append(best)
            print(f"{records:>9} records: {best[0]:.2f} s, peak memory {best[1]:.1f} MB, GPX {size:.0f} MB")
        if figures[1][0] >= 2.0:
            sys.exit("over budget: 1,000,000 records took 2 s or more")
        if figures[1][1] > figures[0][1] + 2:
            sys.exit("memory grows with the log")


if __name__ == "__main__":
    main()
