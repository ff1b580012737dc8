#!/usr/bin/env python3
"""Writes a C++ source holding the given files' bytes, found by their file names through
toolkit::core::kEmbeddedFiles. Usage: embed_files.py OUTPUT.cpp FILE..."""
import os
import sys


def literal(data: bytes) -> str:
    # Printable bytes as themselves, the rest as three-digit octal escapes, in lines of a
    # readable length.
    out, line = [], []
    for i, b in enumerate(data):
        c = chr(b)
        line.append(c if 32 <= b < 127 and c not in '\\"?' else '\\%03o' % b)
        if (i + 1) % 64 == 0:
            out.append('"' + ''.join(line) + '"')
            line = []
    if line or not out:
        out.append('"' + ''.join(line) + '"')
    return '\n    '.join(out)


def main() -> None:
    output, files = sys.argv[1], sys.argv[2:]
    parts = ['// Written by embed_files.py: the files the program carries.',
             '#include "EmbeddedData.h"', '', 'namespace toolkit::core {', '', 'namespace {']
    entries = []
    for n, path in enumerate(files):
        with open(path, 'rb') as f:
            data = f.read()
        parts.append(f'alignas(4) const char file{n}[] =\n    {literal(data)};')
        entries.append(f'    {{"{os.path.basename(path)}", file{n}, {len(data)}}},')
    parts += ['}  // namespace', '', 'const EmbeddedData kEmbeddedFiles[] = {'] + entries + [
        '};', f'const std::size_t kEmbeddedFileCount = {len(files)};', '',
        '}  // namespace toolkit::core', '']
    tmp = output + '.tmp'
    with open(tmp, 'w', encoding='ascii') as f:
        f.write('\n'.join(parts))
    os.replace(tmp, output)


if __name__ == '__main__':
    main()
