"""Chromium as phones, tablets and zoomed desktop windows: a browser with the screen's device
pixel ratio and its emulation of the screen's viewport (CSS pixels, orientation, touch), which a
test may change under the running page as a rotation or a zoom does; where the page's window
and controls then stand; and the game area as the screen shows it, in device pixels.

The browser's own ratio lays the page out on the device pixels, as a phone's screen does;
Chromium's emulation of another ratio lays it out on whole CSS pixels and scales that, which
moves a box's edge by up to half a CSS pixel: only a change of the ratio under the running
page (a zoom) is emulated so."""
import io
import math
from typing import NamedTuple

import numpy as np
from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

from page_screen import Game, as_shown, device_box, distance, set_picture


class Screen(NamedTuple):
    name: str
    width: int   # the viewport, CSS pixels
    height: int
    ratio: float  # device pixels per CSS pixel
    mobile: bool  # a phone's or a tablet's: touch, the mobile viewport


PHONE_PORTRAIT = Screen('phone_portrait', 390, 844, 3, True)
SMALL_PHONE_PORTRAIT = Screen('small_phone_portrait', 360, 640, 2, True)
PHONE_LANDSCAPE = Screen('phone_landscape', 844, 390, 3, True)
TABLET_PORTRAIT = Screen('tablet_portrait', 820, 1180, 2, True)
TABLET_LANDSCAPE = Screen('tablet_landscape', 1180, 820, 2, True)
# A 1280 x 1000 window at 200% zoom: half its size in CSS pixels at twice the ratio.
DESKTOP_ZOOMED = Screen('desktop_at_200_percent_zoom', 640, 500, 2, False)
DESKTOP = Screen('desktop', 1280, 1000, 1, False)


def chromium(screen, page_load='normal', arguments=()):
    """Headless Chromium at the screen's device ratio and emulating its viewport, muted,
    starting sound only at a user's gesture, its console kept for the test to read."""
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    for argument in ('--headless=new', '--no-sandbox', '--mute-audio',
                     '--autoplay-policy=document-user-activation-required',
                     f'--force-device-scale-factor={screen.ratio:g}',
                     f'--window-size={screen.width},{screen.height}') + tuple(arguments):
        options.add_argument(argument)
    options.page_load_strategy = page_load
    options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
    driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
    driver.own_ratio = screen.ratio
    emulate(driver, screen)
    return driver


def emulate(driver, screen):
    """The screen under the page, as turning the phone, zooming or resizing gives it: the
    page hears of it at once (resize, orientationchange). A ratio other than the browser's
    own is emulated."""
    landscape = screen.width > screen.height
    own = screen.ratio == driver.own_ratio
    driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
        'width': screen.width, 'height': screen.height,
        'deviceScaleFactor': 0 if own else screen.ratio, 'mobile': screen.mobile,
        'screenOrientation': {'type': 'landscapePrimary' if landscape else 'portraitPrimary',
                              'angle': 90 if landscape else 0}})
    driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {
        'enabled': screen.mobile, 'maxTouchPoints': 5 if screen.mobile else 1})


# Where the page's window and controls stand, in CSS pixels of the viewport, and how the page
# is laid out, read in one go.
LAYOUT = '''
const box = e => { const r = e.getBoundingClientRect();
                   return [r.left, r.top, r.width, r.height]; };
const root = document.documentElement;
const controls = {};
document.querySelectorAll('#kivo-area [data-name]').forEach(e => {
  if (getComputedStyle(e).display !== 'none') controls[e.dataset.name] = box(e);
});
window.scrollTo(1000, 1000);  // a scroll that a page that fits cannot make
const scrolled = [window.scrollX, window.scrollY];
window.scrollTo(0, 0);
return {
  viewport: [root.clientWidth, root.clientHeight, devicePixelRatio],
  scroll: [root.scrollWidth, root.scrollHeight, scrolled],
  window: box(document.getElementById('kivo-window')),
  area: box(document.getElementById('kivo-area')),
  caption: box(document.getElementById('kivo-caption')),
  fullScreen: box(document.getElementById('kivo-full-screen')),
  controls: controls,
  fit: kivoPage.fit(),
};'''


def layout(driver):
    return driver.execute_script(LAYOUT)


def after_a_frame(driver, script):
    """The script's value in the page's next frame, before anything else runs."""
    return driver.execute_async_script(
        'const done = arguments[arguments.length - 1];'
        'requestAnimationFrame(() => done((function() {' + script + '})()));')


class FittedGame(Game):
    """The game at a fit: the scale is the fit times the device ratio, and the game area is
    taken from a screenshot of the whole viewport at its corner's device pixel. Each slot's
    picture is drawn at the slot's own box on the device grid, which at a fractional scale
    is a pixel taller in some rows than in others."""

    def __init__(self, driver, facts, assets):
        fit, ratio = driver.execute_script('return [kivoPage.fit(), devicePixelRatio]')
        self.ratio = ratio
        self.assets = assets
        self.sized = {}
        super().__init__(driver, facts, assets, fit * ratio)

    def slot_frames(self, k):
        x0, y0, x1, y1 = device_box(self.facts.slots[k] + self.facts.slot_size, self.s)
        size = (x1 - x0, y1 - y0)
        if size not in self.sized:
            self.sized[size] = {
                n: as_shown(set_picture(self.assets, f'Image{n}', self.set), size)
                for n in self.facts.images}
        return self.sized[size]

    def frame_distance(self, shot, k, n):
        return distance(*self.slot_region(shot, k, self.slot_frames(k)[n]))

    def frame_in(self, shot, k):
        best, best_diff = 0, 1e9
        for n, frame in self.slot_frames(k).items():
            diff = np.abs(np.subtract(*self.slot_region(shot, k, frame))).mean()
            if diff < best_diff:
                best, best_diff = n, diff
        return best if best_diff < self.alike else 0

    def grab(self):
        before = self.now()
        png = self.d.get_screenshot_as_png()
        left, top = self.d.execute_script(
            'const r = document.getElementById("kivo-area").getBoundingClientRect();'
            'return [r.left, r.top];')
        after = self.now()
        shot = np.asarray(Image.open(io.BytesIO(png)).convert('RGB'), dtype=np.int16)
        x0, y0 = round(left * self.ratio), round(top * self.ratio)
        width, height = self.facts.area_size
        x1 = x0 + int(math.floor(width * self.s + 0.5))
        y1 = y0 + int(math.floor(height * self.s + 0.5))
        return shot[y0:y1, x0:x1], (before + after) / 2

    def slot_point(self, k):
        """The middle of slot k's own part, in CSS pixels of the viewport."""
        left, top = self.d.execute_script(
            'const r = document.getElementById("kivo-area").getBoundingClientRect();'
            'return [r.left, r.top];')
        x0, y0, x1, y1 = self.slot_box(k)
        fit = self.s / self.ratio
        return left + (x0 + x1) / 2 * fit, top + (y0 + y1) / 2 * fit


# The images' canvases: their names and their backing stores' sizes in device pixels.
CANVASES = """
return [...document.querySelectorAll('#kivo-area canvas')]
  .filter(c => getComputedStyle(c).display !== 'none')
  .map(c => [c.dataset.name, c.width, c.height]);"""


def canvases_off_the_grid(driver, facts, scale):
    """The slots' canvases whose backing store is not the slot's box on the device grid at
    the scale: those drawn for another scale."""
    sizes = {name: (w, h) for name, w, h in driver.execute_script(CANVASES)}
    off = []
    for k, name in facts.slot_names.items():
        x0, y0, x1, y1 = device_box(facts.slots[k] + facts.slot_size, scale)
        if sizes.get(name) != (x1 - x0, y1 - y0):
            off.append((name, sizes.get(name), (x1 - x0, y1 - y0)))
    return off
