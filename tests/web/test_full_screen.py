"""Full screen from the page's title bar, in Chromium on a 1280 x 1000 desktop screen: a named
button there puts the game in full screen, as large as fits the screen (above its own size)
with the pictures drawn for that scale, and the same button or Escape brings it back; from the
keyboard, Enter on the button goes to full screen, while the space bar there pauses the game as
it does everywhere on the page and leaves full screen as it is. Where the browser offers no
full screen the title bar shows no such button.

The cases play on in one browser session: each step is a module fixture."""
import os
from types import SimpleNamespace

import pytest
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from page_screen import noisy_console, open_page, wait_for
from screens import DESKTOP, FittedGame, canvases_off_the_grid, chromium, layout

STATE = '''
const control = document.getElementById('kivo-full-screen');
return {full: document.fullscreenElement ? document.fullscreenElement.id : null,
        pressed: control.getAttribute('aria-pressed'),
        button: document.querySelector('#kivo-area button').textContent};'''


@pytest.fixture(scope='module')
def browser():
    screen = f'--screen-info={{0,0 {DESKTOP.width}x{DESKTOP.height}}}'
    driver = chromium(DESKTOP, arguments=(screen,))
    yield driver
    driver.quit()


@pytest.fixture(scope='module')
def page(browser, page_server):
    if open_page(browser, page_server) is None:
        pytest.fail('the game drew no first frame within 10 s', pytrace=False)
    return layout(browser)


def control(browser):
    return browser.find_element('id', 'kivo-full-screen')


def ax_node(browser, element_id):
    """The accessibility tree's node of the element with the id."""
    node = browser.execute_cdp_cmd('DOM.getDocument', {})['root']['nodeId']
    found = browser.execute_cdp_cmd('DOM.querySelector', {'nodeId': node,
                                                          'selector': f'#{element_id}'})
    return browser.execute_cdp_cmd('Accessibility.getPartialAXTree', {
        'nodeId': found['nodeId'], 'fetchRelatives': False})['nodes'][0]


def test_the_title_bar_offers_full_screen_by_a_named_button(browser, page):
    node = ax_node(browser, 'kivo-full-screen')
    properties = {p['name']: p['value'].get('value') for p in node.get('properties', [])}
    assert node['role']['value'] == 'button' and node['name']['value'] == 'Full screen'
    assert properties.get('focusable') is True
    assert browser.execute_script(
        'return document.getElementById("kivo-title").contains(arguments[0])', control(browser))
    assert control(browser).is_displayed()


@pytest.fixture(scope='module')
def full(browser, facts, assets, look_dir, page):
    """After a click on the control: the state, where everything stood, and the slots'
    canvases not drawn for the new scale within 5 s; a screenshot for a look by eye."""
    control(browser).click()
    wait_for(lambda: browser.execute_script(STATE)['full'], 2)
    state = browser.execute_script(STATE)
    seen = layout(browser)
    game = FittedGame(browser, facts, assets)
    wait_for(lambda: not canvases_off_the_grid(browser, facts, game.s), 5)
    shown = wait_for(game.shows_the_set, 5)
    browser.save_screenshot(os.path.join(look_dir, 'web-page-full-screen.png'))
    return SimpleNamespace(state=state, layout=seen, shown=shown,
                           off=canvases_off_the_grid(browser, facts, game.s), scale=game.s)


def test_a_click_on_the_control_puts_the_game_in_full_screen(full):
    assert full.state['full'] == 'kivo-stage' and full.state['pressed'] == 'true'


def test_in_full_screen_the_window_is_as_large_as_fits_the_screen(page, full):
    x, y, width, height = full.layout['window']
    room = full.layout['viewport'][:2]
    assert width > page['window'][2] and height > page['window'][3]
    assert abs(width - room[0]) <= 1 or abs(height - room[1]) <= 1, full.layout
    assert x >= -0.5 and y >= -0.5 and x + width <= room[0] + 0.5 and \
        y + height <= room[1] + 0.5, full.layout
    assert abs(x + width / 2 - room[0] / 2) <= 1 and abs(y + height / 2 - room[1] / 2) <= 1


def test_in_full_screen_the_pictures_are_drawn_for_its_scale(full):
    assert full.off == [] and full.shown, f'at scale {full.scale:.3f}'


@pytest.fixture(scope='module')
def left(browser, page, full):
    """The states after the control is clicked again, and after Escape in full screen, with
    where the window stood each time."""
    seen = {}
    control(browser).click()
    wait_for(lambda: not browser.execute_script(STATE)['full'], 2)
    seen['the control'] = browser.execute_script(STATE), layout(browser)
    control(browser).click()
    wait_for(lambda: browser.execute_script(STATE)['full'], 2)
    ActionChains(browser).send_keys(Keys.ESCAPE).perform()
    wait_for(lambda: not browser.execute_script(STATE)['full'], 2)
    seen['Escape'] = browser.execute_script(STATE), layout(browser)
    return seen


@pytest.mark.parametrize('way', ['the control', 'Escape'], ids=['by_the_control', 'by_escape'])
def test_full_screen_is_left_and_the_window_is_back_at_its_own_size(page, left, way):
    state, seen = left[way]
    assert state['full'] is None and state['pressed'] == 'false'
    assert seen['window'] == page['window']


@pytest.fixture(scope='module')
def keys(browser, facts, left):
    """From the keyboard, focus on the control: the state after the space bar, after it
    again, and after Enter."""
    browser.execute_script('arguments[0].focus()', control(browser))
    seen = {'focus': browser.execute_script('return document.activeElement.id')}
    for press in ('space', 'space again'):
        ActionChains(browser).send_keys(Keys.SPACE).perform()
        wait_for(lambda: False, 0.4)
        seen[press] = browser.execute_script(STATE)
    ActionChains(browser).send_keys(Keys.ENTER).perform()
    wait_for(lambda: browser.execute_script(STATE)['full'], 2)
    seen['enter'] = browser.execute_script(STATE)
    ActionChains(browser).send_keys(Keys.ESCAPE).perform()
    wait_for(lambda: not browser.execute_script(STATE)['full'], 2)
    return seen


def test_the_space_bar_on_the_control_pauses_and_resumes_and_leaves_full_screen_be(facts, keys):
    assert keys['focus'] == 'kivo-full-screen'
    assert keys['space'] == {'full': None, 'pressed': 'false', 'button': facts.resume_caption}
    assert keys['space again'] == {'full': None, 'pressed': 'false',
                                   'button': facts.pause_caption}


def test_enter_on_the_control_puts_the_game_in_full_screen(keys):
    assert keys['enter']['full'] == 'kivo-stage'


@pytest.fixture(scope='module')
def without_full_screen(browser, page_server, keys):
    """The page opened where the browser offers no full screen: whether the control shows
    or takes the focus."""
    script = browser.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {
        'source': 'for (const name of ["fullscreenEnabled", "webkitFullscreenEnabled"]) '
                  'Object.defineProperty(Document.prototype, name, {get: () => false});'})
    try:
        if open_page(browser, page_server) is None:
            pytest.fail('the game drew no first frame within 10 s', pytrace=False)
        browser.execute_script('arguments[0].focus()', control(browser))
        return control(browser).is_displayed(), \
            browser.execute_script('return document.activeElement === arguments[0]',
                                   control(browser))
    finally:
        browser.execute_cdp_cmd('Page.removeScriptToEvaluateOnNewDocument',
                                {'identifier': script['identifier']})


def test_where_the_browser_offers_no_full_screen_the_control_is_not_there(without_full_screen):
    assert without_full_screen == (False, False)


def test_the_console_shows_no_errors_or_warnings(browser, without_full_screen):
    assert not noisy_console(browser)
