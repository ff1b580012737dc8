#!/usr/bin/env python3
"""The bytes the web page costs a player, counted at the server: a first visit (the page, then
its service worker keeping the build's files), a second visit and a reload (the worker answers
from its cache; only its own script is asked for anew), and a visit after a new build (index.html
changed: the new worker fetches what changed and revalidates the rest). Headless Chromium at a
1000 x 760 window at scale 1; each figure once the game has drawn its first frame and the
worker has settled. Not a test.
Usage: bench/web_visits.py [PAGE_DIR] (default build/web, as scripts/build-web.sh builds it)"""
import gzip
import os
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, 'tests', 'web'))

from selenium import webdriver  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402

from offline_pages import controlled_by, first_frame, new_build, worker_build  # noqa: E402
from offline_server import Site  # noqa: E402


def browser():
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    for argument in ('--headless=new', '--no-sandbox', '--window-size=1000,760',
                     '--force-device-scale-factor=1', '--mute-audio'):
        options.add_argument(argument)
    return webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)


def settled(driver, site, version):
    """Waits for the first frame and the worker of that build, then for the server to fall
    quiet; the bytes it sent and the requests it answered since the last tally."""
    if not first_frame(driver, 15):
        sys.exit('the game drew no first frame within 15 s')
    controlled_by(driver, version)
    quiet_since, sent, requests = time.monotonic(), 0, []
    while time.monotonic() - quiet_since < 1.0:
        time.sleep(0.2)
        more, asked = site.tally()
        if more:
            quiet_since = time.monotonic()
        sent += more
        requests += asked
    return sent, requests


def main():
    page = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'build',
                                                                                'web'))
    files = worker_build(page)['files']
    size = sum(os.path.getsize(os.path.join(page, name)) for name in files)
    with tempfile.TemporaryDirectory() as root:
        first = new_build(page, os.path.join(root, 'first'), 'the first build')
        site = Site(first)
        driver = browser()
        try:
            version = worker_build(first)['version']
            rows = []
            driver.get(site.url)
            rows.append(('first visit', *settled(driver, site, version)))
            driver.get(site.url)
            rows.append(('second visit', *settled(driver, site, version)))
            driver.refresh()
            rows.append(('reload', *settled(driver, site, version)))
            later = new_build(page, os.path.join(root, 'later'), 'a later build')
            site.serve(later)
            driver.get(site.url)
            rows.append(('visit after a new build', *settled(driver, site,
                                                                worker_build(later)['version'])))
        finally:
            driver.quit()
            site.down()
    print(f'the page: {len(files)} files, {size} bytes, and its service worker')
    print(f'{"visit":<26}{"bytes sent":>12}{"requests":>10}')
    for name, sent, requests in rows:
        print(f'{name:<26}{sent:>12}{len(requests):>10}')
    print(f'first visit gzipped: {gzipped(page, rows[0][2])} bytes (each file it asked for once, '
          'gzipped as a server compresses it)')
    print('second visit asked for: ' + (' '.join(sorted(rows[1][2])) or 'nothing'))


def gzipped(page, requests):
    total = 0
    # The worker asks again for what the page has loaded, which the server answers unchanged.
    for name in {path.split('?')[0].lstrip('/') or 'index.html' for path in requests}:
        with open(os.path.join(page, name), 'rb') as f:
            total += len(gzip.compress(f.read(), 6))
    return total


if __name__ == '__main__':
    main()
