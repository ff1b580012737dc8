"""The page on phones in both orientations, tablets and a desktop window at 200% zoom, in
Chromium's emulation of each screen: the whole window (title bar and game area) as large as fits,
never above its own size, centred, nothing off the screen and nothing to scroll; every pond,
both texts and the button where the window puts them, scaled by the fit, and the browser's press
there going to them; the pictures drawn from the set for the fit times the device ratio, with
no seams. A rotation, a zoom or a resize re-fits the window in the next frame and redraws the
pictures for the new scale. A tap on a head at full height hits it at a fit.

Each screen has a browser at its device ratio; a zoom's change of the ratio under the running
page is emulated, and its pictures are told by their canvases' sizes on the device grid. The
cases play on in these sessions: each step is a module fixture."""
import os
from types import SimpleNamespace

import numpy as np
import pytest

from fingers import tap
from page_screen import noisy_console, open_page, wait_for, watch_for_full_height, watch_for_splat
from screens import (DESKTOP, DESKTOP_ZOOMED, LAYOUT, PHONE_LANDSCAPE, PHONE_PORTRAIT,
                     SMALL_PHONE_PORTRAIT, TABLET_LANDSCAPE, TABLET_PORTRAIT, FittedGame, Screen,
                     after_a_frame, canvases_off_the_grid, chromium, emulate, layout)

SCREENS = [PHONE_PORTRAIT, SMALL_PHONE_PORTRAIT, PHONE_LANDSCAPE, TABLET_PORTRAIT,
           TABLET_LANDSCAPE, DESKTOP_ZOOMED, DESKTOP]
ON = dict(argvalues=[s.name for s in SCREENS], ids=[s.name for s in SCREENS])
SMALL_WINDOW = Screen('small_desktop_window', 500, 360, 1, False)
# Each change of the screen under the running page: from, to.
CHANGES = {
    'turned_to_landscape': (PHONE_PORTRAIT, PHONE_LANDSCAPE),
    'turned_back_to_portrait': (PHONE_LANDSCAPE, PHONE_PORTRAIT),
    'zoomed_to_200_percent': (DESKTOP, DESKTOP_ZOOMED),
    'resized_smaller': (DESKTOP, SMALL_WINDOW),
}
# Layout measures are CSS pixels that the browser keeps to 1/64; the device grid moves an
# image's edge by up to half a device pixel.
SLACK = 0.55


@pytest.fixture(scope='module')
def browsers():
    """A browser for each device ratio, made when first needed: browsers(screen) is the one
    for the screen's ratio."""
    made = {}

    def at(screen):
        if screen.ratio not in made:
            made[screen.ratio] = chromium(screen)
        return made[screen.ratio]

    yield at
    for driver in made.values():
        driver.quit()


def open_on(browser, page_server, screen):
    emulate(browser, screen)
    if open_page(browser, page_server) is None:
        pytest.fail(f'the game drew no first frame within 10 s on {screen.name}', pytrace=False)
    return browser


# Which control the browser gives a press at the middle of each pond's own part, each text and
# the button, at the fit.
WHO_IS_THERE = '''
const area = document.getElementById('kivo-area').getBoundingClientRect();
const fit = kivoPage.fit();
return arguments[0].map(([x, y]) => {
  const e = document.elementFromPoint(area.left + x * fit, area.top + y * fit);
  return e && (e.dataset.name || e.id);
});'''




def press_points(game, facts):
    """The middle of each pond's own part, of each text and of the button, in the window's
    units, and the control a press there goes to."""
    points, wanted = [], []
    for k, slot in facts.slot_names.items():
        x0, y0, x1, y1 = game.slot_box(k)
        points.append([(x0 + x1) / 2, (y0 + y1) / 2])
        wanted.append(slot)
    for control in facts.labels() + ['PauseButton']:
        left, top, width, height = facts.box(control)
        points.append([left + width / 2, top + height / 2])
        wanted.append(facts.owner_at(points[-1]))
    return points, wanted


@pytest.fixture(scope='module')
def fits(browsers, page_server, facts, assets, look_dir):
    """The page opened afresh on each screen: where everything stands, whether the slots
    showed the set for the scale within 5 s, and the game area then, and the presses that
    went elsewhere than the control at their point; a screenshot of each for a look by eye,
    beside the page's folder."""
    seen = {}
    for screen in SCREENS:
        browser = open_on(browsers(screen), page_server, screen)
        game = FittedGame(browser, facts, assets)
        points, wanted = press_points(game, facts)
        owners = browser.execute_script(WHO_IS_THERE, points)
        shown = wait_for(game.shows_the_set, 5)
        shot, _ = game.grab()
        browser.save_screenshot(os.path.join(look_dir, f'web-page-fit-{screen.name}.png'))
        seen[screen.name] = SimpleNamespace(
            screen=screen, layout=layout(browser), shown=shown, shot=shot, game=game,
            owners=[(p, w, o) for p, w, o in zip(points, wanted, owners) if w != o])
    return seen


@pytest.fixture(scope='module')
def natural(fits, facts):
    """The window's own size: on the desktop it has room for it."""
    desktop = fits[DESKTOP.name].layout
    assert desktop['area'][2:] == list(facts.area_size)
    return desktop['window'][2:]


def inside(box, left, top, right, bottom, slack=SLACK):
    x, y, w, h = box
    return x >= left - slack and y >= top - slack and x + w <= right + slack and \
        y + h <= bottom + slack


def on_screen(box, viewport):
    return inside(box, 0, 0, viewport[0], viewport[1])


@pytest.mark.parametrize('name', **ON)
def test_the_whole_window_is_on_the_screen(fits, name):
    seen = fits[name].layout
    assert on_screen(seen['window'], seen['viewport']), seen


@pytest.mark.parametrize('name', **ON)
def test_nothing_is_to_scroll(fits, name):
    seen = fits[name].layout
    width, height = seen['viewport'][:2]
    scroll_width, scroll_height, scrolled = seen['scroll']
    assert scroll_width <= width and scroll_height <= height and scrolled == [0, 0], seen


@pytest.mark.parametrize('name', **ON)
def test_the_window_is_as_large_as_fits_and_never_above_its_own_size(fits, natural, name):
    seen = fits[name].layout
    width, height = seen['window'][2:]
    room = seen['viewport'][:2]
    assert width <= natural[0] + SLACK and height <= natural[1] + SLACK, seen
    at_own_size = abs(width - natural[0]) <= SLACK and abs(height - natural[1]) <= SLACK
    fills = abs(width - room[0]) <= 1 or abs(height - room[1]) <= 1
    assert at_own_size or fills, seen


@pytest.mark.parametrize('name', **ON)
def test_the_game_area_keeps_its_shape(fits, facts, name):
    width, height = fits[name].layout['area'][2:]
    assert width / height == pytest.approx(facts.area_size[0] / facts.area_size[1], rel=0.004)


@pytest.mark.parametrize('name', **ON)
def test_the_window_stands_in_the_middle_of_the_screen(fits, name):
    seen = fits[name].layout
    x, y, w, h = seen['window']
    width, height = seen['viewport'][:2]
    assert abs(x + w / 2 - width / 2) <= 1 and abs(y + h / 2 - height / 2) <= 1, seen


@pytest.mark.parametrize('name', **ON)
def test_the_caption_and_the_full_screen_control_are_on_the_screen(fits, name):
    seen = fits[name].layout
    assert seen['caption'][2] > 0 and on_screen(seen['caption'], seen['viewport']), seen
    assert on_screen(seen['fullScreen'], seen['viewport']), seen


@pytest.mark.parametrize('name', **ON)
def test_every_pond_both_texts_and_the_button_stand_where_the_window_puts_them_scaled_by_the_fit(
        fits, facts, name):
    """Each at its box in the window times the fit from the area's corner, the part of it
    that the area shows on the screen."""
    seen = fits[name].layout
    ax, ay, aw, ah = seen['area']
    fit = seen['fit']
    names = list(facts.slot_names.values()) + facts.labels() + ['PauseButton']
    wrong = []
    for control in names:
        left, top, width, height = facts.box(control)
        want = [ax + left * fit, ay + top * fit, width * fit, height * fit]
        got = seen['controls'].get(control)
        if got is None or any(abs(g - w) > SLACK for g, w in zip(got, want)):
            wrong.append((control, want, got))
            continue
        x0, y0 = max(got[0], ax), max(got[1], ay)
        x1, y1 = min(got[0] + got[2], ax + aw), min(got[1] + got[3], ay + ah)
        if x1 <= x0 or y1 <= y0 or not on_screen([x0, y0, x1 - x0, y1 - y0], seen['viewport']):
            wrong.append((control, 'off the screen', got))
    assert not wrong


@pytest.mark.parametrize('name', **ON)
def test_a_press_on_each_pond_text_and_the_button_goes_to_it(fits, name):
    assert fits[name].owners == []


@pytest.mark.parametrize('name', **ON)
def test_the_pictures_are_the_set_for_the_fit_times_the_device_ratio(fits, name):
    assert fits[name].shown, f'set {fits[name].game.set} at scale {fits[name].game.s:.3f}'


@pytest.mark.parametrize('name', **ON)
def test_no_seams_between_the_slots(fits, facts, name):
    """The slots' rows, edge to edge, show none of the window's blue: every edge lies on a
    device pixel."""
    game = fits[name].game
    rows = fits[name].shot[:int(np.floor(facts.slot_rows_bottom * game.s))]
    seams = np.argwhere(np.all(rows == facts.window_colour, axis=2))
    assert seams.size == 0, seams[:3].tolist()


@pytest.fixture(scope='module')
def changes(browsers, page_server, facts, fits):
    """Each change of the screen under the running page: where everything stood in the next
    frame, the new scale, and the slots' canvases not drawn for it 5 s later (at most)."""
    seen = {}
    for name, (before, after) in CHANGES.items():
        browser = open_on(browsers(before), page_server, before)
        emulate(browser, after)
        now = after_a_frame(browser, LAYOUT)
        scale = now['fit'] * after.ratio
        off = canvases_off_the_grid(browser, facts, scale)
        if off:
            wait_for(lambda: not canvases_off_the_grid(browser, facts, scale), 5)
            off = canvases_off_the_grid(browser, facts, scale)
        seen[name] = SimpleNamespace(layout=now, scale=scale, off=off)
    return seen


@pytest.mark.parametrize('change', CHANGES)
def test_a_change_of_the_screen_refits_the_window_in_the_next_frame(changes, natural, change):
    seen = changes[change].layout
    room = seen['viewport'][:2]
    width, height = seen['window'][2:]
    assert room == [CHANGES[change][1].width, CHANGES[change][1].height], seen
    assert on_screen(seen['window'], seen['viewport']), seen
    assert abs(width - min(natural[0], room[0])) <= 1 or \
        abs(height - min(natural[1], room[1])) <= 1, seen


@pytest.mark.parametrize('change', CHANGES)
def test_a_change_of_the_screen_redraws_the_pictures_for_the_new_scale(changes, change):
    assert changes[change].off == [], f'at scale {changes[change].scale:.3f}'


@pytest.fixture(scope='module')
def tap_at_a_fit(browsers, page_server, facts, assets, changes):
    """On the phone held sideways, a tap on a head that has just reached full height: its
    slot (or 0), the frame it showed after, and the first label then."""
    browser = open_on(browsers(PHONE_LANDSCAPE), page_server, PHONE_LANDSCAPE)
    game = FittedGame(browser, facts, assets)
    k = watch_for_full_height(game, 30)
    if not k:
        return SimpleNamespace(k=0, fit=game.s / game.ratio)
    tap(browser, game.slot_point(k))
    splat = watch_for_splat(game, k)
    wait_for(lambda: game.text('Label1') == facts.hits_text(1), 2.5)
    return SimpleNamespace(k=k, splat=splat, label=game.text('Label1'), fit=game.s / game.ratio)


def test_a_tap_on_a_head_at_full_height_hits_it_at_a_fit(facts, tap_at_a_fit):
    assert tap_at_a_fit.fit < 0.95, f'the fit is {tap_at_a_fit.fit}'
    if not tap_at_a_fit.k:
        pytest.fail('no head reached full height within 30 s', pytrace=False)
    assert tap_at_a_fit.splat in facts.splat, f'Image{tap_at_a_fit.splat}'
    assert tap_at_a_fit.label == facts.hits_text(1)


@pytest.mark.parametrize('ratio', sorted({s.ratio for s in SCREENS}))
def test_the_console_shows_no_errors_or_warnings(browsers, tap_at_a_fit, ratio):
    screen = next(s for s in SCREENS if s.ratio == ratio)
    assert not noisy_console(browsers(screen))
