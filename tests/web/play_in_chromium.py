#!/usr/bin/python3
"""Plays the web page in headless Chromium, as a player would, and checks what it shows and
plays.

At scale 1: the title and icon, the first second's texts, heads rising at the slots' pace, a
real click on a head at full height (splat, shot frames, hit text, the figure's swap, the bang
recorded from the test's sound server), the pause button by click and by the space bar, a
console without errors or warnings; no larger picture set fetched, and a change of the
screen's ratio while playing (to 2, then 3) redraws the pictures from that ratio's set.

At another scale (the browser's device scale factor, sound muted): until the set for the
scale has arrived the 1x pictures stand in, enlarged, and a set that cannot be had (refused at
2, damaged at 3) leaves them there with one message on the console; then, with the set, a head
at full height is the set's picture (pixel for pixel at a whole scale, the next larger set
smoothly scaled down at a fractional one, and clearly not the 1x picture enlarged), no seams
between the slots, the keyed figure without a fringe, and a click on the head hits it.

Usage: play_in_chromium.py PAGE_DIR GENERATED_ASSET_DIR [--scale S]
At scale 1 needs PULSE_SERVER and TEST_SOUND_SINK (the test command's private sound server)."""
import base64
import functools
import gzip
import http.server
import io
import math
import os
import subprocess
import sys
import threading
import time

import numpy as np
from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

CAPTION = 'Убейте Кивотрин Дрымбасо!!!'
HIT_TEXT = 'Вы разможили бошку - {} Дрымбасо'
MISS_TEXT_PREFIX = 'Вы пожалели - '
PAUSE, RESUME = 'Пауза', 'Снять паузу'
STEP_MS = 300  # the rise and death timers' period
# The slots' top-left corners in the design.
SLOTS = {1: (-2, 0), 2: (96, 0), 3: (196, 0), 4: (296, 0), 5: (396, 0), 6: (496, 0),
         7: (0, 74), 8: (100, 74), 9: (200, 74), 10: (300, 74), 11: (400, 74), 12: (496, 74)}
BAX_ALL = (156, 293, 200, 130)
FIGURE = (392, 190, 201, 235)   # both poses' boxes
LABEL1 = (30, 200, 355, 27)
ZORP1 = (392, 192, 201, 233)
SLOT_SIZE = (100, 75)
WINDOW_BLUE = (0, 0, 255)

# Points of the game area and the control a press there belongs to.
OWNERS = {(0, 10): 'Kivo1', (97, 10): 'Kivo1', (98, 10): 'Kivo2', (594, 10): 'Kivo6',
          (150, 74): 'Kivo8', (550, 74): 'Kivo6', (499, 100): 'Kivo11', (500, 100): 'Kivo12',
          (40, 210): 'Label1', (40, 226): 'Label1', (40, 240): 'Label2', (200, 350): 'BaxAll',
          (450, 300): 'Zorp1', (10, 400): 'PauseButton', (300, 180): 'kivo-area'}
WHO_IS_AT = '''
const area = document.getElementById('kivo-area').getBoundingClientRect();
return arguments[0].map(([x, y]) => {
  const e = document.elementFromPoint(area.left + x + 0.5, area.top + y + 0.5);
  return e.dataset.name || e.id;
});'''

failures = []


def check(condition, what):
    print(('ok   ' if condition else 'FAIL ') + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


class Packs:
    """How the test's server answers for the picture sets' packs: 'serve' them, 'hold' them
    until released, refuse them ('refused') or send them 'damaged' (a pack cut short, well
    compressed).
    Notes the packs asked for."""

    def __init__(self):
        self.mode = 'serve'
        self.released = threading.Event()
        self.asked = []


def serve(directory, packs):
    handler = functools.partial(QuietHandler, packs, directory=directory)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, packs, *args, **kwargs):
        self.packs = packs
        super().__init__(*args, **kwargs)

    def do_GET(self):
        if not self.path.startswith('/pictures@'):
            return super().do_GET()
        self.packs.asked.append(self.path.lstrip('/'))
        mode = self.packs.mode
        if mode == 'hold':
            self.packs.released.wait(30)
        elif mode == 'refused':
            return self.send_error(404)
        elif mode == 'damaged':
            with open(self.translate_path(self.path), 'rb') as f:
                pack = gzip.decompress(f.read())
            body = gzip.compress(pack[:len(pack) // 2])
            self.send_response(200)
            self.send_header('Content-Length', str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return None
        return super().do_GET()

    def log_message(self, *args):
        pass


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


def distance(a, b):
    """The mean and the worst of the largest channel difference of each pixel."""
    d = np.abs(a - b).max(axis=2)
    return float(d.mean()), int(d.max())


def slot_box(k):
    """The part of slot k that no other slot covers."""
    left, top = SLOTS[k]
    return (max(left, 0) + 4, top + 2, left + 96, top + 72)


class Game:
    """The page at a scale: its screenshots in device pixels, told apart by the frames of the
    set drawn for the scale (or of the given set) as the slots show them."""

    def __init__(self, driver, assets, scale=1.0, picture_set=None):
        self.d = driver
        self.s = scale
        self.area = driver.find_element('id', 'kivo-area')
        self.set = picture_set or set_for(scale)
        size = self.slot_device_size()
        self.frames = {n: as_shown(set_picture(assets, f'Image{n}', self.set), size)
                       for n in range(1, 19)}
        self.bax = {n: self.load(assets, f'Bax{n}.bmp') for n in range(1, 11)}
        # A frame tells itself apart pixel for pixel when the set is drawn for the scale; a
        # set scaled on the way differs from the test's own scaling by a little, more when
        # enlarged than when shrunk.
        drawn = set_picture(assets, 'Image1', self.set).size
        self.whole = size == drawn
        self.alike = 1.0 if self.whole else 1.5 if size < drawn else 2.0

    def slot_device_size(self):
        x0, y0, x1, y1 = device_box((0, 0) + SLOT_SIZE, self.s)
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
        return np.asarray(Image.open(io.BytesIO(png)).convert('RGB'), dtype=np.int16), (before + after) / 2

    def slot_region(self, shot, k, frame):
        """Slot k's own part in a screenshot, and the same part of a frame as it shows."""
        left, top = (on_device(v, self.s) for v in SLOTS[k])
        x0, y0, x1, y1 = (on_device(v, self.s) for v in slot_box(k))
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
        return {k: self.frame_in(shot, k) for k in SLOTS}

    def element(self, name):
        return self.d.find_element('css selector', f'[data-name="{name}"]')

    def text(self, name):
        return self.d.execute_script(
            'return document.querySelector(arguments[0]).textContent', f'[data-name="{name}"]')

    def visible(self, name):
        return self.element(name).is_displayed()


def crop(shot, box):
    x, y, w, h = box
    return shot[y:y + h, x:x + w]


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


def rises(history):
    """For each slot, the rises seen whole from their start: lists of (frame, first seen)."""
    found = {}
    for k in SLOTS:
        seen, rising = [], None
        previous = None
        for t, frames in history:
            f = frames[k]
            if previous == 1 and f == 2:
                rising = [(2, t)]
            elif rising is not None and f != rising[-1][0]:
                if f == rising[-1][0] + 1 and f <= 9:
                    rising.append((f, t))
                else:
                    if rising[-1][0] == 9:
                        seen.append(rising)
                    rising = None
            previous = f
        if rising and rising[-1][0] == 9:
            seen.append(rising)
        if seen:
            found[k] = seen
    return found


def check_rise_timing(history):
    found = rises(history)
    if not check(bool(found), 'a head rose from the water to full height in the screenshots'):
        return
    k, seen = next(iter(found.items()))
    rise = seen[0]
    # The rise's start fitted to every frame seen, since each is first seen up to one
    # screenshot after it was drawn.
    start = float(np.median([t - (f - 2) * STEP_MS for f, t in rise]))
    steps = [(f, t - start) for f, t in rise]
    print(f'     slot {k}: frames first seen at ' +
          ', '.join(f'Image{f} {ms:+.0f} ms' for f, ms in steps))
    late = [(f, ms) for f, ms in steps if abs(ms - (f - 2) * STEP_MS) > 150]
    check(len(rise) == 8 and not late,
          'the head showed Image2 to Image9 one by one, a step every 300 ms (within 150 ms)')


def head_at_full_height(history):
    """A slot whose head has just reached full height: Image8 after Image7."""
    if len(history) < 2:
        return 0
    (_, before), (_, now) = history[-2], history[-1]
    for k in SLOTS:
        if before[k] == 7 and now[k] == 8:
            return k
    return 0


def slots_move(game, seconds):
    first, _ = game.grab()
    start = game.slots(first)
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        shot, _ = game.grab()
        if game.slots(shot) != start or np.any(shot[0:149] != first[0:149]):
            return True
        time.sleep(0.05)
    return False


def bax_frame(game, samples):
    """Which shot frame the sampled BaxAll pixels show, or 0."""
    points = np.array(samples, dtype=np.int16).reshape(-1, 3)
    for n, frame in game.bax.items():
        if np.array_equal(points, frame[SAMPLE_Y, SAMPLE_X].reshape(-1, 3)):
            return n
    return 0


# Pixels of BaxAll sampled at every frame the page draws: the shot's ten ticks come 16 ms
# apart, too fast for screenshots.
SAMPLE_X, SAMPLE_Y = np.meshgrid(np.arange(5, 200, 10), np.arange(3, 130, 7))
RECORDER = '''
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


class Recording:
    """What the test's sound server plays, recorded at the bang's own rate."""

    RATE = 11025

    def __init__(self, sink):
        self.process = subprocess.Popen(
            ['parec', f'--device={sink}.monitor', '--format=s16le', f'--rate={self.RATE}',
             '--channels=1', '--latency-msec=20'], stdout=subprocess.PIPE)
        self.data = bytearray()
        self.reader = threading.Thread(target=self.read, daemon=True)
        self.reader.start()

    def read(self):
        while chunk := self.process.stdout.read1(4096):
            self.data += chunk

    def samples(self):
        raw = bytes(self.data)
        return np.frombuffer(raw[:len(raw) // 2 * 2], dtype='<i2').astype(np.float64) / 32768

    def rang_out(self):
        """A loud sound followed by half a second of silence."""
        s = np.abs(self.samples())
        loud = np.flatnonzero(s > 0.5)
        return loud.size > 0 and len(s) - loud[0] > 3 * self.RATE and \
            s[-self.RATE // 2:].max() < 0.003

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=5)
        self.reader.join(timeout=5)
        return self.samples()


def bang_samples(assets):
    with open(os.path.join(assets, 'boom.wav'), 'rb') as f:
        data = f.read()
    at = data.index(b'data') + 8
    return (np.frombuffer(data[at:], dtype=np.uint8).astype(np.float64) - 128) / 128


def best_correlation(recorded, bang):
    """The best normalised correlation of the bang with the recording at any lag."""
    n = len(bang)
    if len(recorded) < n:
        return 0.0
    size = 1 << int(np.ceil(np.log2(len(recorded) + n)))
    dots = np.fft.irfft(np.fft.rfft(recorded, size) * np.conj(np.fft.rfft(bang, size)), size)
    dots = dots[:len(recorded) - n + 1]
    energy = np.concatenate(([0.0], np.cumsum(recorded ** 2)))
    norms = np.sqrt(np.maximum(energy[n:] - energy[:-n], 1e-12)) * np.sqrt((bang ** 2).sum())
    return float((dots / norms).max())


# The page's icon links: the sizes each names, and the sizes its file holds (an ICO's directory,
# a PNG's own size).
ICON_SIZES = [16, 24, 32, 48, 64, 128, 256]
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


def open_page(driver, server):
    """Loads the page afresh; the first frame's time after navigation, or None."""
    driver.get(f'http://127.0.0.1:{server.server_address[1]}/')
    start = time.monotonic()
    while not driver.execute_script('return document.documentElement.dataset.firstFrame'):
        if time.monotonic() - start > 10:
            check(False, 'the game drew its first frame within 10 s')
            return None
        time.sleep(0.01)
    first_frame = float(driver.execute_script(
        'return document.documentElement.dataset.firstFrame'))
    print(f'     first frame drawn {first_frame:.0f} ms after navigation')
    return first_frame


def play(driver, assets, sink, first_frame, look_dir):
    game = Game(driver, assets)
    # The first second.
    shot, t = game.grab()
    if t - first_frame < 800:
        check(game.text('Label1') == 'Label1' and game.text('Label2') == 'Label2',
              'during the first second the labels read "Label1" and "Label2"')
        check(np.any(crop(shot, LABEL1) != [0, 0, 255]), 'the first label is drawn')
    else:
        check(False, 'the first screenshot came within the first second')
    check(driver.title == CAPTION, 'the page title is the caption')
    check(driver.find_element('id', 'kivo-caption').text == CAPTION,
          'the caption stands above the game as its title')
    with open(os.path.join(assets, 'MAINICON.ico'), 'rb') as f:
        icon = 'data:image/x-icon;base64,' + base64.b64encode(f.read()).decode()
    check(driver.execute_script('return document.querySelector("link[rel=icon]").href')
          == icon, "the page's icon is the game's icon")
    icons = driver.execute_async_script(ICON_SIZES_SCRIPT)
    declared = sorted(size for sizes, _ in icons for size in sizes)
    check(declared == ICON_SIZES and all(sorted(sizes) == sorted(found) for sizes, found in icons),
          f"the page's icon comes at {ICON_SIZES} px, each link holding the sizes it names "
          f"{icons}")
    check(driver.execute_script('return document.fonts.check(\'20px "PTS55F.ttf"\')'),
          'the texts have the embedded PT Sans')
    check(all(game.frame_in(shot, k) == 1 for k in SLOTS),
          'every slot shows the empty water at start')
    check(np.array_equal(crop(shot, BAX_ALL), game.bax[1][:, :]),
          'the gun at rest shows at natural size')
    figure = crop(shot, FIGURE)
    white = np.all(figure >= 240, axis=2)
    light_blue = (np.abs(figure[:, :, 0] - figure[:, :, 1]) < 24) & \
        (figure[:, :, 0] > 60) & (figure[:, :, 2] > figure[:, :, 0] + 40)
    check(white.sum() < 200 and light_blue.sum() < 20,
          f'the figure stands on blue, without its white ground or a fringe of it '
          f'({white.sum()} white, {light_blue.sum()} light blue pixels)')
    check(np.array_equal(shot[150, 10], [0, 0, 255]), 'the window is blue')
    check(game.area.size == {'width': 595, 'height': 423}, 'the game area is 595 x 423')
    area = game.area.rect
    page_width = driver.execute_script('return document.documentElement.clientWidth')
    check(abs(area['x'] + area['width'] / 2 - page_width / 2) <= 1,
          'the game stands in the middle of the page')
    scrolls = []
    for width, height in ((800, 600), (1024, 768), (1366, 768), (1920, 1080)):
        driver.set_window_size(width, height)
        if driver.execute_script('const e = document.documentElement; return '
                                 'e.scrollWidth > e.clientWidth || '
                                 'e.scrollHeight > e.clientHeight'):
            scrolls.append((width, height))
    driver.set_window_size(1000, 760)
    check(not scrolls, f'nothing scrolls at common window sizes {scrolls or ""}')
    # Which control the browser gives a press at a point of the game area to: the
    # topmost by the stacking order, where slots overlap too.
    owners = driver.execute_script(WHO_IS_AT, [list(point) for point in OWNERS])
    wrong = [(point, want, got) for (point, want), got in zip(OWNERS.items(), owners)
             if want != got]
    check(not wrong, f'a press goes to the topmost control at its point {wrong or ""}')
    time.sleep(max(0, (first_frame + 1300 - game.now()) / 1000))
    check(game.text('Label1') == HIT_TEXT.format(0) and
          game.text('Label2') == MISS_TEXT_PREFIX + '0 Дрымбасо',
          'after a second the labels give the tallies')
    check(driver.execute_script('return document.activeElement.dataset.name')
          == 'PauseButton', 'the pause button has the keyboard focus')

    # Heads rising, then a head hit at full height.
    history = watch_heads(game, 20, lambda h: bool(rises(h)))
    check_rise_timing(history)
    driver.execute_script(RECORDER, SAMPLE_X.ravel().tolist(), SAMPLE_Y.ravel().tolist())
    recording = Recording(sink)
    history = watch_heads(game, 30, head_at_full_height)
    k = head_at_full_height(history)
    if check(k != 0, 'a head reached full height within 30 s'):
        before, _ = game.grab()
        ActionChains(driver).move_to_element(game.element(f'Kivo{k}')).click().perform()
        splat = watch_heads(game, 1.5, lambda h: h[-1][1][k] in (10, 11))
        # For a look by eye, beside the page's folder.
        driver.save_screenshot(os.path.join(look_dir, 'web-page-after-a-hit.png'))
        check(splat[-1][1][k] in (10, 11), f'the click on Kivo{k} at full height splats it')
        time.sleep(0.3)
        drawn = [(t, bax_frame(game, s))
                 for t, s in driver.execute_script('return shotFrames')]
        seen = [n for _, n in drawn]
        print('     shot frames drawn: ' + ', '.join(
            f'Bax{n} {t - drawn[0][0]:+.0f} ms' for t, n in drawn))
        shown = [(t, n) for t, n in drawn if n != 1]
        # The ten ticks come at least 16 ms apart; a frame of the display may show the
        # last of two.
        check(seen[-1:] == [1] and len(shown) >= 3 and
              [n for _, n in shown] == sorted({n for _, n in shown}) and
              {n for _, n in shown} <= set(range(2, 10)) and
              drawn[-1][0] - shown[0][0] >= (10 - shown[0][1]) * 16 - 20,
              'the shot showed its frames in order, a tick at a time, and came back to '
              'the gun at rest')
        end = time.monotonic() + 2.5
        while game.text('Label1') != HIT_TEXT.format(1) and time.monotonic() < end:
            time.sleep(0.05)
        shot, _ = game.grab()
        check(game.text('Label1') == HIT_TEXT.format(1) and
              np.any(crop(shot, LABEL1) != crop(before, LABEL1)),
              'the hit shows in the first label')
        check(game.visible('Zorp2') and not game.visible('Zorp1') and
              np.any(crop(shot, FIGURE) != crop(before, FIGURE)),
              'the figure changed its pose')
        # The whole bang, heard: the recording goes on until the bang has rung out.
        end = time.monotonic() + 15
        while time.monotonic() < end and not recording.rang_out():
            time.sleep(0.1)
    recorded = recording.stop()
    correlation = best_correlation(recorded, bang_samples(assets))
    if not check(correlation > 0.9,
                 f'the bang was played whole (correlation {correlation:.3f} over '
                 f'{len(recorded)} recorded samples)'):
        print('     recorded loudness by 0.2 s: ' + ' '.join(
            f'{np.abs(recorded[i:i + 2205]).max():.2f}'
            for i in range(0, len(recorded), 2205)))
    check(driver.execute_script('return document.activeElement.dataset.name')
          == 'PauseButton', 'the pause button kept the focus through the clicks')

    # Only the left button clicks.
    history = watch_heads(game, 20, head_at_full_height)
    k = head_at_full_height(history)
    if check(k != 0, 'another head reached full height'):
        ActionChains(driver).context_click(game.element(f'Kivo{k}')).perform()
        after = watch_heads(game, 1.3)
        check(all(frames[k] < 10 for _, frames in after) and
              game.text('Label1') == HIT_TEXT.format(1),
              f'a right click on Kivo{k} at full height is no hit')
    # Focus taken away comes back to the button at the next press in the page.
    driver.execute_script('document.activeElement.blur()')
    ActionChains(driver).click(game.element('Label2')).perform()
    check(driver.execute_script('return document.activeElement.dataset.name')
          == 'PauseButton', 'a press in the page gives the focus back to the pause button')

    # The pause, by a click and by the space bar.
    button = game.element('PauseButton')
    for how, press in (('a click', lambda: ActionChains(driver).click(button).perform()),
                       ('the space bar',
                        lambda: ActionChains(driver).send_keys(Keys.SPACE).perform())):
        check(slots_move(game, 12), f'slots move before the pause by {how}')
        press()
        time.sleep(0.1)
        check(button.text == RESUME, f'{how} on the pause button offers to resume')
        time.sleep(0.2)
        check(not slots_move(game, 2.5), f'the slots stand still during the pause by {how}')
        press()
        time.sleep(0.1)
        check(button.text == PAUSE, f'{how} again resumes')
    check(slots_move(game, 12), 'the slots move again after the pause')


def wait_for(condition, seconds):
    end = time.monotonic() + seconds
    while True:
        if condition():
            return True
        if time.monotonic() > end:
            return False
        time.sleep(0.05)


def shows_the_set(game):
    """Whether every slot shows a frame of the game's set, as the scale shows it."""
    shot, _ = game.grab()
    return all(game.frame_in(shot, k) != 0 for k in SLOTS)


def set_ratio(driver, s):
    """The screen's ratio changed under the running page, as a zoom does. The browser's
    emulation of a ratio alone fires no event, so the viewport is resized with it, as a zoom
    resizes it. The emulation lays the page out on whole CSS pixels and then scales it, so
    the viewport's size is one that centres the game's window (597 x 453 with its frame) on
    whole CSS pixels: a page with the area between two would show it a device pixel away
    from where it says."""
    driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
        'width': 999, 'height': 699 + 2 * s, 'deviceScaleFactor': s, 'mobile': False})


def ratio_changes(driver, assets, packs):
    for s in (2, 3):
        set_ratio(driver, s)
        game = Game(driver, assets, s)
        check(wait_for(lambda: shows_the_set(game), 5),
              f'after the ratio changed to {s} while playing, every slot shows the pictures '
              f'drawn for {s}')
    check(packs.asked == ['pictures@2x.gz', 'pictures@3x.gz'],
          f'each larger set was fetched once, when the ratio first needed it {packs.asked}')
    driver.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})


def picture_set_fallback(driver, server, assets, packs, s):
    """Until the set for the scale has arrived, the 1x pictures stand in, enlarged; held at a
    fractional scale, the set comes in once released; refused (at 2) or damaged (at 3), the 1x
    pictures stay, and the console says so once (the entries read here leave the console's
    log)."""
    packs.mode = {2: 'refused', 3: 'damaged'}.get(s, 'hold')
    if open_page(driver, server) is None:
        return
    enlarged = Game(driver, assets, s, picture_set=1)
    game = Game(driver, assets, s)
    check(shows_the_set(enlarged) and not shows_the_set(game),
          f'before the set for {s:g} has arrived, the slots show the 1x pictures enlarged')
    file = f'pictures@{set_for(s)}x.gz'
    if packs.mode == 'hold':
        packs.released.set()
        check(wait_for(lambda: shows_the_set(game), 5),
              'once the set has arrived, the slots show its pictures')
        return
    time.sleep(1)
    check(shows_the_set(enlarged),
          f'with the set {packs.mode}, the slots still show the 1x pictures enlarged')
    console = driver.get_log('browser')
    ours = [e for e in console if e['source'] == 'console-api']
    others = [e for e in console if e['source'] != 'console-api']
    check(len(ours) == 1 and ours[0]['level'] == 'WARNING' and file in ours[0]['message'] and
          all(e['source'] == 'network' and file in e['message'] for e in others),
          f'the console says once that the set {file} could not be loaded '
          f'{[e["message"] for e in console]}')
    packs.mode = 'serve'
    open_page(driver, server)


def at_scale(driver, server, assets, packs, s, look_dir):
    """The page at scale s, without its set and then with it."""
    picture_set_fallback(driver, server, assets, packs, s)
    game = Game(driver, assets, s)
    check(wait_for(lambda: shows_the_set(game), 5),
          f'every slot shows the pictures drawn for {s:g}: set {game.set}')
    shot, _ = game.grab()
    check(shot.shape[1::-1] == (on_device(595, s), on_device(423, s)) and
          game.area.size == {'width': 595, 'height': 423},
          f'the game area is 595 x 423 in the window\'s units, {shot.shape[1]} x '
          f'{shot.shape[0]} device pixels')
    wanted = f'pictures@{game.set}x.gz'
    check(set(packs.asked) == {wanted}, f'only the set for the scale was fetched: {wanted} '
                                        f'{packs.asked}')

    # No seams: the slots' rows, edge to edge, show none of the window's blue.
    rows = shot[:int(math.floor(149 * s))]
    seams = np.argwhere(np.all(rows == WINDOW_BLUE, axis=2))
    check(seams.size == 0, f'no seams between the slots {seams[:3].tolist() if seams.size else ""}')

    figure_without_fringe(game, assets, shot, s)

    # A head at full height is the set's picture; a click on it hits it.
    history = watch_heads(game, 30, head_at_full_height)
    k = head_at_full_height(history)
    if not check(k != 0, 'a head reached full height within 30 s'):
        return
    shot, _ = game.grab()
    Image.fromarray(shot.astype(np.uint8)).save(
        os.path.join(look_dir, f'web-page-at-scale-{s:g}.png'))
    n = game.frame_in(shot, k)
    mean, worst = game.frame_distance(shot, k, n) if n else (1e9, 0)
    if game.whole:
        check(n in (8, 9) and worst <= 2,
              f'slot {k} shows Image{n} of set {game.set} pixel for pixel '
              f'(worst channel {worst}, mean {mean:.2f})')
    else:
        enlarged = Game(driver, assets, s, picture_set=1)
        far, far_worst = enlarged.frame_distance(shot, k, n) if n else (0, 0)
        check(n in (8, 9) and mean <= 1.5 and far > 2 * mean + 1,
              f'slot {k} shows Image{n} of set {game.set} smoothly scaled down (mean {mean:.2f}, '
              f'worst {worst}), clearly not the 1x picture enlarged (mean {far:.2f}, worst '
              f'{far_worst})')
    ActionChains(driver).move_to_element(game.element(f'Kivo{k}')).click().perform()
    splat = watch_heads(game, 1.5, lambda h: h[-1][1][k] in (10, 11))
    check(splat[-1][1][k] in (10, 11), f'the click on Kivo{k} at full height splats it')


def figure_without_fringe(game, assets, shot, s):
    """Around the figure, where its set's picture holds the key colour, none of the key shows
    nor tints the edge; inside, the figure is that picture in its stretched box."""
    x0, y0, x1, y1 = device_box(ZORP1, s)
    drawn = set_picture(assets, 'Zorp1', game.set)
    pixels = np.asarray(drawn, dtype=np.int16)
    key = pixels[-1, 0]
    # White where no key colour reaches once smoothly scaled to the box.
    cover = Image.fromarray(np.where(np.all(pixels == key, axis=2), 0, 255).astype(np.uint8))
    cover = np.asarray(cover.resize((x1 - x0, y1 - y0), Image.Resampling.BILINEAR))
    seen = shot[y0:y1, x0:x1]
    edge = cover[:seen.shape[0], :seen.shape[1]] < 255
    light = int(np.sum(edge & (seen[:, :, 0] >= 160) & (seen[:, :, 1] >= 160)))
    inside = ~edge
    scaled = as_shown(drawn, (x1 - x0, y1 - y0))[:seen.shape[0], :seen.shape[1]]
    off = float(np.abs(seen - scaled).max(axis=2)[inside].mean())
    check(light == 0 and inside.sum() > edge.size / 4 and off <= 3.0,
          f'the figure, drawn from set {game.set}, has no fringe of its key ({light} light '
          f'pixels at its edge) and inside is the set\'s picture (mean channel {off:.2f} off)')


def main():
    page, assets = sys.argv[1], sys.argv[2]
    scale = float(sys.argv[4]) if sys.argv[3:4] == ['--scale'] else 1.0
    sink = os.environ.get('TEST_SOUND_SINK')
    if scale == 1 and (not sink or not os.environ.get('PULSE_SERVER')):
        sys.exit('TEST_SOUND_SINK and PULSE_SERVER must name the test sound server '
                 '(scripts/test-servers.sh starts it)')
    # Screenshots for a look by eye go beside the page's folder.
    look_dir = os.path.dirname(os.path.abspath(page))
    packs = Packs()
    server = serve(page, packs)
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    # As a desktop browser does, sound starts only after a gesture of the user. Only the play
    # at scale 1 listens to the sound server; elsewhere the browser is muted, so that the
    # scales can play beside it.
    for argument in ('--headless=new', '--no-sandbox', '--window-size=1000,760',
                     f'--force-device-scale-factor={scale:g}',
                     '--autoplay-policy=user-gesture-required'):
        options.add_argument(argument)
    if scale != 1:
        options.add_argument('--mute-audio')
    options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
    driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
    try:
        if scale == 1:
            first_frame = open_page(driver, server)
            if first_frame is not None:
                play(driver, assets, sink, first_frame, look_dir)
                check(not packs.asked, f'at scale 1 no larger picture set was fetched '
                                       f'{packs.asked or ""}')
                ratio_changes(driver, assets, packs)
        else:
            at_scale(driver, server, assets, packs, scale, look_dir)
    finally:
        console = driver.get_log('browser')
        driver.quit()
        server.shutdown()
    noisy = [entry for entry in console if entry['level'] in ('SEVERE', 'WARNING')]
    for entry in noisy:
        print('     console:', entry['level'], entry['message'])
    check(not noisy, 'no errors or warnings in the console')
    if failures:
        sys.exit(f'{len(failures)} checks failed')


if __name__ == '__main__':
    main()
