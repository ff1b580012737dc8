"""What the web page's tests share: the game's facts, the page served from the build's folder,
a browser session of Chromium playing it (one a module, so that a module's cases play on in
one session, in their order), and the recorder of the test command's sound server.

The options name the build's files: --page (the page's folder), --assets (the generated
pictures and bang), --facts (the game's facts as JSON); --scale, the browser's device scale
factor, is test_at_scale.py's."""
import os

import pytest
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

from game_facts import GameFacts
from page_screen import Game, open_page
from page_server import Packs, serve
from recorded_sound import Recording


def pytest_addoption(parser):
    group = parser.getgroup('web page')
    group.addoption('--page', help="the built page's folder")
    group.addoption('--assets', help='the generated pictures, icon and bang')
    group.addoption('--facts', help="the game's facts as JSON, as write-game-facts wrote them")
    group.addoption('--scale', type=float, help="the browser's device scale factor")
    group.addoption('--engine', help="test_engine_play.py's browser engine: webkit or firefox")
    group.addoption('--node-modules', help="where firefox/install.sh put puppeteer-core")


def option(config, name):
    value = config.getoption(name)
    if not value:
        raise pytest.UsageError(f'--{name} is needed')
    return value


@pytest.fixture(scope='session')
def facts(pytestconfig):
    return GameFacts(option(pytestconfig, 'facts'))


@pytest.fixture(scope='session')
def assets(pytestconfig):
    return option(pytestconfig, 'assets')


@pytest.fixture(scope='session')
def page_dir(pytestconfig):
    return os.path.abspath(option(pytestconfig, 'page'))


@pytest.fixture(scope='session')
def look_dir(page_dir):
    """Where screenshots for a look by eye go: beside the page's folder."""
    return os.path.dirname(page_dir)


@pytest.fixture(scope='module')
def packs():
    return Packs()


@pytest.fixture(scope='module')
def page_server(page_dir, packs):
    """The page's folder served on a port of its own, the packs answered as packs says."""
    server = serve(page_dir, packs)
    yield server
    packs.released.set()
    server.shutdown()


@pytest.fixture(scope='module')
def device_scale():
    """The browser's device scale factor; test_at_scale.py has its own."""
    return 1.0


@pytest.fixture(scope='module')
def sound_sink(request):
    """The test command's sound server's sink, for a module marked hears_sound."""
    sink = os.environ.get('TEST_SOUND_SINK')
    if not sink or not os.environ.get('PULSE_SERVER'):
        pytest.fail('TEST_SOUND_SINK and PULSE_SERVER must name the test sound server '
                    '(scripts/test-servers.sh starts it)', pytrace=False)
    return sink


@pytest.fixture(scope='module')
def browser(request, device_scale):
    """Headless Chromium at the device scale factor. As a desktop browser does, it starts
    sound only after a gesture of the user. Only a module marked hears_sound plays to the
    sound server; elsewhere the browser is muted, so that the others can play beside it."""
    hears = request.node.get_closest_marker('hears_sound') is not None
    if hears:
        request.getfixturevalue('sound_sink')
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    for argument in ('--headless=new', '--no-sandbox', '--window-size=1000,760',
                     f'--force-device-scale-factor={device_scale:g}',
                     '--autoplay-policy=user-gesture-required'):
        options.add_argument(argument)
    if not hears:
        options.add_argument('--mute-audio')
    options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
    driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
    yield driver
    driver.quit()


@pytest.fixture(scope='module')
def first_frame(browser, page_server):
    """The page loaded afresh: the page time its first frame was drawn at."""
    at = open_page(browser, page_server)
    if at is None:
        pytest.fail('the game drew no first frame within 10 s', pytrace=False)
    return at


@pytest.fixture(scope='module')
def game(browser, facts, assets, first_frame):
    """The page opened at scale 1, as its screenshots show it."""
    return Game(browser, facts, assets)


@pytest.fixture(scope='module')
def bang_recorder(sound_sink):
    """Starts recording what the test command's sound server plays; a recording still going
    at the module's end is stopped."""
    recordings = []

    def start():
        recordings.append(Recording(sound_sink))
        return recordings[-1]

    yield start
    for recording in recordings:
        recording.stop()
