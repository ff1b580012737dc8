#!/usr/bin/env python3
"""Cuts the game's face down to the characters a program shows, for that program to carry:
the glyphs of those characters (and what they are made of) with their outlines, advances and
kerning as they are, under a family name of its own (the face's licence asks a changed face
for another name), its copyright and licence entries as they are. Each front end asks for
what its text drawing reads: the hinting kept or dropped, TrueType or WOFF2. The legacy 'kern'
table goes (the GPOS kerning stays), which browsers' font checkers refuse. The same input
gives the same bytes: the face's own dates are kept.

    cut_font.py IN.ttf OUT FAMILY CHARACTERS.txt [--no-hinting] [--woff2]

CHARACTERS.txt holds the characters, in UTF-8 (shown_characters.py writes it); line breaks
in it are not characters."""
import argparse
import os

from fontTools import subset
from fontTools.ttLib import TTFont

# The face's names that carry its family (family, unique id, full name, PostScript name,
# typographic family, WWS family).
FAMILY_NAMES = {1, 3, 4, 6, 16, 21}
# The description, which names the face it describes.
DESCRIPTION = 10


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('source')
    parser.add_argument('target')
    parser.add_argument('family')
    parser.add_argument('characters')
    parser.add_argument('--no-hinting', action='store_true',
                        help='leave out the hinting (for renderers that do not read it)')
    parser.add_argument('--woff2', action='store_true', help='write WOFF2 (for the page)')
    args = parser.parse_args()
    with open(args.characters, encoding='utf-8') as f:
        characters = sorted(set(f.read()) - set('\r\n'))
    if not characters:
        parser.error(f'{args.characters} holds no characters')

    font = TTFont(args.source, recalcTimestamp=False)
    missing = [c for c in characters if ord(c) not in font.getBestCmap()]
    if missing:
        parser.exit(1, f'{args.source} has no glyph for {"".join(missing)!r}, which the '
                       f'program shows ({args.characters})\n')
    old_family = font['name'].getDebugName(1)
    old_postscript = font['name'].getDebugName(6).split('-')[0]
    options = subset.Options()
    options.name_IDs = ['*']
    options.name_languages = ['*']
    options.notdef_outline = True
    options.hinting = not args.no_hinting
    options.legacy_kern = False
    if args.woff2:
        options.flavor = 'woff2'
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=[ord(c) for c in characters])
    cutter.subset(font)
    postscript = args.family.replace(' ', '')
    font['name'].names = [r for r in font['name'].names if r.nameID != DESCRIPTION]
    for record in font['name'].names:
        if record.nameID in FAMILY_NAMES:
            text = record.toUnicode()
            record.string = text.replace(old_family, args.family).replace(old_postscript,
                                                                          postscript)
    if args.woff2:
        font.flavor = 'woff2'
    os.makedirs(os.path.dirname(os.path.abspath(args.target)), exist_ok=True)
    # Written whole under another name first, so that a stopped build leaves no half file.
    font.save(args.target + '.part')
    os.replace(args.target + '.part', args.target)


if __name__ == '__main__':
    main()
