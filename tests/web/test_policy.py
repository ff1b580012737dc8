"""The page under its strict policy, served by scripts/serve-web.py (what play-web.sh runs) and
played on a phone: the server sends the policy as a header and each file with its type; the page
declares the same policy first in its head and holds no inline style or script, no data:
address and no eval; the game plays under it with a clean console, where Chromium would report
each thing the policy refused; and the policy is in force, refusing what it forbids."""
import os
import re
import socket
import subprocess
import time
import urllib.request
from types import SimpleNamespace

import pytest

from page_screen import noisy_console, slots_move
from screens import PHONE_PORTRAIT, FittedGame, chromium

POLICY = ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
          "img-src 'self'")
SERVER = os.path.join(os.path.dirname(__file__), '..', '..', 'scripts', 'serve-web.py')
# Each kind of the page's files, and the type it is served with.
TYPES = {'.html': 'text/html', '.css': 'text/css', '.js': 'text/javascript',
         '.wasm': 'application/wasm', '.woff2': 'font/woff2', '.ico': 'image/vnd.microsoft.icon',
         '.png': 'image/png', '.gz': 'application/gzip', '.webmanifest': 'application/manifest+json'}


def free_port():
    with socket.socket() as s:
        s.bind(('127.0.0.1', 0))
        return s.getsockname()[1]


@pytest.fixture(scope='module')
def served(page_dir):
    """scripts/serve-web.py serving the page's folder on a port of its own."""
    port = free_port()
    server = subprocess.Popen(['/usr/bin/python3', SERVER, '--port', str(port), page_dir],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    url = f'http://127.0.0.1:{port}/'
    end = time.monotonic() + 10
    while True:
        try:
            urllib.request.urlopen(url, timeout=1).close()
            break
        except OSError:
            if time.monotonic() > end or server.poll() is not None:
                server.kill()
                pytest.fail('scripts/serve-web.py did not answer within 10 s', pytrace=False)
            time.sleep(0.1)
    yield SimpleNamespace(url=url, port=port)
    server.terminate()
    server.wait(5)


def fetch(url):
    with urllib.request.urlopen(url, timeout=5) as response:
        return response.headers, response.read()


@pytest.fixture(scope='module')
def index(served):
    headers, body = fetch(served.url)
    return headers, body.decode('utf-8')


def test_the_server_sends_the_policy_as_a_header(index):
    headers, _ = index
    assert headers['Content-Security-Policy'] == POLICY


def test_the_page_declares_the_policy_first_in_its_head(index):
    _, html = index
    meta = re.search(r'<meta http-equiv="Content-Security-Policy" content="([^"]*)">', html)
    assert meta and meta.group(1) == POLICY
    loads = [m.start() for m in re.finditer(r'<(link|script|style)\b', html)]
    assert loads and meta.start() < min(loads)


def test_each_file_is_served_with_its_type(served, page_dir):
    wrong = []
    for name in sorted(os.listdir(page_dir)):
        kind = os.path.splitext(name)[1]
        headers, _ = fetch(served.url + name)
        got = headers['Content-Type'].split(';')[0]
        if got != TYPES.get(kind) or headers['X-Content-Type-Options'] != 'nosniff':
            wrong.append((name, got, headers['X-Content-Type-Options']))
    assert wrong == []


def test_the_page_holds_no_inline_style_or_script_nor_data_addresses(index, page_dir):
    _, html = index
    assert not re.search(r'\sstyle=|<style\b|<script(?![^>]*\ssrc=)|\son[a-z]+=|data:', html)
    for name in os.listdir(page_dir):
        if name.endswith('.css'):
            with open(os.path.join(page_dir, name), encoding='utf-8') as f:
                assert 'data:' not in f.read(), name


def test_the_page_s_scripts_evaluate_no_strings(page_dir):
    found = []
    for name in os.listdir(page_dir):
        if name.endswith('.js'):
            with open(os.path.join(page_dir, name), encoding='utf-8') as f:
                found += [(name, m.group(0)) for m in
                          re.finditer(r'\beval\s*\(|new\s+Function\s*\(', f.read())]
    assert found == []


@pytest.fixture(scope='module')
def browser():
    driver = chromium(PHONE_PORTRAIT)
    yield driver
    driver.quit()


@pytest.fixture(scope='module')
def played(browser, served, facts, assets):
    """The page opened from the server: whether it drew its first frame, and whether the
    slots moved within 12 s."""
    browser.get(served.url)
    end = time.monotonic() + 10
    while not browser.execute_script('return document.documentElement.dataset.firstFrame'):
        if time.monotonic() > end:
            return SimpleNamespace(first_frame=False, moved=False)
        time.sleep(0.05)
    return SimpleNamespace(first_frame=True,
                           moved=slots_move(FittedGame(browser, facts, assets), 12))


def test_under_the_policy_the_game_plays(played):
    assert played.first_frame and played.moved


def test_under_the_policy_the_console_stays_clean(browser, played):
    assert not noisy_console(browser)


# What the policy forbids, tried by the page: a picture from a data: address, a script from
# another origin, an inline style attribute; the directives that refused them.
FORBIDDEN = '''
const done = arguments[arguments.length - 1];
const refused = [];
document.addEventListener('securitypolicyviolation', e => refused.push(e.effectiveDirective));
const picture = new Image();
picture.src = 'data:image/gif;base64,R0lGODlhAQABAAAAACw=';
document.body.appendChild(picture);
const script = document.createElement('script');
script.src = 'http://127.0.0.2:' + location.port + '/start.js';
document.head.appendChild(script);
document.body.setAttribute('style', 'color: red');
setTimeout(() => done(refused.sort()), 500);'''


def test_the_policy_is_in_force_from_both_the_header_and_the_meta_tag(browser, played):
    """Each refusal comes once from each of the two policies."""
    refused = browser.execute_async_script(FORBIDDEN)
    browser.get_log('browser')  # its reports of what it refused
    assert refused == ['img-src'] * 2 + ['script-src-elem'] * 2 + ['style-src-attr'] * 2
