#!/usr/bin/env python3
"""Writes the page's copy of a TrueType font: the same font less its legacy 'kern' table,
which browsers' font checkers refuse (Firefox says so in the console) and which the font's
GPOS kerning makes redundant, and less its digital signature, which no longer holds once the
file changes. Usage: web_font.py FONT.ttf OUTPUT.ttf"""
import struct
import sys

DROPPED = {b'kern', b'DSIG'}


def checksum(data: bytes) -> int:
    data += b'\0' * (-len(data) % 4)
    return sum(struct.unpack(f'>{len(data) // 4}I', data)) & 0xFFFFFFFF


def main() -> None:
    source, output = sys.argv[1], sys.argv[2]
    with open(source, 'rb') as f:
        font = f.read()
    version, count = struct.unpack('>IH', font[:6])
    tables = []
    for i in range(count):
        tag, _, offset, length = struct.unpack('>4sIII', font[12 + 16 * i:28 + 16 * i])
        if offset + length > len(font):
            sys.exit(f'{source}: the table {tag!r} lies beyond the end of the file')
        if tag not in DROPPED:
            tables.append((tag, font[offset:offset + length]))
    tables.sort()
    n = len(tables)
    power = 1 << (n.bit_length() - 1)
    header = struct.pack('>IHHHH', version, n, power * 16, power.bit_length() - 1,
                         n * 16 - power * 16)
    directory, body = b'', b''
    offset = 12 + 16 * n
    for tag, data in tables:
        if tag == b'head':  # its checksum is taken with the file's adjustment zeroed
            data = data[:8] + b'\0\0\0\0' + data[12:]
        directory += struct.pack('>4sIII', tag, checksum(data), offset + len(body), len(data))
        body += data + b'\0' * (-len(data) % 4)
    result = bytearray(header + directory + body)
    head = next(i for i, (tag, _) in enumerate(tables) if tag == b'head')
    head_offset = struct.unpack('>I', directory[16 * head + 8:16 * head + 12])[0]
    struct.pack_into('>I', result, head_offset + 8, (0xB1B0AFBA - checksum(bytes(result))) & 0xFFFFFFFF)
    with open(output, 'wb') as f:
        f.write(result)


if __name__ == '__main__':
    main()
