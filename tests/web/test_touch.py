"""The page on a phone held upright, played with a finger on Chromium's emulated touch screen:
the first tap lets the sound play; a tap on a head at full height hits it; a press on a head
dragged under the slot that covers part of it and released there hits the pressed slot (the
browser takes none of the area's touches for a pan or a zoom, which would cancel them); swipes
scroll and reload nothing; nothing of the page can be selected, and the browser's menu, which
a long press asks for, does not open.

Chromium's emulation makes no double-tap zoom, long-press selection or pull-to-refresh of its
own, so those gestures themselves are not seen here. The cases play on in one browser session:
each step is a module fixture."""
from types import SimpleNamespace

import pytest

from fingers import drag, long_press, tap
from page_screen import (head_at_full_height, noisy_console, open_page, wait_for,
                         watch_for_splat, watch_heads)
from screens import PHONE_PORTRAIT, FittedGame, chromium

# A point of the window that no component covers.
BARE_WINDOW = (10, 150)


@pytest.fixture(scope='module')
def browser():
    driver = chromium(PHONE_PORTRAIT)
    yield driver
    driver.quit()


@pytest.fixture(scope='module')
def game(browser, page_server, facts, assets):
    if open_page(browser, page_server) is None:
        pytest.fail('the game drew no first frame within 10 s', pytrace=False)
    return FittedGame(browser, facts, assets)


def in_viewport(game, point):
    """A point of the window in CSS pixels of the viewport."""
    left, top, fit = game.d.execute_script(
        'const r = document.getElementById("kivo-area").getBoundingClientRect();'
        'return [r.left, r.top, kivoPage.fit()];')
    return left + point[0] * fit, top + point[1] * fit


SOUND = 'return Kivo.audio ? Kivo.audio.state : "none"'


@pytest.fixture(scope='module')
def first_tap(browser, game):
    """The sound's state before any touch, and just after the first tap on the bare window."""
    before = browser.execute_script(SOUND)
    tap(browser, in_viewport(game, BARE_WINDOW))
    wait_for(lambda: browser.execute_script(SOUND) == 'running', 1)
    return before, browser.execute_script(SOUND)


def test_the_first_tap_lets_the_sound_play(first_tap):
    before, after = first_tap
    assert before != 'running'
    assert after == 'running'


def hits(game, facts):
    wait_for(lambda: game.text('Label1') != facts.hits_text(0), 2.5)
    return game.text('Label1')


@pytest.fixture(scope='module')
def tap_hit(browser, game, facts, first_tap):
    """A tap on a head that has just reached full height: its slot (or 0), the frame it
    showed after, and the first label then."""
    k = head_at_full_height(facts, watch_heads(
        game, 30, lambda h: head_at_full_height(facts, h) != 0))
    if not k:
        return SimpleNamespace(k=0)
    tap(browser, game.slot_point(k))
    return SimpleNamespace(k=k, splat=watch_for_splat(game, k), label=hits(game, facts))


def test_a_tap_on_a_head_at_full_height_hits_it(facts, tap_hit):
    if not tap_hit.k:
        pytest.fail('no head reached full height within 30 s', pytrace=False)
    assert tap_hit.splat in facts.splat, f'Image{tap_hit.splat}'
    assert tap_hit.label == facts.hits_text(1)


def covered_strip(facts, k):
    """The press in slot k's own part and a release on the same row in the strip of its box
    that another slot covers, or None."""
    name = facts.slot_names[k]
    left, top, width, height = facts.box(name)
    y = top + height // 2
    strip = [x for x in range(max(left, 0), left + width) if facts.owner_at((x, y)) != name]
    own = [x for x in range(max(left, 0), left + width) if facts.owner_at((x, y)) == name]
    if not strip or not own:
        return None
    release = min(strip, key=lambda x: abs(x - own[len(own) // 2]))
    return (own[len(own) // 2], y), (release, y)


@pytest.fixture(scope='module')
def drag_hit(browser, game, facts, tap_hit):
    """A press on a head at full height, dragged into the strip of its box under another slot
    and released there: the slot, the frame it showed after, and the hits then."""
    before = game.text('Label1')

    def reached(history):
        k = head_at_full_height(facts, history)
        return k != 0 and covered_strip(facts, k) is not None

    history = watch_heads(game, 60, reached)
    if not reached(history):
        return SimpleNamespace(k=0)
    k = head_at_full_height(facts, history)
    press, release = covered_strip(facts, k)
    drag(browser, in_viewport(game, press), in_viewport(game, release))
    splat = watch_for_splat(game, k)
    wait_for(lambda: game.text('Label1') != before, 2.5)
    return SimpleNamespace(k=k, splat=splat, before=before, label=game.text('Label1'))


def test_a_press_dragged_under_the_slot_that_covers_it_and_released_there_hits(facts, drag_hit):
    if not drag_hit.k:
        pytest.fail('no head with a covered strip reached full height within 60 s',
                    pytrace=False)
    assert drag_hit.splat in facts.splat, f'Image{drag_hit.splat}'
    assert drag_hit.before == facts.hits_text(1) and drag_hit.label == facts.hits_text(2)


PAGE_STATE = '''
return [window.scrollX, window.scrollY, visualViewport.scale, visualViewport.offsetTop,
        document.documentElement.scrollTop, window.kivoSwiped === true];'''


@pytest.fixture(scope='module')
def swipes(browser, game, drag_hit):
    """The page's scroll, zoom and life after swipes down from the top of the screen (as a
    pull to refresh starts), up, and across the game area."""
    browser.execute_script('window.kivoSwiped = true')  # gone if the page reloads
    width, height = browser.execute_script('return [innerWidth, innerHeight]')
    middle = in_viewport(game, (300, 200))
    for start, end in (((width / 2, 5), (width / 2, height * 0.7)),
                       ((width / 2, height * 0.8), (width / 2, 5)),
                       (middle, (middle[0] + 150, middle[1] + 120))):
        drag(browser, start, end)
    wait_for(lambda: False, 0.5)
    return browser.execute_script(PAGE_STATE)


def test_swipes_scroll_zoom_and_reload_nothing(swipes):
    assert swipes == [0, 0, 1, 0, 0, True]


@pytest.fixture(scope='module')
def selection(browser, game, swipes):
    """What is selected after long presses on the caption and a text, and after select-all."""
    caption = browser.execute_script(
        'const r = document.getElementById("kivo-caption").getBoundingClientRect();'
        'return [r.left + 20, r.top + r.height / 2];')
    label = game.facts.box('Label1')
    long_press(browser, caption)
    long_press(browser, in_viewport(game, (label[0] + 20, label[1] + label[3] / 2)))
    pressed = browser.execute_script('return String(getSelection())')
    browser.execute_script('document.execCommand("selectAll")')
    return pressed, browser.execute_script('return String(getSelection())')


def test_nothing_of_the_page_is_selected_by_a_long_press_or_select_all(selection):
    assert selection == ('', '')


# The browser's menu opens unless the page has taken the contextmenu event: a right press at
# points of the title bar, the game area and the stage around the window.
MENU_PREVENTED = '''
window.kivoMenus = [];
window.addEventListener('contextmenu', e => kivoMenus.push(e.defaultPrevented));'''


@pytest.fixture(scope='module')
def menus(browser, game, selection):
    browser.execute_script(MENU_PREVENTED)
    caption = browser.execute_script(
        'const r = document.getElementById("kivo-caption").getBoundingClientRect();'
        'return [r.left + 20, r.top + r.height / 2];')
    for x, y in (caption, in_viewport(game, BARE_WINDOW), (20, 20)):
        for kind in ('mousePressed', 'mouseReleased'):
            browser.execute_cdp_cmd('Input.dispatchMouseEvent', {
                'type': kind, 'x': x, 'y': y, 'button': 'right', 'clickCount': 1})
    return browser.execute_script('return kivoMenus')


def test_the_browsers_menu_opens_nowhere_on_the_page(menus):
    assert menus == [True, True, True]


def test_the_console_shows_no_errors_or_warnings(browser, menus):
    assert not noisy_console(browser)
