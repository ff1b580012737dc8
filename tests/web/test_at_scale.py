"""The page at another screen scale (--scale: the browser's device scale factor; its sound
muted). Until the set for the scale has arrived the 1x pictures stand in, enlarged; held at a
fractional scale, the set comes in once released; refused (at 2) or damaged (at 3), the 1x
pictures stay and the console says so once. Then, with the set, a head at full height is the
set's picture (pixel for pixel at a whole scale, the next larger set smoothly scaled down at a
fractional one, and clearly not the 1x picture enlarged), no seams between the slots, the
keyed figure without a fringe, and a click on the head hits it.

The cases play on in one browser session, in their order: each step is a module fixture that
needs the one before it."""
import math
import os
import time
from types import SimpleNamespace

import numpy as np
import pytest
from PIL import Image
from selenium.webdriver.common.action_chains import ActionChains

from page_screen import (Game, device_box, figure_as_drawn, noisy_console, on_device,
                         open_page, set_for, set_picture, wait_for, watch_for_full_height,
                         watch_for_splat)


@pytest.fixture(scope='module')
def device_scale(pytestconfig):
    s = pytestconfig.getoption('scale')
    if not s or s == 1:
        raise pytest.UsageError('test_at_scale.py plays at --scale S, S not 1')
    return s


@pytest.fixture(scope='module')
def fallback(browser, facts, assets, packs, page_server, device_scale):
    """The page opened while its set is held (at a fractional scale), refused (at 2) or
    damaged (at 3): what the slots showed before the set came and after, and the console's
    entries then, which are read here and so leave its log. A set refused or damaged, the
    page is opened again with it served."""
    s = device_scale
    packs.mode = {2: 'refused', 3: 'damaged'}.get(s, 'hold')
    if open_page(browser, page_server) is None:
        pytest.fail('the game drew no first frame within 10 s', pytrace=False)
    enlarged = Game(browser, facts, assets, s, picture_set=1)
    game = Game(browser, facts, assets, s)
    seen = SimpleNamespace(mode=packs.mode, file=f'pictures@{set_for(s)}x.gz',
                           enlarged_before=enlarged.shows_the_set(),
                           set_before=game.shows_the_set())
    if packs.mode == 'hold':
        packs.released.set()
        seen.set_after = wait_for(game.shows_the_set, 5)
        return seen
    time.sleep(1)
    seen.enlarged_after = enlarged.shows_the_set()
    seen.console = browser.get_log('browser')
    packs.mode = 'serve'
    if open_page(browser, page_server) is None:
        pytest.fail('the game drew no first frame within 10 s, opened again', pytrace=False)
    return seen


@pytest.fixture(scope='module')
def with_the_set(browser, facts, assets, packs, device_scale, fallback):
    """The page with its set served: whether every slot showed it within 5 s, a screenshot
    then, and the packs asked for."""
    game = Game(browser, facts, assets, device_scale)
    shown = wait_for(game.shows_the_set, 5)
    shot, _ = game.grab()
    return SimpleNamespace(game=game, shown=shown, shot=shot, asked=list(packs.asked))


@pytest.fixture(scope='module')
def full_height(device_scale, look_dir, with_the_set):
    """A head that has just reached full height (its slot, or 0), and a screenshot then."""
    game = with_the_set.game
    k = watch_for_full_height(game, 30)
    shot, _ = game.grab()
    Image.fromarray(shot.astype(np.uint8)).save(
        os.path.join(look_dir, f'web-page-at-scale-{device_scale:g}.png'))
    return k, shot


def needs_a_head(k):
    if not k:
        pytest.fail('no head reached full height within 30 s', pytrace=False)


@pytest.fixture(scope='module')
def click(browser, with_the_set, full_height):
    """A click on the head at full height: what its slot showed after it."""
    game, k = with_the_set.game, full_height[0]
    needs_a_head(k)
    ActionChains(browser).move_to_element(game.slot_element(k)).click().perform()
    return watch_for_splat(game, k)


def needs_the_set_failed(fallback):
    if fallback.mode == 'hold':
        pytest.skip('at a fractional scale the set is held, then served')


def test_until_the_set_arrives_the_slots_show_the_1x_pictures_enlarged(fallback):
    assert fallback.enlarged_before
    assert not fallback.set_before


def test_once_a_held_set_arrives_the_slots_show_its_pictures(fallback):
    if fallback.mode != 'hold':
        pytest.skip(f'at a whole scale the set is {fallback.mode}')
    assert fallback.set_after


def test_with_the_set_refused_or_damaged_the_slots_still_show_the_1x_pictures_enlarged(
        fallback):
    needs_the_set_failed(fallback)
    assert fallback.enlarged_after, f'the set {fallback.mode}'


def test_the_console_says_once_that_a_refused_or_damaged_set_could_not_be_loaded(fallback):
    needs_the_set_failed(fallback)
    console = fallback.console
    ours = [e for e in console if e['source'] == 'console-api']
    others = [e for e in console if e['source'] != 'console-api']
    messages = [e['message'] for e in console]
    assert len(ours) == 1, messages
    assert ours[0]['level'] == 'WARNING' and fallback.file in ours[0]['message'], messages
    assert all(e['source'] == 'network' and fallback.file in e['message'] for e in others), \
        messages


def test_every_slot_shows_the_pictures_drawn_for_the_scale(with_the_set):
    assert with_the_set.shown, f'set {with_the_set.game.set}'


def test_the_game_area_has_the_windows_client_size_in_its_units_and_scaled_in_device_pixels(
        facts, device_scale, with_the_set):
    width, height = facts.area_size
    shot = with_the_set.shot
    assert shot.shape[1::-1] == (on_device(width, device_scale), on_device(height, device_scale))
    assert with_the_set.game.area.size == {'width': width, 'height': height}


def test_only_the_set_for_the_scale_is_fetched(with_the_set):
    assert set(with_the_set.asked) == {f'pictures@{with_the_set.game.set}x.gz'}


def test_no_seams_between_the_slots(facts, device_scale, with_the_set):
    """The slots' rows, edge to edge, show none of the window's blue."""
    rows = with_the_set.shot[:int(math.floor(facts.slot_rows_bottom * device_scale))]
    seams = np.argwhere(np.all(rows == facts.window_colour, axis=2))
    assert seams.size == 0, seams[:3].tolist()


def test_the_figure_has_no_fringe_of_its_key_and_inside_is_the_sets_picture(
        facts, assets, device_scale, with_the_set):
    """Around the figure, where its set's picture holds the key colour, none of the key shows
    nor tints the edge; inside, the figure is that picture in its stretched box."""
    x0, y0, x1, y1 = device_box(facts.box('Zorp1'), device_scale)
    light, inside, off = figure_as_drawn(with_the_set.shot[y0:y1, x0:x1],
                                         set_picture(assets, 'Zorp1', with_the_set.game.set),
                                         (x1 - x0, y1 - y0))
    assert light == 0, f'{light} light pixels at its edge'
    assert inside > 1 / 4
    assert off <= 3.0, f'mean channel {off:.2f} off'


def test_a_head_reaches_full_height_within_30_s(full_height):
    assert full_height[0] != 0


def test_a_head_at_full_height_is_the_sets_picture_not_the_1x_one_enlarged(
        browser, facts, assets, device_scale, with_the_set, full_height):
    """Pixel for pixel at a whole scale; at a fractional one, the next larger set smoothly
    scaled down, and clearly not the 1x picture enlarged."""
    game = with_the_set.game
    k, shot = full_height
    needs_a_head(k)
    n = game.frame_in(shot, k)
    mean, worst = game.frame_distance(shot, k, n) if n else (1e9, 0)
    what = f'slot {k} shows Image{n} of set {game.set} (worst channel {worst}, mean {mean:.2f})'
    assert n in facts.hittable, what
    if game.whole:
        assert worst <= 2, what
    else:
        enlarged = Game(browser, facts, assets, device_scale, picture_set=1)
        far, far_worst = enlarged.frame_distance(shot, k, n)
        assert mean <= 1.5, what
        assert far > 2 * mean + 1, f'{what}; the 1x picture enlarged: mean {far:.2f}, ' \
                                   f'worst {far_worst}'


def test_a_click_on_a_head_at_full_height_splats_it(facts, click):
    assert click in facts.splat, f'Image{click}'


def test_the_console_shows_no_errors_or_warnings(browser, click):
    assert not noisy_console(browser)
