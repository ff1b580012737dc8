#!/usr/bin/env python3
"""Packs files for the program to carry compressed: each FILE becomes OUT_DIR/<its name>.z,
its size in 4 bytes (little-endian) followed by its bytes as one zlib stream.

    python3 pack-files.py OUT_DIR FILE...
"""
import os
import struct
import sys
import zlib


def main(argv):
    if len(argv) < 3:
        sys.exit("usage: pack-files.py OUT_DIR FILE...")
    out_dir = argv[1]
    os.makedirs(out_dir, exist_ok=True)
    for path in argv[2:]:
        with open(path, "rb") as f:
            data = f.read()
        packed = struct.pack("<I", len(data)) + zlib.compress(data, 9)
        target = os.path.join(out_dir, os.path.basename(path) + ".z")
        # Written whole under another name first, so that a stopped build leaves no half file.
        with open(target + ".part", "wb") as f:
            f.write(packed)
        os.replace(target + ".part", target)


if __name__ == "__main__":
    main(sys.argv)
