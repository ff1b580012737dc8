#!/usr/bin/env python3
"""Joins a WebAssembly module's data segments that lie close together, in place, filling the gaps
between them with the zeros that memory holds there anyway.

The optimiser cuts the data at every run of zeros to save their bytes, which leaves the embedded
pictures in thousands of segments. Each segment's header then breaks what a server's compression
finds in the pictures: joined, the module is about 16 kB smaller once compressed, for about
200 kB of zeros that compress to nearly nothing. Only active segments of memory 0 placed by a
constant are joined; a module with any other kind is left as it is.
Usage: join_data_segments.py MODULE.wasm [MAX_GAP]"""
import os
import shutil
import sys

DATA, DATA_COUNT = 11, 12
I32_CONST, END = 0x41, 0x0B


def read_leb(buf, at, signed=False):
    """A LEB128 number at buf[at] and where it ends."""
    value = shift = 0
    while True:
        byte = buf[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            if signed and byte & 0x40:
                value -= 1 << shift
            return value, at


def uleb(value):
    out = bytearray()
    while True:
        byte, value = value & 0x7F, value >> 7
        out.append(byte | (0x80 if value else 0))
        if not value:
            return bytes(out)


def sleb(value):
    out = bytearray()
    while True:
        byte, value = value & 0x7F, value >> 7
        if (value == 0 and not byte & 0x40) or (value == -1 and byte & 0x40):
            out.append(byte)
            return bytes(out)
        out.append(byte | 0x80)


def sections(module):
    if module[:4] != b'\0asm':
        raise ValueError('not a WebAssembly module')
    at, out = 8, []
    while at < len(module):
        kind = module[at]
        size, at = read_leb(module, at + 1)
        if at + size > len(module):
            raise ValueError('a section runs past the end of the module')
        out.append((kind, module[at:at + size]))
        at += size
    return out


def segments(body):
    """[offset, bytes] of each segment, or None if any is not active in memory 0 at a constant
    offset."""
    count, at = read_leb(body, 0)
    out = []
    for _ in range(count):
        flags, at = read_leb(body, at)
        if flags != 0 or body[at] != I32_CONST:
            return None
        offset, at = read_leb(body, at + 1, signed=True)
        if body[at] != END or offset < 0:
            return None
        size, at = read_leb(body, at + 1)
        out.append([offset, bytes(body[at:at + size])])
        at += size
    if at != len(body):
        raise ValueError('the data section has bytes after its last segment')
    return out


def joined(parts, max_gap):
    out = []
    for offset, data in sorted(parts, key=lambda p: p[0]):
        if out:
            last = out[-1]
            gap = offset - (last[0] + len(last[1]))
            if gap < 0:
                return None  # overlapping: a later segment overwrites, leave them be
            if gap <= max_gap:
                last[1] = last[1] + bytes(gap) + data
                continue
        out.append([offset, data])
    return out


def join(module, max_gap=1024):
    """The module with its data joined, or the same bytes if there is nothing it may join."""
    parts = sections(module)
    data = [body for kind, body in parts if kind == DATA]
    if len(data) != 1:
        return module
    found = segments(data[0])
    merged = joined(found, max_gap) if found else None
    if not merged or len(merged) == len(found):
        return module
    body = bytearray(uleb(len(merged)))
    for offset, bytes_ in merged:
        body += bytes([0, I32_CONST]) + sleb(offset) + bytes([END]) + uleb(len(bytes_)) + bytes_
    out = bytearray(module[:8])
    for kind, section in parts:
        if kind == DATA:
            section = bytes(body)
        elif kind == DATA_COUNT:
            section = uleb(len(merged))
        out += bytes([kind]) + uleb(len(section)) + section
    return bytes(out)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__.rsplit('\n', 1)[-1])
    path = sys.argv[1]
    with open(path, 'rb') as f:
        module = f.read()
    try:
        out = join(module, *(int(a) for a in sys.argv[2:]))
    except (ValueError, IndexError) as e:
        sys.exit(f'{path}: {e}')
    if out is module:
        return
    tmp = path + '.tmp'
    with open(tmp, 'wb') as f:
        f.write(out)
    shutil.copymode(path, tmp)
    os.replace(tmp, path)


if __name__ == '__main__':
    main()
