#!/usr/bin/env python3
"""trakon-mapimport's budget: memory bounded by one sheet and GDAL's block
cache, not by the source. Makes a GeoTIFF of 16000 x 16000 pixels of 2 m in
UTM zone 31 (three bands, tiled, compressed: gdal_create from gdal-bin),
imports a quarter of it and the whole, and prints for each run the pixels
written, the sheets, the wall time and the peak resident memory.

usage: bench/trakon_mapimport.py [BUILD_DIR]   (default: build)
Needs GNU time (/usr/bin/time) and gdal_create (Debian gdal-bin).
"""
import glob
import os
import subprocess
import sys
import tempfile

SIDE = 16000


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    tool = os.path.join(build, "src", "trakon-mapimport")
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, "Big.tif")
        subprocess.run(["gdal_create", "-q", "-of", "GTiff", "-outsize", str(SIDE), str(SIDE), "-bands", "3",
                        "-burn", "200", "-burn", "180", "-burn", "120", "-co", "TILED=YES", "-co",
                        "COMPRESS=DEFLATE", "-a_srs", "EPSG:32631", "-a_ullr", "484000", "5832000",
                        str(484000 + 2 * SIDE), str(5832000 - 2 * SIDE), source], check=True)
        for name, box in (("a quarter", ["--bbox", "2.78,52.37,2.93,52.51"]), ("the whole", [])):
            out = os.path.join(work, name.replace(" ", "_"))
            os.mkdir(out)
            result = subprocess.run(["/usr/bin/time", "-f", "%e %M", tool, "--out", out, *box, source],
                                    capture_output=True, text=True)
            if result.returncode != 0:
                sys.exit(result.stdout + result.stderr)
            seconds, kilobytes = result.stderr.strip().splitlines()[-1].split()
            pixels = 0
            sheets = glob.glob(os.path.join(out, "*.bmp"))
            for line in result.stdout.splitlines():
                if line.startswith("wrote "):
                    size = line.split("(")[1].split(" pixels")[0].split(" x ")
                    pixels += int(size[0]) * int(size[1])
            print(f"{name}: {pixels / 1e6:.0f} million pixels in {len(sheets)} sheets, {float(seconds):.1f} s, "
                  f"{pixels / 1e6 / float(seconds):.0f} million pixels/s, peak memory {int(kilobytes) // 1024} MB")


if __name__ == "__main__":
    main()
