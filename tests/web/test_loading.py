"""The page on a phone over a slow network: the test's server sends all its files at 180 kB/s
together. By half a second after the navigation the tab has the caption as its title, the
title bar shows the caption, and a progress bar shows part of the program and the font loaded;
the bar follows the bytes the server has sent of them; then comes the game's first frame, the
loading's cover gone. Screenshots at half a second and at the first frame, for a look by eye.

The cases play on in one browser session: each step is a module fixture."""
import io
import os
import time
from types import SimpleNamespace

import numpy as np
import pytest
from PIL import Image

from faulty_server import Faults, serve_with_faults
from page_screen import noisy_console
from screens import SMALL_PHONE_PORTRAIT, chromium

RATE = 180_000
HALF_A_SECOND = 500

STATE = '''
const box = id => { const e = document.getElementById(id); const r = e.getBoundingClientRect();
                    return r.width > 0 && getComputedStyle(e).visibility === 'visible' ?
                           [r.left, r.top, r.width, r.height] : null; };
const bar = document.getElementById('kivo-progress');
return {at: performance.now(), title: document.title,
        caption: box('kivo-caption'),
        captionText: document.getElementById('kivo-caption').textContent,
        bar: box('kivo-progress'), value: bar.hasAttribute('value') ? bar.value : null,
        firstFrame: document.documentElement.dataset.firstFrame || null};'''


@pytest.fixture(scope='module')
def browser():
    driver = chromium(SMALL_PHONE_PORTRAIT, page_load='none')
    yield driver
    driver.quit()


@pytest.fixture(scope='module')
def slow(page_dir):
    faults = Faults()
    faults.rate = RATE
    server = serve_with_faults(page_dir, faults)
    yield SimpleNamespace(faults=faults, url=f'http://127.0.0.1:{server.server_address[1]}/')
    server.shutdown()


def loaded_part(page_dir, faults):
    """The part of the program's code and the font that the server has sent."""
    files = [f for f in os.listdir(page_dir) if f.endswith(('.wasm', '.woff2'))]
    sizes = sum(os.path.getsize(os.path.join(page_dir, f)) for f in files)
    return sum(faults.sent[f] for f in files) / sizes


def shot(browser):
    return np.asarray(Image.open(io.BytesIO(browser.get_screenshot_as_png())).convert('RGB'),
                      dtype=np.int16)


def crop(picture, box, ratio):
    x, y, w, h = (int(round(v * ratio)) for v in box)
    return picture[y:y + h, x:x + w]


@pytest.fixture(scope='module')
def at_half_a_second(browser, slow, look_dir):
    """The page's state and a screenshot taken by half a second after the navigation."""
    browser.get(slow.url)
    end = time.monotonic() + 5
    while browser.execute_script('return location.href') != slow.url:
        if time.monotonic() > end:
            pytest.fail('the navigation did not start within 5 s', pytrace=False)
        time.sleep(0.01)
    while browser.execute_script('return performance.now()') < HALF_A_SECOND - 150:
        time.sleep(0.01)
    state = browser.execute_script(STATE)
    picture = shot(browser)
    Image.fromarray(picture.astype(np.uint8)).save(
        os.path.join(look_dir, 'web-page-loading-at-half-a-second.png'))
    return SimpleNamespace(state=state, shot=picture)


def test_by_half_a_second_the_tab_has_the_caption_as_its_title(facts, at_half_a_second):
    state = at_half_a_second.state
    assert state['at'] <= HALF_A_SECOND and state['title'] == facts.caption, state


def test_by_half_a_second_the_title_bar_shows_the_caption(facts, at_half_a_second):
    state = at_half_a_second.state
    assert state['at'] <= HALF_A_SECOND, state
    assert state['caption'] is not None and state['captionText'] == facts.caption, state
    caption = crop(at_half_a_second.shot, state['caption'], SMALL_PHONE_PORTRAIT.ratio)
    dark = np.all(caption < 100, axis=2).sum()
    light = np.all(caption > 200, axis=2).sum()
    assert dark > 50 and light > 50, f'{dark} dark and {light} light pixels'


def test_by_half_a_second_a_progress_bar_shows_part_of_the_game_loaded(at_half_a_second):
    state = at_half_a_second.state
    assert state['at'] <= HALF_A_SECOND and state['firstFrame'] is None, state
    assert state['bar'] is not None and state['value'] is not None, state
    assert 0 < state['value'] < 0.5, state
    bar = crop(at_half_a_second.shot, state['bar'], SMALL_PHONE_PORTRAIT.ratio)
    assert len(np.unique(bar.reshape(-1, 3), axis=0)) >= 2, 'the bar is one colour'


@pytest.fixture(scope='module')
def loading(browser, slow, page_dir, look_dir, at_half_a_second):
    """The bar's value and the part the server had sent, every 0.3 s until the first frame
    (30 s at most), and the page then, with a screenshot."""
    samples = []
    end = time.monotonic() + 30
    while time.monotonic() < end:
        sent = loaded_part(page_dir, slow.faults)
        state = browser.execute_script(STATE)
        if state['firstFrame']:
            break
        samples.append((state['value'], sent))
        time.sleep(0.3)
    time.sleep(0.2)
    browser.save_screenshot(os.path.join(look_dir, 'web-page-loading-first-frame.png'))
    cover = browser.execute_script(
        'return getComputedStyle(document.getElementById("kivo-loading")).display')
    return SimpleNamespace(samples=samples, state=browser.execute_script(STATE), cover=cover)


def test_the_bar_grows_with_the_program_and_the_font_as_they_come(loading):
    values = [value for value, _ in loading.samples]
    assert None not in values and values == sorted(values), values
    assert values[-1] > 0.8, values
    off = [(value, sent) for value, sent in loading.samples if abs(value - sent) > 0.1]
    assert not off, loading.samples


def test_the_first_frame_comes_and_the_loading_is_gone(loading):
    assert loading.state['firstFrame'], 'no first frame within 30 s'
    print(f"first frame at {float(loading.state['firstFrame']) / 1000:.1f} s at 180 kB/s")
    assert loading.cover == 'none' and loading.state['bar'] is None


def test_the_console_shows_no_errors_or_warnings(browser, loading):
    assert not noisy_console(browser)
