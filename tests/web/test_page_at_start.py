"""The page as it opens at scale 1: its first second, title, icon and font, what it shows
before any head rises, its size and place, and where a press goes."""
import base64
import os
import time

import numpy as np
import pytest

from page_screen import (ICON_SIZES_SCRIPT, WHO_IS_AT, crop, figure_as_drawn, noisy_console,
                         set_picture)

# Points of the game area where a press is tried: slots' edges, where they overlap, the
# labels' meeting line, the gun, the figure, the button and the bare window.
PRESS_POINTS = [(0, 10), (97, 10), (98, 10), (594, 10), (150, 74), (550, 74), (499, 100),
                (500, 100), (40, 210), (40, 226), (40, 240), (200, 350), (450, 300),
                (10, 400), (300, 180)]
# A point of the window that no component covers.
BARE_WINDOW = (10, 150)

# The first icon link's address and its file's bytes in base64.
ICON_FILE_SCRIPT = '''
const done = arguments[arguments.length - 1];
const href = document.querySelector('link[rel="icon"]').href;
fetch(href).then(r => r.blob()).then(blob => {
  const reader = new FileReader();
  reader.onload = () => done([href, reader.result.split(',')[1]]);
  reader.readAsDataURL(blob);
}, e => done([href, String(e)]));
'''


@pytest.fixture(scope='module')
def first_shot(game, facts, first_frame):
    """The game area as first shown, the time since the first frame and the labels' texts
    then."""
    shot, t = game.grab()
    texts = {name: game.text(name) for name in facts.labels()}
    return shot, t - first_frame, texts


def within_the_first_second(facts, first_shot):
    _, after, _ = first_shot
    # A margin before the labels' first rewrite.
    return after < facts.score_ms - 200


def test_the_first_screenshot_comes_within_the_first_second(facts, first_shot):
    assert within_the_first_second(facts, first_shot), \
        f'taken {first_shot[1]:.0f} ms after the first frame'


def test_during_the_first_second_the_labels_read_their_names(facts, first_shot):
    _, after, texts = first_shot
    assert within_the_first_second(facts, first_shot), f'too late at {after:.0f} ms'
    assert texts == {name: name for name in facts.labels()}


def test_during_the_first_second_the_first_label_is_drawn(facts, first_shot):
    shot, after, _ = first_shot
    assert within_the_first_second(facts, first_shot), f'too late at {after:.0f} ms'
    assert np.any(crop(shot, facts.box('Label1')) != facts.window_colour)


def test_the_page_title_is_the_caption(browser, facts, game):
    assert browser.title == facts.caption


def test_the_caption_stands_above_the_game_as_its_title(browser, facts, game):
    assert browser.find_element('id', 'kivo-caption').text == facts.caption


def test_the_page_icon_is_the_games_icon_a_file_of_the_page(browser, assets, game):
    with open(os.path.join(assets, 'MAINICON.ico'), 'rb') as f:
        icon = base64.b64encode(f.read()).decode()
    href, linked = browser.execute_async_script(ICON_FILE_SCRIPT)
    assert href.startswith(browser.execute_script('return location.origin') + '/'), href
    assert linked == icon


def test_the_page_icon_comes_at_every_size_each_link_holding_the_sizes_it_names(
        browser, facts, game):
    icons = browser.execute_async_script(ICON_SIZES_SCRIPT)
    declared = sorted(size for sizes, _ in icons for size in sizes)
    assert declared == facts.icon_sizes, icons
    assert all(sorted(sizes) == sorted(found) for sizes, found in icons), icons


FONT_STATE = '''
const family = document.documentElement.dataset.font;
return {family: family,
        faces: [...document.fonts].filter(f => f.family.replace(/"/g, '') === family)
                                  .map(f => f.status),
        texts: [...document.querySelectorAll(
                   '#kivo-area > div:not(#kivo-loading), #kivo-area > button')]
                   .map(e => getComputedStyle(e).fontFamily)};'''


def test_the_texts_have_the_embedded_font(browser, facts, game):
    state = browser.execute_script(FONT_STATE)
    family = state['family']
    assert family == 'PTS55F.woff2', state  # the page's font file, which names its face
    assert state['faces'] == ['loaded'], state
    assert len(state['texts']) == 3 and \
        all(f.startswith(f'"{family}"') for f in state['texts']), state
    assert browser.execute_script(
        f'return document.fonts.check(\'{facts.label_font_pixels}px "{family}"\')')


def test_every_slot_shows_the_empty_water_at_start(game, facts, first_shot):
    shot = first_shot[0]
    assert {k: game.frame_in(shot, k) for k in facts.slots} == \
        {k: facts.water for k in facts.slots}


def test_the_gun_at_rest_shows_at_natural_size(game, facts, first_shot):
    assert np.array_equal(crop(first_shot[0], facts.box('BaxAll')), game.bax[facts.gun_at_rest])


def test_the_figure_stands_on_blue_without_its_white_ground_or_a_fringe_of_it(
        facts, first_shot):
    figure = crop(first_shot[0], facts.figure_box())
    white = np.all(figure >= 240, axis=2)
    light_blue = (np.abs(figure[:, :, 0] - figure[:, :, 1]) < 24) & \
        (figure[:, :, 0] > 60) & (figure[:, :, 2] > figure[:, :, 0] + 40)
    assert white.sum() < 200 and light_blue.sum() < 20, \
        f'{white.sum()} white, {light_blue.sum()} light blue pixels'


def test_the_figure_is_its_picture_keyed_and_stretched_into_its_box(facts, assets, first_shot):
    box = facts.box('Zorp1')
    light, inside, off = figure_as_drawn(crop(first_shot[0], box), set_picture(assets, 'Zorp1', 1),
                                         tuple(box[2:]))
    assert light == 0, f'{light} light pixels at its edge'
    assert inside > 1 / 4
    assert off <= 3.0, f'mean channel {off:.2f} off'


# The store pictures' canvases that hold pixels: a canvas drawn into takes its picture's size,
# one never drawn keeps the size that every new canvas has.
DRAWN_STORE_SCRIPT = '''
const fresh = document.createElement('canvas');
return arguments[0].filter(name => {
  const canvas = document.querySelector('#kivo-area [data-name="' + name + '"]');
  return !canvas || canvas.width !== fresh.width || canvas.height !== fresh.height;
});'''


def test_the_hidden_store_pictures_are_never_drawn_on_the_page(browser, facts, game):
    store = [f'Image{n}' for n in facts.images] + [f'Bax{n}' for n in facts.bax]
    assert browser.execute_script(DRAWN_STORE_SCRIPT, store) == []


def test_the_window_is_blue(facts, first_shot):
    assert facts.owner_at(BARE_WINDOW) is None
    x, y = BARE_WINDOW
    assert tuple(first_shot[0][y, x]) == facts.window_colour


def test_the_game_area_has_the_size_of_the_windows_client_area(facts, game):
    width, height = facts.area_size
    assert game.area.size == {'width': width, 'height': height}


def test_the_game_stands_in_the_middle_of_the_page(browser, game):
    area = game.area.rect
    page_width = browser.execute_script('return document.documentElement.clientWidth')
    assert abs(area['x'] + area['width'] / 2 - page_width / 2) <= 1


def test_nothing_scrolls_at_common_window_sizes(browser, game):
    scrolls = []
    for width, height in ((800, 600), (1024, 768), (1366, 768), (1920, 1080)):
        browser.set_window_size(width, height)
        if browser.execute_script('const e = document.documentElement; return '
                                  'e.scrollWidth > e.clientWidth || '
                                  'e.scrollHeight > e.clientHeight'):
            scrolls.append((width, height))
    browser.set_window_size(1000, 760)
    assert not scrolls


def test_a_press_goes_to_the_topmost_control_at_its_point(browser, facts, game):
    """Which control the browser gives a press at a point of the game area to: the topmost
    by the stacking order, where slots overlap too; the area itself where none is."""
    owners = browser.execute_script(WHO_IS_AT, [list(point) for point in PRESS_POINTS])
    wanted = [facts.owner_at(point) or 'kivo-area' for point in PRESS_POINTS]
    wrong = [(point, want, got) for point, want, got in zip(PRESS_POINTS, wanted, owners)
             if want != got]
    assert not wrong


def test_after_a_second_the_labels_give_the_tallies(facts, game, first_frame):
    time.sleep(max(0, (first_frame + facts.score_ms + 300 - game.now()) / 1000))
    assert game.text('Label1') == facts.hits_text(0)
    assert game.text('Label2') == facts.misses_text(0)


def test_the_pause_button_has_the_keyboard_focus(game):
    assert game.focused() == 'PauseButton'


def test_the_console_shows_no_errors_or_warnings(browser, game):
    assert not noisy_console(browser)
