#!/usr/bin/env python3
"""How the web page starts on a slow network, as a player on one first meets it: headless
Chromium with a fresh profile (no cache, no service worker) and Chromium's own network
throttling, at a 1000 x 760 window at scale 1. For each profile, the page time of the first
paint (the title bar and the progress bar) and of the game's first frame. Not a test.
Usage: bench/web_slow_start.py [PAGE_DIR] (default build/web, as scripts/build-web.sh builds it)"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, 'tests', 'web'))

from offline_pages import first_frame  # noqa: E402
from offline_server import Site  # noqa: E402
from web_visits import browser  # noqa: E402

# (name, latency in ms, bytes a second down and up)
PROFILES = [('560 ms, 180 kB/s', 560, 180_000), ('2000 ms, 50 kB/s', 2000, 50_000)]


def main():
    page = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'build',
                                                                                'web'))
    site = Site(page)
    print(f'{"profile":<20}{"first paint":>14}{"first frame":>14}')
    try:
        for name, latency, rate in PROFILES:
            driver = browser()
            try:
                driver.execute_cdp_cmd('Network.enable', {})
                driver.execute_cdp_cmd('Network.emulateNetworkConditions', {
                    'offline': False, 'latency': latency, 'downloadThroughput': rate,
                    'uploadThroughput': rate})
                driver.get(site.url)
                frame = first_frame(driver, 120)
                paint = driver.execute_script(
                    "const p = performance.getEntriesByName('first-paint');"
                    'return p.length ? p[0].startTime : null')
                shown = lambda ms: f'{float(ms) / 1000:.1f} s' if ms is not None else 'none'
                print(f'{name:<20}{shown(paint):>14}{shown(frame):>14}')
            finally:
                driver.quit()
    finally:
        site.down()


if __name__ == '__main__':
    main()
