"""The space bar wherever the page has the keyboard focus, as in the desktop window, whose
button always has it: after Tab has taken the focus off the game's button (onto the page, or
back round onto the full-screen control), after Shift+Tab, and after a press on the title bar,
a press of the space bar pauses the game and the next resumes it. The cases play on in one
browser session."""
import time

import pytest
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from page_screen import noisy_console, slots_move
from screens import DESKTOP, FittedGame, chromium

FOCUS = '''
const e = document.activeElement;
return e === document.body ? 'the page' : (e.dataset.name || e.id || e.tagName);'''

# Each way the focus moves, from the game's button.
MOVES = {
    'tab': lambda chain, caption: chain.send_keys(Keys.TAB),
    'two_tabs': lambda chain, caption: chain.send_keys(Keys.TAB, Keys.TAB),
    'shift_tab': lambda chain, caption: chain.key_down(Keys.SHIFT).send_keys(Keys.TAB)
                                             .key_up(Keys.SHIFT),
    'a_press_on_the_title_bar': lambda chain, caption: chain.click(caption),
}


@pytest.fixture(scope='module')
def browser():
    driver = chromium(DESKTOP)
    yield driver
    driver.quit()


@pytest.fixture(scope='module')
def game(browser, facts, assets, first_frame):
    return FittedGame(browser, facts, assets)


def button_text(browser):
    return browser.execute_script('return document.querySelector("#kivo-area button").textContent')


@pytest.fixture(scope='module')
def spaces(browser, game):
    """For each move of the focus from the game's button: where the focus went, the button's
    text after a space and after another, and whether the slots stood still between."""
    caption = browser.find_element('id', 'kivo-caption')
    seen = {}
    for name, move in MOVES.items():
        browser.execute_script('document.querySelector("#kivo-area button").focus()')
        move(ActionChains(browser), caption).perform()
        focus = browser.execute_script(FOCUS)
        ActionChains(browser).send_keys(Keys.SPACE).perform()
        time.sleep(0.3)
        paused = button_text(browser)
        still = not slots_move(game, 1.5)
        ActionChains(browser).send_keys(Keys.SPACE).perform()
        time.sleep(0.3)
        seen[name] = dict(focus=focus, paused=paused, still=still, resumed=button_text(browser),
                          full=browser.execute_script('return !!document.fullscreenElement'))
    return seen


@pytest.mark.parametrize('move', MOVES)
def test_the_focus_moved_off_the_games_button_or_came_back_to_it(spaces, move):
    wanted = 'PauseButton' if move == 'a_press_on_the_title_bar' else None
    focus = spaces[move]['focus']
    assert focus == wanted if wanted else focus != 'PauseButton', focus


@pytest.mark.parametrize('move', MOVES)
def test_then_the_space_bar_pauses_the_game(facts, spaces, move):
    assert spaces[move]['paused'] == facts.resume_caption and spaces[move]['still'], spaces[move]


@pytest.mark.parametrize('move', MOVES)
def test_then_the_space_bar_again_resumes_it_and_full_screen_is_left_be(facts, spaces, move):
    assert spaces[move]['resumed'] == facts.pause_caption and not spaces[move]['full']


def test_the_console_shows_no_errors_or_warnings(browser, spaces):
    assert not noisy_console(browser)
