"""The page as the tests see it in Chromium: screenshots in device pixels, told apart by the
store's pictures, and what the tests watch in them over time."""
import io
import math
import os
import time

import numpy as np
from PIL import Image


def on_device(unit, s):
    """Where an edge of the window's units lies on the screen's pixels."""
    return int(math.floor(unit * s + 0.5))


def device_box(box, s):
    x, y, w, h = box
    return on_device(x, s), on_device(y, s), on_device(x + w, s), on_device(y + h, s)


def set_for(s):
    """The picture set drawn for a scale: the next whole scale up, at most 3."""
    return min(3, max(1, math.ceil(s - 1e-6)))


def set_picture(assets, name, picture_set):
    suffix = '' if picture_set == 1 else f'@{picture_set}x'
    return Image.open(os.path.join(assets, f'{name}{suffix}.bmp')).convert('RGB')


def as_shown(picture, size):
    """A picture as a box of size device pixels shows it: itself, or smoothly scaled."""
    if picture.size == size:
        return np.asarray(picture, dtype=np.int16)
    return np.asarray(picture.resize(size, Image.Resampling.HAMMING), dtype=np.int16)


def figure_as_drawn(seen, picture, size):
    """How a keyed picture stretched to a box of size device pixels shows in seen, that box on
    the screen (cut where the screen ends): the light pixels
    at its edge, where smooth scaling reaches its key colour (none if no key shows nor tints
    the edge), the share of the box inside that edge and the mean largest channel difference
    there from the picture scaled to the box."""
    pixels = np.asarray(picture, dtype=np.int16)
    key = pixels[-1, 0]
    height, width = seen.shape[:2]
    # White where no key colour reaches once smoothly scaled to the box.
    cover = Image.fromarray(np.where(np.all(pixels == key, axis=2), 0, 255).astype(np.uint8))
    edge = np.asarray(cover.resize(size, Image.Resampling.BILINEAR))[:height, :width] < 255
    light = int(np.sum(edge & (seen[:, :, 0] >= 160) & (seen[:, :, 1] >= 160)))
    inside = ~edge
    scaled = as_shown(picture, size)[:height, :width]
    off = float(np.abs(seen - scaled).max(axis=2)[inside].mean())
    return light, float(inside.mean()), off


def distance(a, b):
    """The mean and the worst of the largest channel difference of each pixel."""
    d = np.abs(a - b).max(axis=2)
    return float(d.mean()), int(d.max())


def crop(shot, box):
    x, y, w, h = box
    return shot[y:y + h, x:x + w]


class Game:
    """The page at a scale: its screenshots in device pixels, told apart by the frames of the
    set drawn for the scale (or of the given set) as the slots show them."""

    def __init__(self, driver, facts, assets, scale=1.0, picture_set=None):
        self.d = driver
        self.facts = facts
        self.s = scale
        self.area = driver.find_element('id', 'kivo-area')
        self.set = picture_set or set_for(scale)
        size = self.slot_device_size()
        self.frames = {n: as_shown(set_picture(assets, f'Image{n}', self.set), size)
                       for n in facts.images}
        self.bax = {n: self.load(assets, f'Bax{n}.bmp') for n in facts.bax}
        # A frame tells itself apart pixel for pixel when the set is drawn for the scale; a
        # set scaled on the way differs from the test's own scaling by a little, more when
        # enlarged than when shrunk.
        drawn = set_picture(assets, f'Image{facts.water}', self.set).size
        self.whole = size == drawn
        self.alike = 1.0 if self.whole else 1.5 if size < drawn else 2.0

    def slot_device_size(self):
        x0, y0, x1, y1 = device_box((0, 0) + self.facts.slot_size, self.s)
        return x1 - x0, y1 - y0

    @staticmethod
    def load(assets, name):
        return np.asarray(Image.open(os.path.join(assets, name)).convert('RGB'), dtype=np.int16)

    def now(self):
        return self.d.execute_script('return performance.now()')

    def grab(self):
        """The game area as shown, and the page time it was taken at."""
        before = self.now()
        png = self.area.screenshot_as_png
        after = self.now()
        shot = np.asarray(Image.open(io.BytesIO(png)).convert('RGB'), dtype=np.int16)
        return shot, (before + after) / 2

    def slot_box(self, k):
        """The part of slot k that no other slot covers."""
        left, top = self.facts.slots[k]
        width, height = self.facts.slot_size
        return max(left, 0) + 4, top + 2, left + width - 4, top + height - 3

    def slot_region(self, shot, k, frame):
        """Slot k's own part in a screenshot, and the same part of a frame as it shows."""
        left, top = (on_device(v, self.s) for v in self.facts.slots[k])
        x0, y0, x1, y1 = (on_device(v, self.s) for v in self.slot_box(k))
        return shot[y0:y1, x0:x1], frame[y0 - top:y1 - top, x0 - left:x1 - left]

    def frame_distance(self, shot, k, n):
        return distance(*self.slot_region(shot, k, self.frames[n]))

    def frame_in(self, shot, k):
        """Which target frame slot k shows, or 0 if none of them."""
        best, best_diff = 0, 1e9
        for n, frame in self.frames.items():
            diff = np.abs(np.subtract(*self.slot_region(shot, k, frame))).mean()
            if diff < best_diff:
                best, best_diff = n, diff
        return best if best_diff < self.alike else 0

    def slots(self, shot):
        return {k: self.frame_in(shot, k) for k in self.facts.slots}

    def element(self, name):
        return self.d.find_element('css selector', f'[data-name="{name}"]')

    def slot_element(self, k):
        return self.element(self.facts.slot_names[k])

    def text(self, name):
        return self.d.execute_script(
            'return document.querySelector(arguments[0]).textContent', f'[data-name="{name}"]')

    def visible(self, name):
        return self.element(name).is_displayed()

    def focused(self):
        """The name of the control with the keyboard focus."""
        return self.d.execute_script('return document.activeElement.dataset.name')

    def shows_the_set(self):
        """Whether every slot shows a frame of the game's set, as the scale shows it."""
        shot, _ = self.grab()
        return all(self.frame_in(shot, k) != 0 for k in self.facts.slots)


def open_page(driver, server, seconds=10):
    """Loads the page afresh; the first frame's time after navigation, or None if the game
    drew none within the seconds."""
    driver.get(f'http://127.0.0.1:{server.server_address[1]}/')
    start = time.monotonic()
    while not driver.execute_script('return document.documentElement.dataset.firstFrame'):
        if time.monotonic() - start > seconds:
            return None
        time.sleep(0.01)
    first_frame = float(driver.execute_script(
        'return document.documentElement.dataset.firstFrame'))
    print(f'first frame drawn {first_frame:.0f} ms after navigation')
    return first_frame


def wait_for(condition, seconds):
    end = time.monotonic() + seconds
    while True:
        if condition():
            return True
        if time.monotonic() > end:
            return False
        time.sleep(0.05)


def watch_heads(game, seconds, until=None):
    """Screenshots for up to seconds: per slot, the times each frame was first seen in each
    rise. Stops early when until(history) holds."""
    history = []  # (time, {slot: frame})
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        shot, t = game.grab()
        history.append((t, game.slots(shot)))
        if until and until(history):
            break
    return history


def rises(facts, history):
    """For each slot, the rises seen whole from their start: lists of (frame, first seen)."""
    up = facts.rising
    found = {}
    for k in facts.slots:
        seen, rising = [], None
        previous = None
        for t, frames in history:
            f = frames[k]
            if previous == facts.water and f == up[0]:
                rising = [(f, t)]
            elif rising is not None and f != rising[-1][0]:
                if len(rising) < len(up) and f == up[len(rising)]:
                    rising.append((f, t))
                else:
                    if rising[-1][0] == up[-1]:
                        seen.append(rising)
                    rising = None
            previous = f
        if rising and rising[-1][0] == up[-1]:
            seen.append(rising)
        if seen:
            found[k] = seen
    return found


def head_at_full_height(facts, history):
    """A slot whose head has just reached full height: Image8 after Image7."""
    if len(history) < 2:
        return 0
    (_, before), (_, now) = history[-2], history[-1]
    for k in facts.slots:
        if before[k] == facts.below_full_height and now[k] == facts.full_height:
            return k
    return 0


def watch_for_full_height(game, seconds):
    """The slot of a head that reached full height within the seconds, or 0."""
    history = watch_heads(game, seconds, lambda h: head_at_full_height(game.facts, h) != 0)
    return head_at_full_height(game.facts, history)


def watch_for_splat(game, k, seconds=1.5):
    """The frame slot k shows when it first shows the splat within the seconds, or the last
    frame seen."""
    splat = watch_heads(game, seconds, lambda h: h[-1][1][k] in game.facts.splat)
    return splat[-1][1][k]


def slots_move(game, seconds):
    """Whether the slots' rows change within the seconds."""
    first, _ = game.grab()
    start = game.slots(first)
    rows = game.facts.slot_rows_bottom
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        shot, _ = game.grab()
        if game.slots(shot) != start or np.any(shot[0:rows] != first[0:rows]):
            return True
        time.sleep(0.05)
    return False


def noisy_console(driver):
    """The console's errors and warnings since it was last read."""
    noisy = [e for e in driver.get_log('browser') if e['level'] in ('SEVERE', 'WARNING')]
    for entry in noisy:
        print('console:', entry['level'], entry['message'])
    return noisy


def set_ratio(driver, s):
    """The screen's ratio changed under the running page, as a zoom does. The browser's
    emulation of a ratio alone fires no event, so the viewport is resized with it, as a zoom
    resizes it. The emulation lays the page out on whole CSS pixels and then scales it, so
    the viewport's size is one that centres the game's window (597 x 453 with its frame) on
    whole CSS pixels: a page with the area between two would show it a device pixel away
    from where it says."""
    driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
        'width': 999, 'height': 699 + 2 * s, 'deviceScaleFactor': s, 'mobile': False})


# Which control the browser gives a press at points of the game area: its name, or the
# area's id.
WHO_IS_AT = '''
const area = document.getElementById('kivo-area').getBoundingClientRect();
return arguments[0].map(([x, y]) => {
  const e = document.elementFromPoint(area.left + x + 0.5, area.top + y + 0.5);
  return e.dataset.name || e.id;
});'''

# The page's icon links: the sizes each names, and the sizes its file holds (an ICO's
# directory, a PNG's own size).
ICON_SIZES_SCRIPT = '''
const done = arguments[arguments.length - 1];
Promise.all([...document.querySelectorAll('link[rel="icon"]')].map(async link => {
  const named = link.sizes.value.split(' ').map(s => parseInt(s));
  const bytes = new Uint8Array(await (await fetch(link.href)).arrayBuffer());
  if (bytes[0] === 0 && bytes[2] === 1) {
    const sizes = [];
    for (let i = 0; i < bytes[4]; i++) sizes.push(bytes[6 + 16 * i] || 256);
    return [named, sizes];
  }
  const bitmap = await createImageBitmap(new Blob([bytes]));
  return [named, bitmap.width === bitmap.height ? [bitmap.width] : []];
})).then(done, e => done(String(e)));
'''

# Pixels of BaxAll sampled at every frame the page draws: the shot's ten ticks come 16 ms
# apart, too fast for screenshots.
SHOT_RECORDER = '''
const xs = arguments[0], ys = arguments[1];
const source = document.querySelector('[data-name="BaxAll"]');
const copy = document.createElement('canvas');
copy.width = source.width; copy.height = source.height;
const context = copy.getContext('2d', {willReadFrequently: true});
window.shotFrames = [];
let last = '';
function look() {
  context.clearRect(0, 0, copy.width, copy.height);
  context.drawImage(source, 0, 0);
  const data = context.getImageData(0, 0, copy.width, copy.height).data;
  const samples = [];
  for (let i = 0; i < xs.length; i++) {
    const at = (ys[i] * copy.width + xs[i]) * 4;
    samples.push(data[at], data[at + 1], data[at + 2]);
  }
  const key = samples.join(',');
  if (key !== last) { window.shotFrames.push([performance.now(), samples]); last = key; }
  requestAnimationFrame(look);
}
requestAnimationFrame(look);
'''


def shot_samples(facts):
    """The points of BaxAll sampled: a grid over its box."""
    width, height = facts.box('BaxAll')[2:]
    return np.meshgrid(np.arange(5, width, 10), np.arange(3, height, 7))


def record_shot_frames(game):
    xs, ys = shot_samples(game.facts)
    game.d.execute_script(SHOT_RECORDER, xs.ravel().tolist(), ys.ravel().tolist())


def shot_frames(game):
    """The frames BaxAll was drawn with since record_shot_frames: (page time, Bax number or 0)."""
    return [(t, bax_frame(game, s)) for t, s in game.d.execute_script('return shotFrames')]


def bax_frame(game, samples):
    """Which shot frame the sampled BaxAll pixels show, or 0."""
    points = np.array(samples, dtype=np.int16).reshape(-1, 3)
    xs, ys = shot_samples(game.facts)
    for n, frame in game.bax.items():
        if np.array_equal(points, frame[ys, xs].reshape(-1, 3)):
            return n
    return 0
