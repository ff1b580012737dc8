"""What the offline tests do with a served page in Chromium: builds of the page in folders of
their own, the service worker's caches read from the page, and the page loaded until its game
has drawn its first frame."""
import json
import os
import shutil
import subprocess
import sys
import time

from selenium.common.exceptions import WebDriverException

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
WORKER_SOURCE = os.path.join(SOURCE, 'toolkit', 'web', 'service-worker.js')
OFFLINE_CACHE = os.path.join(SOURCE, 'toolkit', 'web', 'offline_cache.py')


def worker_build(folder):
    """The build a page's service worker keeps: {'version': ..., 'files': {name: digests}}."""
    with open(os.path.join(folder, 'service-worker.js'), encoding='utf-8') as f:
        text = f.read()
    start = text.index('const BUILD = ') + len('const BUILD = ')
    return json.JSONDecoder().raw_decode(text[start:])[0]


def new_build(page_dir, folder, marker):
    """A copy of the page as a later build of it: index.html carries the marker, and the
    service worker is written for the changed files as the build writes it."""
    shutil.copytree(page_dir, folder)
    # The server dates its files by the second, and a browser that revalidates its copy by
    # that date takes a file changed within the same second for the same: each build gets a
    # second of its own, as builds deployed by hand have.
    time.sleep(1 - time.time() % 1 + 0.01)
    index = os.path.join(folder, 'index.html')
    with open(index, encoding='utf-8') as f:
        text = f.read()
    with open(index, 'w', encoding='utf-8') as f:
        f.write(text.replace('<head>', f'<head>\n<!-- {marker} -->', 1))
    write_worker(page_dir, folder)
    return folder


def write_worker(page_dir, folder, more=()):
    """Writes the folder's service worker as the build writes it, for the page's files (and
    more, kept as they are)."""
    build = worker_build(page_dir)
    kept = sorted(set(build['files']) - set(build['onDemand'])) + list(more)
    subprocess.run([sys.executable, OFFLINE_CACHE, WORKER_SOURCE, folder, *kept,
                    '--on-demand', *build['onDemand']], check=True)


# The caches of the page's origin by name, each with the paths it holds; and the script of the
# worker that controls the page, or null.
CACHES = '''
const done = arguments[arguments.length - 1];
(async () => {
  const held = {};
  for (const name of await caches.keys()) {
    const requests = await (await caches.open(name)).keys();
    held[name] = requests.map(r => new URL(r.url).pathname.slice(1)).sort();
  }
  const controller = navigator.serviceWorker.controller;
  return {caches: held, controller: controller ? controller.scriptURL : null};
})().then(done, e => done({error: String(e)}));
'''

# Puts caches beside the page's with every file of the page in them, each holding something
# else (the page an empty one): an older build's, named as the worker names its own with
# another version, and one of another name, as other code of the origin might have left.
OLD_CACHES = '''
const [scope, files, done] = arguments;
(async () => {
  for (const cacheName of ['kivo ' + scope + ' 00000000000000ff', 'files of this origin']) {
    const cache = await caches.open(cacheName);
    for (const name of files) {
      const text = name === 'index.html' ? '<!doctype html><title></title>' : 'older';
      await cache.put(name, new Response(text, {headers: {'Content-Type': 'text/html'}}));
    }
  }
  return (await caches.keys());
})().then(done, e => done(String(e)));
'''

# Spoils one file in every cache of the origin, as an older build's worker might have kept it.
SPOIL = '''
const [name, done] = arguments;
(async () => {
  for (const cacheName of await caches.keys()) {
    await (await caches.open(cacheName)).put(name, new Response('spoilt'));
  }
})().then(() => done(true), e => done(String(e)));
'''


def caches_now(driver):
    driver.set_script_timeout(10)
    state = driver.execute_async_script(CACHES)
    assert 'error' not in state, state
    return state


def page_caches(state, site):
    """The caches of the worker's kind for the site's page."""
    prefix = f'kivo {site.url} '
    return {name[len(prefix):]: files for name, files in state['caches'].items()
            if name.startswith(prefix)}


def wait_until(driver, what, seconds):
    """Polls what(driver) until it returns something true; that, or the last answer."""
    end = time.monotonic() + seconds
    while True:
        answer = what(driver)
        if answer or time.monotonic() > end:
            return answer
        time.sleep(0.1)


def first_frame(driver, seconds=10):
    """The page time the game drew its first frame at, once it has, else None."""
    return wait_until(driver, lambda d: d.execute_script(
        'return document.documentElement.dataset.firstFrame || null'), seconds)


def controlled_by(driver, version, seconds=20):
    """Waits until the page's caches are that build's alone and its worker controls the
    page; the last state seen."""
    def settled(d):
        state = caches_now(d)
        return state if state['controller'] and list(state['caches']) and all(
            name.endswith(' ' + version) for name in state['caches']) else None
    return wait_until(driver, settled, seconds) or caches_now(driver)


def marker_shown(driver, marker):
    """Whether the window shows the build with the marker; not while it navigates."""
    try:
        return marker in driver.execute_script('return document.documentElement.outerHTML')
    except WebDriverException:
        return False
