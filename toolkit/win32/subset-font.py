#!/usr/bin/env python3
"""Makes the font the Windows program carries: the game's face cut down to the characters of
the texts the program draws with it, with the hinting that Windows' text drawing reads kept,
under a family name of its own (the face's licence asks a changed face for another name),
its copyright and licence entries as they are.

    python3 subset-font.py IN.ttf OUT.ttf FAMILY TEXT...
"""
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# The face's names that carry its family (family, unique id, full name, PostScript name,
# typographic family, WWS family).
FAMILY_NAMES = {1, 3, 4, 6, 16, 21}
# The description, which names the face it describes.
DESCRIPTION = 10


def main(argv):
    if len(argv) < 5:
        sys.exit("usage: subset-font.py IN.ttf OUT.ttf FAMILY TEXT...")
    source, target, family = argv[1], argv[2], argv[3]
    characters = sorted(set("".join(argv[4:])))
    font = TTFont(source)
    old_family = font["name"].getDebugName(1)
    old_postscript = font["name"].getDebugName(6).split("-")[0]
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.hinting = "--no-hinting" not in os.environ.get("KIVO_SUBSET_FLAGS", "")
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=[ord(c) for c in characters])
    cutter.subset(font)
    postscript = family.replace(" ", "")
    font["name"].names = [r for r in font["name"].names if r.nameID != DESCRIPTION]
    for record in font["name"].names:
        if record.nameID in FAMILY_NAMES:
            text = record.toUnicode()
            text = text.replace(old_family, family).replace(old_postscript, postscript)
            record.string = text
    os.makedirs(os.path.dirname(os.path.abspath(target)), exist_ok=True)
    # Written whole under another name first, so that a stopped build leaves no half file.
    font.save(target + ".part")
    os.replace(target + ".part", target)


if __name__ == "__main__":
    main(sys.argv)
