"""The pause at scale 1, by a click on the pause button and by the space bar: the slots stand
still until it is pressed again, and the button says what a press will do."""
import time

import pytest
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from page_screen import noisy_console, slots_move

WAYS = ['a click', 'the space bar']
BY = dict(argvalues=WAYS, ids=['by_a_click', 'by_the_space_bar'])


@pytest.fixture(scope='module')
def pauses(browser, game, facts):
    """Each way of pressing the button in turn, the game paused and resumed by it: whether
    the slots moved before, the button's text once pressed, whether the slots stood still,
    and its text once pressed again; then whether the slots move again."""
    button = game.element('PauseButton')
    presses = {'a click': lambda: ActionChains(browser).click(button).perform(),
               'the space bar': lambda: ActionChains(browser).send_keys(Keys.SPACE).perform()}
    seen = {}
    for how in WAYS:
        moved = slots_move(game, 12)
        presses[how]()
        time.sleep(0.1)
        paused_text = button.text
        time.sleep(0.2)
        still = not slots_move(game, 2.5)
        presses[how]()
        time.sleep(0.1)
        seen[how] = dict(moved=moved, paused_text=paused_text, still=still,
                         resumed_text=button.text)
    return seen, slots_move(game, 12)


@pytest.mark.parametrize('how', **BY)
def test_the_slots_move_before_the_pause(pauses, how):
    assert pauses[0][how]['moved']


@pytest.mark.parametrize('how', **BY)
def test_a_press_on_the_pause_button_offers_to_resume(facts, pauses, how):
    assert pauses[0][how]['paused_text'] == facts.resume_caption


@pytest.mark.parametrize('how', **BY)
def test_the_slots_stand_still_during_the_pause(pauses, how):
    assert pauses[0][how]['still']


@pytest.mark.parametrize('how', **BY)
def test_a_press_again_resumes(facts, pauses, how):
    assert pauses[0][how]['resumed_text'] == facts.pause_caption


def test_the_slots_move_again_after_the_pause(pauses):
    assert pauses[1]


def test_the_console_shows_no_errors_or_warnings(browser, pauses):
    assert not noisy_console(browser)
