"""The page as a screen reader meets it, in Chromium's accessibility tree: the game area is a
group named by the caption; its texts and its button are read in the order the window shows
them, top to bottom, whatever their stacking; the pictures are hidden from it; the button keeps
its name, the caption that says what a press does; and a change of the texts is announced
politely, as they read then, each announcement a change and at most one a second.

The cases play on in one browser session: each step is a module fixture."""
import time
from types import SimpleNamespace

import pytest
from selenium.webdriver.common.action_chains import ActionChains

from page_screen import noisy_console, wait_for, watch_for_full_height, watch_for_splat
from screens import DESKTOP, FittedGame, chromium


@pytest.fixture(scope='module')
def browser():
    driver = chromium(DESKTOP)
    yield driver
    driver.quit()


class Tree:
    """Chromium's accessibility tree as it stands: its nodes that a screen reader meets."""

    def __init__(self, driver):
        nodes = driver.execute_cdp_cmd('Accessibility.getFullAXTree', {})['nodes']
        self.nodes = {n['nodeId']: n for n in nodes}

    def shown(self, node):
        return not node.get('ignored')

    def role(self, node):
        return node['role']['value']

    def name(self, node):
        return node.get('name', {}).get('value', '')

    def prop(self, node, name):
        return next((p['value'].get('value') for p in node.get('properties', [])
                     if p['name'] == name), None)

    def walk(self, node):
        """The node and those below it, in the order they are read."""
        yield node
        for child in node.get('childIds', []):
            if child in self.nodes:
                yield from self.walk(self.nodes[child])

    def find(self, role, name=None):
        return [n for n in self.nodes.values() if self.shown(n) and self.role(n) == role and
                (name is None or self.name(n) == name)]

    def read(self, node):
        """The texts read below the node, in order."""
        return [self.name(n) for n in self.walk(node)
                if self.shown(n) and self.role(n) == 'StaticText']


@pytest.fixture(scope='module')
def game(browser, facts, assets, first_frame):
    return FittedGame(browser, facts, assets)


@pytest.fixture(scope='module')
def tree(browser, game, facts, first_frame):
    """The tree once the texts give the tallies, and the texts as shown then."""
    wait_for(lambda: game.text('Label1') == facts.hits_text(0), 3)
    return Tree(browser), {name: game.text(name) for name in facts.labels()}


def area_group(tree, facts):
    groups = tree.find('group', facts.caption)
    return groups[0] if len(groups) == 1 else None


def test_the_game_area_is_a_group_named_by_the_caption(tree, facts):
    tree, _ = tree
    group = area_group(tree, facts)
    assert group is not None, [tree.name(n) for n in tree.find('group')]
    assert tree.find('button', facts.pause_caption)[0] in list(tree.walk(group))


def test_the_texts_and_the_button_are_read_in_the_order_the_window_shows_them(tree, facts):
    tree, texts = tree
    shown = sorted(facts.labels() + ['PauseButton'],
                   key=lambda name: (facts.box(name)[1], facts.box(name)[0]))
    wanted = [texts.get(name, facts.pause_caption) for name in shown]
    assert tree.read(area_group(tree, facts)) == wanted


def test_the_pictures_are_hidden_from_screen_readers(tree):
    tree, _ = tree
    pictures = [(tree.role(n), tree.name(n)) for n in tree.nodes.values()
                if tree.shown(n) and tree.role(n) in ('Canvas', 'canvas', 'image', 'img')]
    assert pictures == []


def button_names(browser, facts):
    """The button's name in the tree before a press, after it and after another."""
    names = []
    button = browser.find_element('css selector', '#kivo-area button')
    for press in range(3):
        if press:
            ActionChains(browser).click(button).perform()
            time.sleep(0.2)
        now = Tree(browser)
        names.append([now.name(n) for n in now.find('button') if now.name(n) != 'Full screen'])
    return names


def test_the_button_keeps_its_name_which_says_what_a_press_does(browser, facts, tree):
    assert button_names(browser, facts) == [[facts.pause_caption], [facts.resume_caption],
                                            [facts.pause_caption]]


# The polite live region's texts as they change, and the labels' texts as they change, each
# with its page time.
RECORD = '''
window.kivoHeard = {region: [], texts: []};
const region = document.querySelector('[aria-live="polite"]');
const labels = ['Label1', 'Label2'].map(n => document.querySelector(`[data-name="${n}"]`));
new MutationObserver(() => kivoHeard.region.push([performance.now(), region.textContent]))
  .observe(region, {childList: true, characterData: true, subtree: true});
new MutationObserver(() => kivoHeard.texts.push(
    [performance.now(), labels.map(l => l.textContent).join('. ')]))
  .observe(document.getElementById('kivo-area'), {childList: true, characterData: true,
                                                   subtree: true});'''


@pytest.fixture(scope='module')
def heard(browser, game, facts, tree):
    """What the live region said while the tallies changed: a hit on a head at full height,
    and the misses of the heads left to sink."""
    browser.execute_script(RECORD)
    k = watch_for_full_height(game, 30)
    if k:
        ActionChains(browser).move_to_element(game.slot_element(k)).click().perform()
        watch_for_splat(game, k)
    time.sleep(2.5)
    seen = browser.execute_script('return kivoHeard')
    region = Tree(browser).find('status')
    live = [Tree(browser).prop(n, 'live') for n in region]
    return SimpleNamespace(hit=k, region=seen['region'], texts=seen['texts'], live=live)


def test_the_live_region_is_polite(heard):
    assert heard.live == ['polite']


def test_a_change_of_the_texts_is_announced_as_they_read_then(heard):
    if not heard.hit:
        pytest.fail('no head reached full height within 30 s', pytrace=False)
    assert heard.texts, 'the texts did not change'
    assert heard.region, 'nothing was announced'
    assert heard.region[-1][1] == heard.texts[-1][1]
    for at, said in heard.region:
        shown = [text for t, text in heard.texts if t <= at]
        assert shown and said == shown[-1], (at, said, heard.texts)


def test_each_announcement_is_a_change_and_they_come_at_most_one_a_second(heard):
    said = [text for _, text in heard.region]
    assert all(a != b for a, b in zip(said, said[1:])), said
    times = [t for t, _ in heard.region]
    assert all(b - a >= 999 for a, b in zip(times, times[1:])), times


def test_the_console_shows_no_errors_or_warnings(browser, heard):
    assert not noisy_console(browser)
