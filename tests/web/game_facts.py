"""The game's facts for the web page's tests: tests/support/GameFacts.h, which the build writes
out as JSON (write_game_facts.cpp), read here with what the tests derive from it."""
import json


def frame_number(picture):
    """The number of a store picture: 8 for 'Image8', 3 for 'Bax3'."""
    return int(picture.lstrip('ImageBax'))


def union(a, b):
    left, top = min(a[0], b[0]), min(a[1], b[1])
    right, bottom = max(a[0] + a[2], b[0] + b[2]), max(a[1] + a[3], b[1] + b[3])
    return left, top, right - left, bottom - top


class GameFacts:
    def __init__(self, path):
        with open(path, encoding='utf-8') as f:
            self.raw = json.load(f)
        raw = self.raw
        # Every component with a place, from the bottom of the stacking order to the top.
        self.components = raw['components']
        self.by_name = {c['name']: c for c in self.components}
        self.caption = raw['windowCaption']
        self.pause_caption = raw['pauseCaption']
        self.resume_caption = raw['resumeCaption']
        self.step_ms = raw['stepMs']
        self.score_ms = raw['scoreMs']
        self.shortest_tick_ms = raw['shortestTickMs']
        self.label_font_pixels = raw['labelFontPixels']
        self.icon_sizes = sorted(raw['iconSizes'])
        rgb = raw['windowRgb']
        self.window_colour = (rgb >> 16 & 255, rgb >> 8 & 255, rgb & 255)
        self.area_size = tuple(raw['clientArea'][2:])

        # The slots by number, 1 to 12: the picture clicked and its top-left corner.
        self.slot_names = {k: s['picture'] for k, s in enumerate(raw['slots'], 1)}
        self.slots = {k: tuple(self.box(name)[:2]) for k, name in self.slot_names.items()}
        sizes = {tuple(self.box(name)[2:]) for name in self.slot_names.values()}
        assert len(sizes) == 1, f'the slots differ in size {sizes}'
        self.slot_size = sizes.pop()
        self.slot_rows_bottom = max(top + self.slot_size[1] for _, top in self.slots.values())

        # The store's pictures, which the slots and the gun show.
        store = [c['name'] for c in self.components if c['box'] is None]
        self.images = sorted(frame_number(n) for n in store if n.startswith('Image'))
        self.bax = sorted(frame_number(n) for n in store if n.startswith('Bax'))

        rise = [frame_number(p) for p in raw['risePicture']]
        self.water = rise[0]
        # A rise's frames from the water up, one a step: Image2 to Image9.
        self.rising = []
        for f in rise[1:]:
            if self.rising and f <= self.rising[-1]:
                break
            if f != self.water and f not in self.rising:
                self.rising.append(f)
        first, last = raw['firstHittableStep'], raw['lastHittableStep']
        # The step a head reaches full height at, and the one before it.
        self.full_height, self.below_full_height = rise[first], rise[first - 1]
        self.hittable = sorted({rise[step] for step in range(first, last + 1)})
        # The splat's first two pictures: a screenshot sees one of them.
        self.splat = [frame_number(p) for p in raw['deathPicture'][1:3]]

        shot = [frame_number(p) for p in raw['shotPicture']]
        self.gun_at_rest = shot[0]
        self.shot_ticks = raw['shotTicks']
        # The tick of the shot that shows each of its frames but the gun at rest.
        self.shot_tick = {f: tick for tick, f in enumerate(shot) if f != self.gun_at_rest}

    def box(self, name):
        """A component's box in the window: (left, top, width, height)."""
        return tuple(self.by_name[name]['box'])

    def hits_text(self, hits):
        return self.raw['hitsText'].replace('%1', str(hits))

    def misses_text(self, misses):
        return self.raw['missesText'].replace('%1', str(misses))

    def labels(self):
        return [c['name'] for c in self.components if c['kind'] == 'Label']

    def figure_box(self):
        """Where the figure stands in either pose."""
        return union(self.box('Zorp1'), self.box('Zorp2'))

    def owner_at(self, point):
        """The component a press at a point of the window goes to: the topmost shown one whose
        box holds it, or None."""
        x, y = point
        for c in reversed(self.components):
            if c['visible'] and c['box']:
                left, top, width, height = c['box']
                if left <= x < left + width and top <= y < top + height:
                    return c['name']
        return None
