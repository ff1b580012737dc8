"""When a frame shows a page's whole window, read from the frame's pixels as the Linux probe
reads the X server's: for the floors, blue away from the texts, the button and the work
floor's canvas, and the two labels and the button drawn; for the game, the same texts and
button, the twelve slots showing the water, the gun its picture and blue below the slots."""
import os
import sys

import numpy as np

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, 'tests', 'web'))

from game_facts import GameFacts  # noqa: E402
from page_screen import as_shown, crop, set_picture  # noqa: E402

BLUE = (0, 0, 255)
SIZE = (595, 423)
# Boxes in the area's pixels (x, y, width, height).
LABELS_AND_BUTTON = [(30, 200, 100, 27), (30, 226, 100, 27), (2, 392, 153, 25)]
FLOOR_BLUE = [(SIZE[0] - 16, 0, 16, 16), (160, SIZE[1] - 16, 16, 16),
              (SIZE[0] - 16, SIZE[1] - 16, 16, 16), (SIZE[0] // 2 - 8, 300, 16, 16)]
GAME_BLUE = (20, 270, 100, 100)
SLOT_MIDDLE = (10, 5, 80, 65)  # of each slot, which no other slot overlaps


def all_blue(pixels):
    return pixels.size > 0 and bool((pixels == BLUE).all())


def any_not_blue(pixels):
    return pixels.size > 0 and not all_blue(pixels)


class Looks:
    """The rule for one kind of page; the pixels are the whole frame, rows by columns by RGB,
    and corner the area's top left in them."""

    def __init__(self, kind, facts_path=None, assets=None):
        self.kind = kind
        if kind != 'game':
            return
        facts = GameFacts(facts_path)
        water = set_picture(assets, f'Image{facts.water}', 1)
        self.slots = []
        for k, (left, top) in facts.slots.items():
            x, y, w, h = SLOT_MIDDLE
            expected = as_shown(water, facts.slot_size)[y:y + h, x:x + w]
            self.slots.append(((left + x, top + y, w, h), expected))
        gun = facts.by_name['BaxAll']['box']
        self.gun = (tuple(gun), as_shown(set_picture(assets, 'Bax1', 1), tuple(gun[2:])))

    def window_shown(self, frame, corner):
        area = self.area(frame, corner)
        if area is None:
            return False
        if not all(any_not_blue(crop(area, box)) for box in LABELS_AND_BUTTON):
            return False
        if self.kind != 'game':
            return all(all_blue(crop(area, box)) for box in FLOOR_BLUE)
        return (all_blue(crop(area, GAME_BLUE)) and self.water_in_slots(area) == 12 and
                bool((crop(area, self.gun[0]) == self.gun[1]).all()))

    def water_in_slots(self, area):
        return sum(bool((crop(area, box) == expected).all()) for box, expected in self.slots)

    def rising(self, first, second, corner):
        """The slots that show anything but the water in either of two frames."""
        a, b = self.area(first, corner), self.area(second, corner)
        if a is None or b is None:
            return -1
        return sum(not ((crop(a, box) == e).all() and (crop(b, box) == e).all())
                   for box, e in self.slots)

    @staticmethod
    def area(frame, corner):
        x, y = corner
        area = frame[y:y + SIZE[1], x:x + SIZE[0]]
        return area if area.shape[:2] == (SIZE[1], SIZE[0]) else None


def pixels(png_bytes):
    from io import BytesIO

    from PIL import Image
    return np.asarray(Image.open(BytesIO(png_bytes)).convert('RGB'), dtype=np.int16)
