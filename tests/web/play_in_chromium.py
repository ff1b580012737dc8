#!/usr/bin/python3
"""Plays the web page in headless Chromium, as a player would, and checks what it shows and
plays: the title and icon, the first second's texts, heads rising at the slots' pace, a real
click on a head at full height (splat, shot frames, hit text, the figure's swap, the bang
recorded from the test's sound server), the pause button by click and by the space bar, and
a console without errors or warnings.

Usage: play_in_chromium.py PAGE_DIR GENERATED_ASSET_DIR
Needs PULSE_SERVER and TEST_SOUND_SINK (the test command's private sound server)."""
import base64
import functools
import http.server
import io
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


def serve(directory):
    handler = functools.partial(QuietHandler, directory=directory)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def slot_box(k):
    """The part of slot k that no other slot covers."""
    left, top = SLOTS[k]
    return (max(left, 0) + 4, top + 2, left + 96, top + 72)


class Game:
    def __init__(self, driver, assets):
        self.d = driver
        self.area = driver.find_element('id', 'kivo-area')
        self.frames = {n: self.load(assets, f'Image{n}.bmp') for n in range(1, 19)}
        self.bax = {n: self.load(assets, f'Bax{n}.bmp') for n in range(1, 11)}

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

    def frame_in(self, shot, k):
        """Which target frame slot k shows, or 0 if none of them."""
        left, top = SLOTS[k]
        x0, y0, x1, y1 = slot_box(k)
        region = shot[y0:y1, x0:x1]
        best, best_diff = 0, 1e9
        for n, frame in self.frames.items():
            diff = np.abs(region - frame[y0 - top:y1 - top, x0 - left:x1 - left]).mean()
            if diff < best_diff:
                best, best_diff = n, diff
        return best if best_diff < 1.0 else 0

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


def main():
    page, assets = sys.argv[1], sys.argv[2]
    sink = os.environ.get('TEST_SOUND_SINK')
    if not sink or not os.environ.get('PULSE_SERVER'):
        sys.exit('TEST_SOUND_SINK and PULSE_SERVER must name the test sound server '
                 '(scripts/test-servers.sh starts it)')
    server = serve(page)
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    # As a desktop browser does, sound starts only after a gesture of the user.
    for argument in ('--headless=new', '--no-sandbox', '--window-size=1000,760',
                     '--force-device-scale-factor=1', '--autoplay-policy=user-gesture-required'):
        options.add_argument(argument)
    options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
    driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
    console = []
    try:
        driver.get(f'http://127.0.0.1:{server.server_address[1]}/')
        start = time.monotonic()
        while not driver.execute_script('return document.documentElement.dataset.firstFrame'):
            if time.monotonic() - start > 10:
                check(False, 'the game drew its first frame within 10 s')
                return
            time.sleep(0.01)
        first_frame = float(driver.execute_script(
            'return document.documentElement.dataset.firstFrame'))
        print(f'     first frame drawn {first_frame:.0f} ms after navigation')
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
            driver.save_screenshot(os.path.join(os.path.dirname(os.path.abspath(page)),
                                                'web-page-after-a-hit.png'))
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
