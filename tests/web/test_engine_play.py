"""The page played at scale 1 in another browser engine than Chromium (--engine: webkit or
firefox; engines.py drives them): heads rising at the slots' pace, a real click on a head at
full height (the splat, the hit's text and the bang, recorded from the test command's sound
server), the pause by a click on its button and by the space bar, and a clean console.

What the slots show is read from their canvases at every frame the page draws (SLOT_WATCH),
each told apart by the digest of its pixels from the generated pictures', since these engines'
screenshots are no measure of time.
The cases play on in one browser session, in their order: each step is a module fixture that
needs the one before it."""
import os
import time
from types import SimpleNamespace

import numpy as np
import pytest
from PIL import Image

from engines import FirefoxPage, WebKitPage, watched_copy
from offline_server import Site
from page_screen import rises
from recorded_sound import Recording, bang_samples, best_correlation
# The pause's cases, the same in every engine, on this module's pauses.
from test_pause import (WAYS, test_a_press_again_resumes,  # noqa: F401
                        test_a_press_on_the_pause_button_offers_to_resume,
                        test_the_slots_move_again_after_the_pause,
                        test_the_slots_move_before_the_pause,
                        test_the_slots_stand_still_during_the_pause)

pytestmark = pytest.mark.hears_sound

# Reads each slot's canvas at every frame the page draws, and keeps the changes: [page time,
# slot name, the FNV-1a digest of its pixels' RGB values, or 0 while hidden].
SLOT_WATCH = '''
const names = arguments[0];
const last = {};
window.kivoSlotChanges = [];
function digest(canvas) {
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  let h = 2166136261;
  for (let i = 0; i < data.length; i += 4) {
    h = Math.imul(h ^ data[i], 16777619) >>> 0;
    h = Math.imul(h ^ data[i + 1], 16777619) >>> 0;
    h = Math.imul(h ^ data[i + 2], 16777619) >>> 0;
  }
  return h;
}
function look() {
  const now = performance.now();
  for (const name of names) {
    const canvas = document.querySelector('[data-name="' + name + '"]');
    const shown = canvas && canvas.style.display !== 'none' && canvas.width && canvas.height;
    const key = shown ? digest(canvas) : 0;
    if (last[name] !== key) {
      last[name] = key;
      window.kivoSlotChanges.push([now, name, key]);
    }
  }
  requestAnimationFrame(look);
}
requestAnimationFrame(look);
'''


def fnv1a(rgb):
    """SLOT_WATCH's digest of a picture's pixels, an array of RGB rows."""
    h = 2166136261
    for byte in rgb.astype(np.uint8).tobytes():
        h = ((h ^ byte) * 16777619) & 0xFFFFFFFF
    return h


# Where a control lies in the viewport: its box's centre, in CSS pixels.
CENTRE = '''
const box = document.querySelector(arguments[0]).getBoundingClientRect();
return [box.left + box.width / 2, box.top + box.height / 2];
'''

TEXT = 'return document.querySelector(arguments[0]).textContent'


class SlotWatch:
    """The slots' frames as SLOT_WATCH saw them change: the frame numbers by slot, and their
    history as (page time, {slot: frame}) at each change."""

    def __init__(self, page, facts, assets):
        self.page = page
        self.facts = facts
        self.frames_by_key = {}
        for n in facts.images:
            picture = Image.open(os.path.join(assets, f'Image{n}.bmp')).convert('RGB')
            self.frames_by_key[fnv1a(np.asarray(picture))] = n
        self.slot_of = {name: k for k, name in facts.slot_names.items()}
        self.now = {k: 0 for k in facts.slots}
        self.history = []
        page.run(SLOT_WATCH, list(self.slot_of))

    def read(self):
        """Takes in the changes since the last read: (time, slot, frame before, frame)."""
        changes = []
        for t, name, key in self.page.run('return window.kivoSlotChanges.splice(0)'):
            k = self.slot_of[name]
            before, self.now[k] = self.now[k], self.frames_by_key.get(key, 0)
            self.history.append((t, dict(self.now)))
            changes.append((t, k, before, self.now[k]))
        return changes

    def watch(self, seconds, until=None):
        """Reads for up to seconds, or until until(changes just read) holds; whether it did."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            changes = self.read()
            if until and until(changes):
                return True
            time.sleep(0.02)
        return False

    def moves(self, seconds):
        """Whether any slot changes within the seconds."""
        self.read()
        return self.watch(seconds, lambda changes: bool(changes))


@pytest.fixture(scope='module')
def page(request, pytestconfig, look_dir):
    """The engine's browser, at a 1000 x 760 viewport at scale 1."""
    request.getfixturevalue('sound_sink')
    engine = pytestconfig.getoption('engine')
    log = os.path.join(look_dir, f'web-{engine}.log')
    if engine == 'webkit':
        browser = WebKitPage(log)
    elif engine == 'firefox':
        node_modules = pytestconfig.getoption('node_modules')
        if not node_modules:
            raise pytest.UsageError('--node-modules is needed for firefox')
        browser = FirefoxPage(node_modules, log)
    else:
        raise pytest.UsageError(f'--engine is webkit or firefox, not {engine!r}')
    yield browser
    browser.quit()


@pytest.fixture(scope='module')
def site(tmp_path_factory, page_dir):
    served = Site(watched_copy(page_dir, str(tmp_path_factory.mktemp('page') / 'page')))
    yield served
    served.down()


@pytest.fixture(scope='module')
def slots(page, site, facts, assets):
    """The page opened, once its game has drawn its first frame, its slots watched."""
    page.open(site.url)
    end = time.monotonic() + 15
    while not page.run('return document.documentElement.dataset.firstFrame || null'):
        if time.monotonic() > end:
            pytest.fail(f'{page.name}: the game drew no first frame within 15 s',
                        pytrace=False)
        time.sleep(0.05)
    return SlotWatch(page, facts, assets)


@pytest.fixture(scope='module')
def first_rises(facts, slots):
    slots.watch(20, lambda _: bool(rises(facts, slots.history)))
    return rises(facts, slots.history)


def slot_centre(page, facts, k):
    """The middle of the part of slot k that no other slot covers, in the viewport."""
    left, top = facts.slots[k]
    width, height = facts.slot_size
    x0, y0, x1, y1 = max(left, 0) + 4, top + 2, left + width - 4, top + height - 3
    area = page.run('const b = document.getElementById("kivo-area").getBoundingClientRect();'
                    'return [b.left, b.top];')
    return area[0] + (x0 + x1) / 2, area[1] + (y0 + y1) / 2


@pytest.fixture(scope='module')
def hit(page, facts, slots, first_rises, bang_recorder):
    """A real left click on a head as soon as it reaches full height, and what the page showed
    and played after it. The click waits until the recorder hears the sound server: it hands
    on what it records a second or two late, and a bang played before it started would come
    out cut."""
    recording = bang_recorder()
    end = time.monotonic() + 10
    while len(recording.data) < 2 * Recording.RATE and time.monotonic() < end:
        time.sleep(0.05)
    slots.read()  # a head that reached full height meanwhile is past it by now
    reached = []

    def at_full_height(changes):
        reached.extend(k for _, k, before, frame in changes
                       if (before, frame) == (facts.below_full_height, facts.full_height))
        return bool(reached)

    slots.watch(30, at_full_height)
    if not reached:
        recording.stop()
        return SimpleNamespace(k=0)
    k = reached[-1]
    page.click(*slot_centre(page, facts, k))
    splat = []

    def splatted(changes):
        splat.extend(frame for _, s, _, frame in changes if s == k and frame in facts.splat)
        return bool(splat)

    slots.watch(1.5, splatted)
    end = time.monotonic() + 2.5
    while page.run(TEXT, '[data-name="Label1"]') != facts.hits_text(1) and \
            time.monotonic() < end:
        time.sleep(0.05)
    label = page.run(TEXT, '[data-name="Label1"]')
    end = time.monotonic() + 15
    while time.monotonic() < end and not recording.rang_out():
        time.sleep(0.1)
    return SimpleNamespace(k=k, splat=splat, label=label, recorded=recording.stop())


@pytest.fixture(scope='module')
def pauses(page, slots, hit):
    """Each way of pressing the pause button in turn, the game paused and resumed by it."""
    button = '[data-name="PauseButton"]'
    presses = {'a click': lambda: page.click(*page.run(CENTRE, button)),
               'the space bar': lambda: page.key('Space')}
    seen = {}
    for how in WAYS:
        moved = slots.moves(12)
        presses[how]()
        time.sleep(0.1)
        paused_text = page.run(TEXT, button)
        time.sleep(0.2)
        still = not slots.moves(2.5)
        presses[how]()
        time.sleep(0.1)
        seen[how] = dict(moved=moved, paused_text=paused_text, still=still,
                         resumed_text=page.run(TEXT, button))
    return seen, slots.moves(12)


def test_a_head_rises_frame_by_frame_a_step_apart(facts, first_rises):
    """Image2 to Image9 one by one, a step every 300 ms (within 150 ms)."""
    assert first_rises, 'no head rose whole within 20 s'
    k, seen = next(iter(first_rises.items()))
    rise = seen[0]
    start = rise[0][1]
    steps = [(f, t - start) for f, t in rise]
    print(f'slot {k}: frames drawn at ' + ', '.join(f'Image{f} {ms:+.0f} ms' for f, ms in steps))
    assert [f for f, _ in rise] == facts.rising
    late = [(f, ms) for i, (f, ms) in enumerate(steps) if abs(ms - i * facts.step_ms) > 150]
    assert not late, f'slot {k}: frames more than 150 ms off their step (frame, ms)'


def test_a_real_click_on_a_head_at_full_height_splats_it(facts, hit):
    assert hit.k, 'no head reached full height within 30 s'
    assert hit.splat, f'Kivo{hit.k} showed no splat within 1.5 s of the click'


def test_the_hit_shows_in_the_first_label(facts, hit):
    assert hit.k, 'no head reached full height within 30 s'
    assert hit.label == facts.hits_text(1)


def test_the_bang_is_played_whole_on_the_sound_server(assets, hit):
    assert hit.k, 'no head reached full height within 30 s'
    correlation = best_correlation(hit.recorded, bang_samples(assets))
    print(f'correlation {correlation:.3f} over {len(hit.recorded)} recorded samples')
    assert correlation > 0.9


def test_the_console_shows_no_errors_or_warnings(page, pauses):
    noisy = page.console()
    for line in noisy:
        print('console:', line)
    assert not noisy
