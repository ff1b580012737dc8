"""A press on a head at full height dragged into the strip its box shares with the slot above
it, and released there: the release lies within the pressed slot's own box, so it is a hit on
that slot, as it is on the desktop. The cases play on in one browser session."""
import time
from types import SimpleNamespace

import pytest
from selenium.webdriver.common.action_chains import ActionChains

from page_screen import noisy_console, watch_for_splat, watch_heads

PRESSED, ABOVE = 'Kivo2', 'Kivo1'


def inside(box, x, y):
    left, top, width, height = box
    return left <= x < left + width and top <= y < top + height


@pytest.fixture(scope='module')
def points(facts):
    """The press, in the pressed slot's own part, and the release, in the strip of its box
    that the slot above covers, on the same row."""
    pressed, above = facts.box(PRESSED), facts.box(ABOVE)
    y = pressed[1] + pressed[3] // 2
    strip = [x for x in range(pressed[0], pressed[0] + pressed[2]) if inside(above, x, y)]
    press = (pressed[0] + pressed[2] // 2, y)
    return SimpleNamespace(press=press, release=(strip[-1], y), strip=strip)


@pytest.fixture(scope='module')
def drag(browser, game, facts, points):
    """The drag, once the pressed slot's head has just reached full height."""
    k = next(k for k, name in facts.slot_names.items() if name == PRESSED)

    def reached(history):
        if len(history) < 2:
            return False
        return history[-2][1][k] == facts.below_full_height and \
            history[-1][1][k] == facts.full_height

    if not reached(watch_heads(game, 90, reached)):
        pytest.fail(f'no head of {PRESSED} reached full height within 90 s', pytrace=False)
    width, height = facts.area_size
    offset = lambda p: (p[0] - width / 2, p[1] - height / 2)  # from the area's centre
    ActionChains(browser).move_to_element_with_offset(game.area, *offset(points.press)) \
        .click_and_hold().move_to_element_with_offset(game.area, *offset(points.release)) \
        .release().perform()
    splat = watch_for_splat(game, k)
    end = time.monotonic() + 2.5
    while game.text('Label1') != facts.hits_text(1) and time.monotonic() < end:
        time.sleep(0.05)
    return SimpleNamespace(k=k, splat=splat, label=game.text('Label1'))


def test_the_release_lies_in_the_pressed_slots_box_under_the_slot_above(facts, points):
    assert points.strip, f'{ABOVE} covers no part of {PRESSED}'
    assert facts.owner_at(points.press) == PRESSED
    assert facts.owner_at(points.release) == ABOVE
    assert inside(facts.box(PRESSED), *points.release)


def test_a_press_dragged_under_the_slot_above_and_released_there_hits_the_pressed_slot(
        facts, drag):
    assert drag.splat in facts.splat, f'{PRESSED} shows Image{drag.splat}'
    assert drag.label == facts.hits_text(1)


def test_the_console_shows_no_errors_or_warnings(browser, drag):
    assert not noisy_console(browser)
