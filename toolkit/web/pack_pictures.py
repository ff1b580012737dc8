#!/usr/bin/env python3
"""Writes one picture set as a gzip-compressed pack that the page fetches when a screen's scale
needs it. The pack, once unpacked: the magic "KIVOPICS", the count of files (u32), then per
file its name's length (u16), the name (UTF-8), its size (u32) and its bytes; integers little
endian. Usage: pack_pictures.py OUTPUT.gz FILE..."""
import gzip
import os
import struct
import sys


def main() -> None:
    output, files = sys.argv[1], sys.argv[2:]
    body = [b'KIVOPICS', struct.pack('<I', len(files))]
    for path in files:
        name = os.path.basename(path).encode()
        with open(path, 'rb') as f:
            data = f.read()
        body += [struct.pack('<H', len(name)), name, struct.pack('<I', len(data)), data]
    tmp = output + '.tmp'
    # No time stamp or file name in the gzip header: the same pictures make the same file.
    with open(tmp, 'wb') as raw, gzip.GzipFile(fileobj=raw, mode='wb', compresslevel=9,
                                               filename='', mtime=0) as f:
        f.write(b''.join(body))
    os.replace(tmp, output)


if __name__ == '__main__':
    main()
