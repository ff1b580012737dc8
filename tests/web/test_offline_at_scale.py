"""Offline on a screen scaled by 2, in Chromium: the service worker keeps the picture set for
that screen, which the page asked for, and no other; with the server gone, a reload shows that
set; a new build keeps it too. A browser of its own at that scale; the cases play on in it, in
their order."""
from types import SimpleNamespace

import pytest

from offline_pages import (caches_now, controlled_by, first_frame, new_build, page_caches,
                           wait_until, worker_build)
from offline_server import Site
from page_screen import Game, noisy_console

SET = 'pictures@2x.gz'


@pytest.fixture(scope='module')
def device_scale():
    return 2.0


@pytest.fixture(scope='module')
def folders(tmp_path_factory, page_dir):
    root = tmp_path_factory.mktemp('builds')
    return lambda name: new_build(page_dir, str(root / name), name)


@pytest.fixture(scope='module')
def site(folders):
    served = Site(folders('the first build'))
    yield served
    served.down()


def kept_with_set(browser, site, version):
    """The worker's caches once they hold the set for this screen (or after 10 s)."""
    def holding(d):
        caches = page_caches(caches_now(d), site)
        return caches if SET in caches.get(version, []) else None
    return wait_until(browser, holding, 10) or page_caches(caches_now(browser), site)


@pytest.fixture(scope='module')
def visited(browser, site):
    browser.get(site.url)
    drawn = first_frame(browser)
    build = worker_build(site.folder)
    controlled_by(browser, build['version'])
    caches = kept_with_set(browser, site, build['version'])
    _, asked = site.tally()
    return SimpleNamespace(drawn=drawn, build=build, caches=caches, asked=asked)


def offline_reload(browser, facts, assets, site):
    """The server gone, the page reloaded: whether it drew and shows the set for the scale,
    and what the console said."""
    noisy_console(browser)
    site.down()
    browser.refresh()
    drawn = first_frame(browser)
    game = Game(browser, facts, assets, scale=2.0)
    shown = bool(drawn) and wait_until(browser, lambda _: game.shows_the_set(), 5)
    return SimpleNamespace(drawn=drawn, shown=shown, console=noisy_console(browser))


@pytest.fixture(scope='module')
def offline(browser, facts, assets, site, visited):
    return offline_reload(browser, facts, assets, site)


@pytest.fixture(scope='module')
def later_build(browser, facts, assets, folders, site, offline):
    """A new build on the server, visited: its worker's caches; then offline again."""
    later = folders('the second build')
    version = worker_build(later)['version']
    site.serve(later)
    site.up()
    browser.get(site.url)
    first_frame(browser)
    controlled_by(browser, version)
    caches = kept_with_set(browser, site, version)
    return SimpleNamespace(version=version, caches=caches,
                           offline=offline_reload(browser, facts, assets, site))


def test_the_worker_keeps_the_set_for_the_screen_and_no_other(visited):
    build = visited.build
    core = set(build['files']) - set(build['onDemand'])
    assert visited.drawn
    assert visited.caches == {build['version']: sorted(core | {SET})}


def test_no_other_set_is_fetched(visited):
    assert not [path for path in visited.asked
                if path.lstrip('/').startswith('pictures@') and path.lstrip('/') != SET]


def test_offline_a_reload_shows_the_set_for_the_screen(offline):
    assert offline.drawn
    assert offline.shown


def test_offline_the_console_shows_no_errors_or_warnings(offline):
    assert not offline.console


def test_a_new_build_keeps_the_set_for_the_screen_and_shows_it_offline(later_build):
    assert SET in later_build.caches.get(later_build.version, []), later_build.caches
    assert list(later_build.caches) == [later_build.version]
    assert later_build.offline.drawn and later_build.offline.shown
    assert not later_build.offline.console
