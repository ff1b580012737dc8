"""Where the game cannot start, on a phone: the page opened as a file, a browser without
WebAssembly, a file of the page missing on the server or damaged (cut in half, as an
interrupted copy leaves it). The page still shows its window with the caption, and says in one
line over the game area what went wrong and what to do (serve the folder, for example with
`bash scripts/play-web.sh`); the console shows no uncaught error, only the browser's own
report of the file it could not have or use. A screenshot of the page opened as a file, for a
look by eye."""
import os
import re
from types import SimpleNamespace

import pytest
from fontTools.ttLib import TTFont

from faulty_server import Faults, serve_with_faults
from page_screen import wait_for
from screens import PHONE_PORTRAIT, chromium

SERVE = 'bash scripts/play-web.sh'


def page_files(page_dir):
    """The program's code, its script and the font, by the page's own names."""
    names = os.listdir(page_dir)
    code = next(n for n in names if n.endswith('.wasm'))
    return dict(code=code, script=code[:-len('.wasm')] + '.js',
                font=next(n for n in names if n.endswith('.woff2')))


# Each case: how the page is opened or served, the words its line must hold ({code},
# {script}, {font}: the page's files), and the browser's own report of the file in the
# console, if any: (its source, words of it).
MISSING = ('network', '{faulty}')
CASES = {
    'opened_as_a_file': dict(words=['file', SERVE]),
    'in_a_browser_without_webassembly': dict(script='delete window.WebAssembly;',
                                             words=['WebAssembly', 'browser']),
    'the_program_missing': dict(fault=('code', 'missing'), words=['{code}', '404', SERVE],
                                report=MISSING),
    'the_program_damaged': dict(fault=('code', 'damaged'), words=['{code}', 'damaged', SERVE]),
    'the_font_missing': dict(fault=('font', 'missing'), words=['{font}', '404', SERVE],
                             report=MISSING),
    # The browser's font checker says why it refuses the font.
    'the_font_damaged': dict(fault=('font', 'damaged'), words=['{font}', 'damaged', SERVE],
                             report=('other', 'OTS parsing error')),
    'the_script_missing': dict(fault=('script', 'missing'), words=['{script}', SERVE],
                               report=MISSING),
    'the_script_damaged': dict(fault=('script', 'damaged'),
                               words=['{script}', 'damaged', SERVE]),
}

STATE = '''
const shown = id => { const e = document.getElementById(id); const r = e.getBoundingClientRect();
                      return r.width > 0 && r.height > 0 && !e.closest('[hidden]') ?
                             [r.left, r.top, r.width, r.height] : null; };
return {title: document.title, caption: shown('kivo-caption'), area: shown('kivo-area'),
        message: shown('kivo-message'),
        line: document.getElementById('kivo-message').textContent,
        firstFrame: document.documentElement.dataset.firstFrame || null};'''


@pytest.fixture(scope='module')
def browser():
    driver = chromium(PHONE_PORTRAIT)
    yield driver
    driver.quit()


@pytest.fixture(scope='module')
def failures(browser, page_dir, look_dir):
    """Each case: the page's state once it has said its line (5 s at most), and the
    console's entries meanwhile."""
    files = page_files(page_dir)
    faults = Faults()
    server = serve_with_faults(page_dir, faults)
    seen = {}
    try:
        for name, case in CASES.items():
            browser.execute_cdp_cmd('Network.clearBrowserCache', {})  # each file asked anew
            faults.files = {}
            if 'fault' in case:
                which, fault = case['fault']
                faults.files = {files[which]: fault}
            added = None
            if 'script' in case:
                added = browser.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument',
                                                {'source': case['script']})
            url = f'file://{page_dir}/index.html' if name == 'opened_as_a_file' else \
                f'http://127.0.0.1:{server.server_address[1]}/'
            browser.get(url)
            wait_for(lambda: browser.execute_script(STATE)['message'], 5)
            if name == 'opened_as_a_file':
                browser.save_screenshot(os.path.join(look_dir, 'web-page-opened-as-a-file.png'))
            if added:
                browser.execute_cdp_cmd('Page.removeScriptToEvaluateOnNewDocument',
                                        {'identifier': added['identifier']})
            faulty = files[case['fault'][0]] if 'fault' in case else None
            words = [w.format(faulty=faulty, **files) for w in case['words']]
            report = case.get('report')
            if report:
                report = report[0], report[1].format(faulty=faulty)
            seen[name] = SimpleNamespace(state=browser.execute_script(STATE), words=words,
                                         report=report, console=browser.get_log('browser'))
    finally:
        server.shutdown()
    return seen


ON = dict(argvalues=list(CASES), ids=list(CASES))


@pytest.mark.parametrize('case', **ON)
def test_the_page_shows_its_window_with_the_caption_and_the_game_does_not_start(
        facts, failures, case):
    state = failures[case].state
    assert state['title'] == facts.caption and state['caption'] and state['area'], state
    assert state['firstFrame'] is None, state


@pytest.mark.parametrize('case', **ON)
def test_the_page_says_in_one_line_over_the_game_area_what_went_wrong_and_what_to_do(
        failures, case):
    seen = failures[case]
    state = seen.state
    assert state['message'], state
    x, y, w, h = state['message']
    ax, ay, aw, ah = state['area']
    assert ax <= x and ay <= y and x + w <= ax + aw and y + h <= ay + ah, state
    line = state['line']
    assert '\n' not in line and line.endswith('.') and not re.search(r'[.!?] [A-Z]', line), \
        f'not one sentence: {line}'
    assert all(word in line for word in seen.words), (seen.words, line)


@pytest.mark.parametrize('case', **ON)
def test_the_console_shows_no_uncaught_error_only_the_browsers_report_of_the_file(
        failures, case):
    seen = failures[case]
    noisy = [e for e in seen.console if e['level'] in ('SEVERE', 'WARNING')]
    reported = [e for e in noisy if seen.report and e['source'] == seen.report[0] and
                seen.report[1] in e['message']]
    assert [e['message'] for e in noisy if e not in reported] == []
    assert len(reported) == (1 if seen.report else 0), seen.console


@pytest.mark.parametrize('case', **ON)
def test_the_line_has_every_character_in_the_pages_font_but_the_servers_words(
        failures, page_dir, case):
    font = TTFont(os.path.join(page_dir, page_files(page_dir)['font']))
    line = re.sub(r'\(\d{3} [^)]*\)', '', failures[case].state['line'])
    assert sorted(set(line) - set(map(chr, font.getBestCmap()))) == [], line
