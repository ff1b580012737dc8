"""A change of the screen's ratio while the page plays at scale 1, to 2 and then 3, as a zoom
does: the pictures are drawn again from that ratio's set, each set fetched once."""
import pytest

from page_screen import Game, noisy_console, set_ratio, wait_for

RATIOS = [2, 3]


@pytest.fixture(scope='module')
def ratio_changes(browser, facts, assets, packs, game):
    """Each ratio in turn: whether every slot showed its set within 5 s; then the packs
    asked for."""
    shown = {}
    for s in RATIOS:
        set_ratio(browser, s)
        at = Game(browser, facts, assets, s)
        shown[s] = wait_for(at.shows_the_set, 5)
    asked = list(packs.asked)
    browser.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})
    return shown, asked


@pytest.mark.parametrize('ratio', RATIOS)
def test_after_the_ratio_changes_while_playing_every_slot_shows_the_pictures_drawn_for_it(
        ratio_changes, ratio):
    assert ratio_changes[0][ratio]


def test_each_larger_set_is_fetched_once_when_the_ratio_first_needs_it(ratio_changes):
    assert ratio_changes[1] == [f'pictures@{s}x.gz' for s in RATIOS]


def test_the_console_shows_no_errors_or_warnings(browser, ratio_changes):
    assert not noisy_console(browser)
