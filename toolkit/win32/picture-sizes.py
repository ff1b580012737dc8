#!/usr/bin/env python3
"""Writes the sizes of the pictures the program carries, from their BMP headers, as the
entries of a C++ array: {"Bax1.bmp", 200, 130}, one a line. The program takes a picture's size
from them, so that it reads no picture's file before drawing it.

    python3 picture-sizes.py OUT.inc FILE.bmp...
"""
import os
import struct
import sys


def main(argv):
    if len(argv) < 3:
        sys.exit("usage: picture-sizes.py OUT.inc FILE.bmp...")
    lines = []
    for path in argv[2:]:
        with open(path, "rb") as f:
            header = f.read(26)
        if len(header) < 26 or header[:2] != b"BM":
            sys.exit(path + " is no BMP file")
        width, height = struct.unpack_from("<ii", header, 18)
        lines.append('{"%s", %d, %d},\n' % (os.path.basename(path), width, abs(height)))
    target = argv[1]
    # Written whole under another name first, so that a stopped build leaves no half file.
    with open(target + ".part", "w") as f:
        f.writelines(lines)
    os.replace(target + ".part", target)


if __name__ == "__main__":
    main(sys.argv)
