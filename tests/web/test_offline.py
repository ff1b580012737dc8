"""The page installed and played offline, in Chromium: its manifest and icons, Chromium's
installability check, the service worker's cache of the build's files, a reload and a new
visit with the server gone, a new build taking over at the next visit, and the page healing
from what older builds left: a cache of theirs, and a worker of theirs whose cache was spoilt;
and a worker that keeps nothing where the server's files are not its build's.

Each build is a copy of the page in a folder of its own (a later build: index.html marked,
its worker written anew by the build's own script), served from a port of its own, so that
each scene starts with an origin the browser has not seen. The cases play on in one browser
session, in their order: each step is a module fixture that needs the one before it."""
import io
import os
import time
from types import SimpleNamespace

import pytest
from PIL import Image
from selenium.webdriver.common.action_chains import ActionChains

from offline_pages import (OLD_CACHES, SPOIL, caches_now, controlled_by, first_frame,
                           marker_shown, new_build, page_caches, wait_until, worker_build,
                           write_worker)
from offline_server import Site
from page_screen import Game, noisy_console, slots_move, watch_for_full_height, watch_for_splat


@pytest.fixture(scope='module')
def builds(tmp_path_factory, page_dir):
    """Folders of the page: 'first' the build as it is, then later builds of it."""
    root = tmp_path_factory.mktemp('builds')
    first = str(root / 'first')
    new_build(page_dir, first, 'the first build')
    return SimpleNamespace(root=root, first=first,
                           later=lambda name: new_build(page_dir, str(root / name), name))


@pytest.fixture(scope='module')
def sites():
    made = []
    yield lambda folder: made.append(Site(folder)) or made[-1]
    for site in made:
        site.down()


@pytest.fixture(scope='module')
def site(sites, builds):
    return sites(builds.first)


@pytest.fixture(scope='module')
def first_visit(browser, site, builds):
    """The page visited once, online: what it loaded, and the worker's caches once it has
    taken the page over."""
    browser.get(site.url)
    drawn = first_frame(browser)
    loaded = browser.execute_script('''
        return performance.getEntriesByType('resource').map(e => e.name)
            .filter(n => n.startsWith(location.origin))
            .map(n => new URL(n).pathname.slice(1));''')
    build = worker_build(builds.first)
    state = controlled_by(browser, build['version'])
    return SimpleNamespace(drawn=drawn, loaded=loaded, build=build, state=state,
                           caches=page_caches(state, site))


@pytest.fixture(scope='module')
def manifest(browser, first_visit):
    browser.set_script_timeout(10)
    return browser.execute_async_script('''
        const done = arguments[0];
        const link = document.querySelector('link[rel="manifest"]');
        if (!link) { done(null); return; }
        fetch(link.href).then(r => r.json()).then(m => done({href: link.href, manifest: m}),
                                                    e => done({error: String(e)}));''')


def page_colour(browser, selector):
    """An element's background as the page shows it, #rrggbb."""
    rgb = browser.execute_script(
        'return getComputedStyle(document.querySelector(arguments[0])).backgroundColor',
        selector)
    values = [int(v) for v in rgb[rgb.index('(') + 1:rgb.index(')')].split(',')[:3]]
    return '#' + ''.join(f'{v:02x}' for v in values)


def test_the_page_draws_its_first_frame_on_the_first_visit(first_visit):
    assert first_visit.drawn


def test_the_page_links_a_manifest_named_by_the_windows_caption(browser, facts, manifest):
    assert manifest and 'error' not in manifest, manifest
    assert manifest['manifest']['name'] == facts.caption == browser.title


def test_the_manifest_asks_for_a_full_screen_landscape_app_in_the_pages_colours(browser,
                                                                             manifest):
    m = manifest['manifest']
    assert m['display'] in ('fullscreen', 'standalone')
    assert m['orientation'] == 'landscape'
    assert m['background_color'] == page_colour(browser, 'body')
    assert m['theme_color'] == page_colour(browser, '#kivo-window')
    assert m['start_url'] == './' and m['scope'] == './'


def test_the_manifests_icons_are_the_drawn_icon_at_192_and_512_pixels_one_maskable(
        site, assets, manifest):
    icons = manifest['manifest']['icons']
    sizes = {}
    for icon in icons:
        with open(os.path.join(site.folder, icon['src']), 'rb') as f:
            data = f.read()
        picture = Image.open(io.BytesIO(data))
        assert icon['sizes'] == f'{picture.width}x{picture.height}', icon
        assert icon['type'] == 'image/png' and picture.format == 'PNG'
        with open(os.path.join(assets, f'MAINICON-{picture.width}.png'), 'rb') as f:
            assert f.read() == data, f'{icon["src"]} is not the drawn icon'
        sizes.setdefault(icon['purpose'], set()).add(picture.width)
    assert sizes.get('any') == {192, 512}
    assert sizes.get('maskable')


def test_the_maskable_icon_shows_all_three_bands_inside_the_masks_safe_circle(site,
                                                                            manifest):
    """A mask may cut all but the centred circle of 40% of the icon's size in radius."""
    icon = next(i for i in manifest['manifest']['icons'] if i['purpose'] == 'maskable')
    picture = Image.open(os.path.join(site.folder, icon['src'])).convert('RGB')
    size = picture.width
    middle = size // 2
    # The top, the middle and the bottom of the circle, a little inside it.
    seen = [picture.getpixel((middle, int(size * y))) for y in (0.12, 0.5, 0.88)]
    assert seen == [(255, 255, 255), (0, 57, 166), (213, 43, 30)]


def test_chromium_finds_the_page_installable(browser, manifest):
    assert browser.execute_cdp_cmd('Page.getAppManifest', {})['errors'] == []
    assert browser.execute_cdp_cmd('Page.getInstallabilityErrors', {}) == \
        {'installabilityErrors': []}


def test_the_worker_controls_the_page_after_the_first_visit(site, first_visit):
    assert first_visit.state['controller'] == site.url + 'service-worker.js'


def test_the_worker_keeps_exactly_the_pages_files_in_one_cache_named_for_the_build(
        site, first_visit):
    """All of them but the picture sets for scaled screens, which it keeps once the page asks
    for one (test_offline_at_scale.py)."""
    build = first_visit.build
    in_folder = set(os.listdir(site.folder)) - {'service-worker.js'}
    assert set(build['files']) == in_folder
    assert build['onDemand'] == sorted(f for f in in_folder if f.startswith('pictures@'))
    assert first_visit.caches == {build['version']: sorted(in_folder - set(build['onDemand']))}


def test_every_file_the_page_loaded_is_kept(first_visit):
    kept = set(first_visit.build['files'])
    assert first_visit.loaded
    assert set(first_visit.loaded) <= kept, set(first_visit.loaded) - kept


@pytest.fixture(scope='module')
def offline(browser, facts, assets, site, first_visit):
    """The server gone: the page reloaded, then played (a head at full height clicked); then
    opened anew, as a player coming back offline would."""
    noisy_console(browser)  # what the first visit said is the other tests' business
    site.down()
    browser.refresh()
    reloaded = first_frame(browser)
    game = Game(browser, facts, assets) if reloaded else None
    moving = bool(game) and slots_move(game, 12)
    k = watch_for_full_height(game, 30) if game else 0
    splat = 0
    if k:
        ActionChains(browser).move_to_element(game.slot_element(k)).click().perform()
        splat = watch_for_splat(game, k)
    browser.get(site.url)
    opened = first_frame(browser)
    console = noisy_console(browser)
    return SimpleNamespace(reloaded=reloaded, moving=moving, k=k, splat=splat, opened=opened,
                           console=console, title=browser.title)


def test_offline_a_reload_draws_the_game(offline):
    assert offline.reloaded


def test_offline_the_heads_rise_and_a_click_at_full_height_hits(facts, offline):
    assert offline.moving
    assert offline.k, 'no head reached full height within 30 s'
    assert offline.splat in facts.splat


def test_offline_the_page_opened_anew_draws_the_game(facts, offline):
    assert offline.opened
    assert offline.title == facts.caption


def test_offline_the_console_shows_no_errors_or_warnings(offline):
    assert not offline.console


@pytest.fixture(scope='module')
def next_visit(browser, builds, site, offline):
    """A new build on the server: the next visit, and the one after it."""
    later = builds.later('the second build')
    version = worker_build(later)['version']
    site.serve(later)
    site.up()
    browser.get(site.url)
    drawn = first_frame(browser)
    state = controlled_by(browser, version)
    browser.refresh()
    return SimpleNamespace(version=version, folder=later, drawn=drawn,
                           caches=page_caches(state, site), after=first_frame(browser),
                           shows_it=marker_shown(browser, 'the second build'))


def test_the_next_visit_after_a_new_build_draws_the_game(next_visit):
    assert next_visit.drawn


def test_the_next_visit_after_a_new_build_replaces_the_old_cache_with_the_new_builds(
        next_visit):
    build = worker_build(next_visit.folder)
    files = sorted(set(build['files']) - set(build['onDemand']))
    assert next_visit.caches == {next_visit.version: files}


def test_the_visit_after_shows_the_new_build(next_visit):
    assert next_visit.after and next_visit.shows_it


@pytest.fixture(scope='module')
def update_in_play(browser, facts, assets, builds, site, next_visit):
    """Another build deployed while the game plays, and the browser's check for a new worker:
    whether the window was left to play on, then what a reload shows, online and offline."""
    browser.execute_script('window.kivoPlayedOn = true')
    later = builds.later('the third build')
    version = worker_build(later)['version']
    site.serve(later)
    browser.execute_script('navigator.serviceWorker.getRegistration().then(r => r.update())')
    state = controlled_by(browser, version)
    played_on = browser.execute_script('return window.kivoPlayedOn === true')
    moving = slots_move(Game(browser, facts, assets), 12)
    browser.refresh()
    shows_it = first_frame(browser) and marker_shown(browser, 'the third build')
    site.down()
    browser.refresh()
    offline_shows_it = first_frame(browser) and marker_shown(browser, 'the third build')
    return SimpleNamespace(caches=page_caches(state, site), version=version,
                           played_on=played_on, moving=moving, shows_it=shows_it,
                           offline_shows_it=offline_shows_it)


def test_a_new_build_taking_over_leaves_the_game_in_play_playing(update_in_play):
    assert list(update_in_play.caches) == [update_in_play.version]
    assert update_in_play.played_on and update_in_play.moving


def test_after_the_takeover_a_reload_shows_the_new_build_online_and_offline(update_in_play):
    assert update_in_play.shows_it
    assert update_in_play.offline_shows_it


@pytest.fixture(scope='module')
def older_cache(browser, builds, sites, update_in_play):
    """A fresh origin where an older build left a cache of its own, and other code one of
    another name, every file of the page in them something else: the first visit, the caches
    once the worker has taken over, and a reload with the server gone."""
    site = sites(builds.later('beside an older cache'))
    build = worker_build(site.folder)
    browser.get(site.url + 'MAINICON-24.png')
    browser.set_script_timeout(10)
    planted = browser.execute_async_script(OLD_CACHES, site.url, sorted(build['files']))
    browser.get(site.url)
    drawn = first_frame(browser)
    version = build['version']

    def settled(d):
        state = caches_now(d)
        return state if state['controller'] and list(page_caches(state, site)) == [version] \
            else None
    state = wait_until(browser, settled, 20) or caches_now(browser)
    site.down()
    browser.refresh()
    return SimpleNamespace(planted=planted, drawn=drawn, caches=page_caches(state, site),
                           others=sorted(set(state['caches']) - {f'kivo {site.url} {version}'}),
                           version=version, offline=first_frame(browser), title=browser.title)


def test_a_cache_left_by_an_older_build_is_dropped_and_the_page_plays(facts, older_cache):
    assert len(older_cache.planted) == 2, older_cache.planted
    assert older_cache.drawn
    assert list(older_cache.caches) == [older_cache.version]
    assert older_cache.offline and older_cache.title == facts.caption


def test_a_cache_of_another_name_is_neither_served_nor_dropped(facts, older_cache):
    assert older_cache.others == ['files of this origin']
    assert older_cache.offline and older_cache.title == facts.caption


@pytest.fixture(scope='module')
def spoilt_worker(browser, builds, sites, older_cache):
    """A fresh origin where an older build's worker keeps a spoilt program (its .wasm), so
    that the page it serves cannot start; then a new build on the server, and the page
    visited once: what the window shows within 30 s, without another visit."""
    site = sites(builds.later('an older build'))
    browser.get(site.url)
    first_frame(browser)
    controlled_by(browser, worker_build(site.folder)['version'])
    browser.set_script_timeout(10)
    spoilt = browser.execute_async_script(SPOIL, 'killer-kivotrin.wasm')
    later = builds.later('the build after it')
    version = worker_build(later)['version']
    site.serve(later)
    start = time.monotonic()
    browser.get(site.url)
    healed = wait_until(browser, lambda d: marker_shown(d, 'the build after it') and
                        first_frame(d, 0), 30)
    took = time.monotonic() - start
    return SimpleNamespace(spoilt=spoilt, healed=healed, took=took,
                           caches=page_caches(caches_now(browser), site), version=version)


def test_a_page_an_older_builds_worker_cannot_start_loads_the_new_build_by_itself(
        spoilt_worker):
    assert spoilt_worker.spoilt is True, spoilt_worker.spoilt
    print(f'the new build drawn {spoilt_worker.took:.1f} s after the visit')
    assert spoilt_worker.healed
    assert list(spoilt_worker.caches) == [spoilt_worker.version]


# The page's worker, registered once more from the test (the same script, so the browser's own
# registration job if one is still running, else a new install of the same worker), once it has
# settled: 'installed' or 'activated', or 'redundant' (its install failed), with the origin's
# caches then. Asking rather than looking: a registration whose install failed is gone at once.
WORKER_SETTLED = '''
const done = arguments[arguments.length - 1];
(async () => {
  const registration = await navigator.serviceWorker.register('service-worker.js');
  const worker = registration.installing || registration.waiting || registration.active;
  if (!worker) return {error: 'the registration holds no worker'};
  const state = await new Promise(resolve => {
    const settled = () => ['installed', 'activating', 'activated', 'redundant']
        .includes(worker.state);
    if (settled()) resolve(worker.state);
    worker.addEventListener('statechange', () => settled() && resolve(worker.state));
  });
  return {state, caches: await caches.keys()};
})().then(done, e => done({error: String(e)}));
'''


@pytest.fixture(scope='module')
def foreign_file(browser, builds, sites, spoilt_worker):
    """A fresh origin whose server has another page.css than the build's worker names: the
    page visited once, and its worker once it has settled."""
    folder = builds.later('a build with another style')
    with open(os.path.join(folder, 'page.css'), 'a', encoding='utf-8') as f:
        f.write('\n/* another build */\n')
    site = sites(folder)
    browser.get(site.url)
    drawn = first_frame(browser)
    browser.set_script_timeout(20)
    return SimpleNamespace(drawn=drawn, worker=browser.execute_async_script(WORKER_SETTLED),
                           site=site)


def test_a_worker_whose_files_the_server_does_not_have_keeps_nothing(foreign_file):
    assert foreign_file.drawn
    assert foreign_file.worker.get('state') == 'redundant', foreign_file.worker
    assert not [name for name in foreign_file.worker['caches']
                if name.startswith(f'kivo {foreign_file.site.url} ')]


def test_a_new_build_removes_the_files_only_the_last_build_had(tmp_path, page_dir):
    """A rebuild into the same folder leaves no file of an older build behind (a font or a
    pack the page no longer names, which a server would still send), and touches no file that
    no build of the page listed."""
    folder = str(tmp_path / 'page')
    new_build(page_dir, folder, 'a build with one file more')
    for name in ('Older.ttf', 'notes.txt'):
        with open(os.path.join(folder, name), 'w', encoding='utf-8') as f:
            f.write(name)
    write_worker(page_dir, folder, more=['Older.ttf'])
    assert 'Older.ttf' in worker_build(folder)['files']

    write_worker(page_dir, folder)
    left = set(os.listdir(folder))
    assert 'Older.ttf' not in left
    assert 'notes.txt' in left
    assert set(worker_build(page_dir)['files']) <= left
