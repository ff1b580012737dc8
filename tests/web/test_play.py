"""The page played at scale 1 as a player would: heads rising at the slots' pace, a real click
on a head at full height (the splat, the shot's frames, the hit's text, the figure's swap and
the bang, recorded from the test command's sound server), a right click, and the keyboard
focus kept on the pause button.

The cases play on in one browser session, in their order: each step is a module fixture that
needs the one before it."""
import os
import time
from types import SimpleNamespace

import numpy as np
import pytest
from selenium.webdriver.common.action_chains import ActionChains

from page_screen import (crop, noisy_console, record_shot_frames, rises, shot_frames,
                         watch_for_full_height, watch_for_splat, watch_heads)
from recorded_sound import bang_samples, best_correlation

pytestmark = pytest.mark.hears_sound


@pytest.fixture(scope='module')
def first_rises(game, facts):
    """The rises seen whole in screenshots, watched until one is."""
    return rises(facts, watch_heads(game, 20, lambda h: bool(rises(facts, h))))


@pytest.fixture(scope='module')
def full_height(browser, game, first_rises, bang_recorder):
    """A head that has just reached full height (its slot, or 0), with the shot's frames and
    the sound server recorded from before it."""
    record_shot_frames(game)
    recording = bang_recorder()
    return watch_for_full_height(game, 30), recording


def needs_a_head(k, what):
    if not k:
        pytest.fail(f'no head reached full height within 30 s for {what}', pytrace=False)


@pytest.fixture(scope='module')
def hit(browser, game, facts, assets, look_dir, full_height):
    """A left click on the head at full height, and what the page showed and played after
    it."""
    k, recording = full_height
    needs_a_head(k, 'the click')
    before, _ = game.grab()
    ActionChains(browser).move_to_element(game.slot_element(k)).click().perform()
    splat = watch_for_splat(game, k)
    # For a look by eye, beside the page's folder.
    browser.save_screenshot(os.path.join(look_dir, 'web-page-after-a-hit.png'))
    time.sleep(0.3)
    drawn = shot_frames(game)
    end = time.monotonic() + 2.5
    while game.text('Label1') != facts.hits_text(1) and time.monotonic() < end:
        time.sleep(0.05)
    after, _ = game.grab()
    label = game.text('Label1')
    poses = game.visible('Zorp1'), game.visible('Zorp2')
    # The whole bang, heard: the recording goes on until the bang has rung out.
    end = time.monotonic() + 15
    while time.monotonic() < end and not recording.rang_out():
        time.sleep(0.1)
    recorded = recording.stop()
    return SimpleNamespace(k=k, splat=splat, drawn=drawn, before=before, after=after,
                           label=label, poses=poses, recorded=recorded, focus=game.focused())


@pytest.fixture(scope='module')
def right_click(browser, game, facts, hit):
    """A right click on another head at full height: its slot (or 0), the frames the slot
    showed for a while after it, and the first label then."""
    k = watch_for_full_height(game, 20)
    if not k:
        return SimpleNamespace(k=0, frames=[], label=None)
    ActionChains(browser).context_click(game.slot_element(k)).perform()
    after = watch_heads(game, 1.3)
    return SimpleNamespace(k=k, frames=[frames[k] for _, frames in after],
                           label=game.text('Label1'))


@pytest.fixture(scope='module')
def focus_back(browser, game, right_click):
    """The focus taken away, then a press on a label: who has the focus then."""
    browser.execute_script('document.activeElement.blur()')
    ActionChains(browser).click(game.element('Label2')).perform()
    return game.focused()


def test_a_head_rises_from_the_water_to_full_height_in_the_screenshots(first_rises):
    assert first_rises


def test_a_rising_head_shows_its_frames_one_by_one_a_step_apart(facts, first_rises):
    """Image2 to Image9 one by one, a step every 300 ms (within 150 ms)."""
    assert first_rises, 'no head rose'
    k, seen = next(iter(first_rises.items()))
    rise = seen[0]
    offset = {f: i * facts.step_ms for i, f in enumerate(facts.rising)}
    # The rise's start fitted to every frame seen, since each is first seen up to one
    # screenshot after it was drawn.
    start = float(np.median([t - offset[f] for f, t in rise]))
    steps = [(f, t - start) for f, t in rise]
    print(f'slot {k}: frames first seen at ' +
          ', '.join(f'Image{f} {ms:+.0f} ms' for f, ms in steps))
    late = [(f, ms) for f, ms in steps if abs(ms - offset[f]) > 150]
    assert [f for f, _ in rise] == facts.rising
    assert not late, f'slot {k}: frames more than 150 ms off their step (frame, ms after the ' \
                     f'start)'


def test_a_head_reaches_full_height_within_30_s(full_height):
    assert full_height[0] != 0


def test_a_click_on_a_head_at_full_height_splats_it(facts, hit):
    assert hit.splat in facts.splat, f'Kivo{hit.k} shows Image{hit.splat}'


def test_the_shot_shows_its_frames_in_order_a_tick_at_a_time_and_comes_back_to_the_gun_at_rest(
        facts, hit):
    drawn = hit.drawn
    print('shot frames drawn: ' + ', '.join(
        f'Bax{n} {t - drawn[0][0]:+.0f} ms' for t, n in drawn))
    seen = [n for _, n in drawn]
    shown = [(t, n) for t, n in drawn if n != facts.gun_at_rest]
    assert seen[-1:] == [facts.gun_at_rest]
    assert len(shown) >= 3
    assert {n for _, n in shown} <= set(facts.shot_tick)
    ticks = [facts.shot_tick[n] for _, n in shown]
    assert ticks == sorted(set(ticks))
    # The ticks come at least a display frame apart; a frame of the display may show the
    # last of two.
    first_time, first = shown[0]
    assert drawn[-1][0] - first_time >= \
        (facts.shot_ticks - facts.shot_tick[first]) * facts.shortest_tick_ms - 20


def test_the_hit_shows_in_the_first_label(facts, hit):
    box = facts.box('Label1')
    assert hit.label == facts.hits_text(1)
    assert np.any(crop(hit.after, box) != crop(hit.before, box))


def test_the_figure_changes_its_pose(facts, hit):
    box = facts.figure_box()
    assert hit.poses == (False, True)
    assert np.any(crop(hit.after, box) != crop(hit.before, box))


def test_the_bang_is_played_whole(assets, hit):
    recorded = hit.recorded
    correlation = best_correlation(recorded, bang_samples(assets))
    print(f'correlation {correlation:.3f} over {len(recorded)} recorded samples')
    if correlation <= 0.9:
        print('recorded loudness by 0.2 s: ' + ' '.join(
            f'{np.abs(recorded[i:i + 2205]).max():.2f}' for i in range(0, len(recorded), 2205)))
    assert correlation > 0.9


def test_the_pause_button_keeps_the_focus_through_the_clicks(hit):
    assert hit.focus == 'PauseButton'


def test_another_head_reaches_full_height(right_click):
    assert right_click.k != 0


def test_a_right_click_on_a_head_at_full_height_is_no_hit(facts, right_click):
    needs_a_head(right_click.k, 'the right click')
    # Water or a head rising or sinking, never the splat.
    alive = {0, facts.water, *facts.rising}
    assert set(right_click.frames) <= alive, f'Kivo{right_click.k}: {right_click.frames}'
    assert right_click.label == facts.hits_text(1)


def test_a_press_in_the_page_gives_the_focus_back_to_the_pause_button(focus_back):
    assert focus_back == 'PauseButton'


def test_at_scale_1_no_larger_picture_set_is_fetched(packs, focus_back):
    assert not packs.asked


def test_the_console_shows_no_errors_or_warnings(browser, focus_back):
    assert not noisy_console(browser)
