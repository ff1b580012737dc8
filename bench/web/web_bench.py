#!/usr/bin/env python3
"""The web section's measurements, each page in headless Chromium with a fresh profile of its
own (no cache, no service worker), served from the benchmark's site (web_site.py):
  web_bench.py site PAGE_DIR SITE_DIR        the page and the floors in one folder
  web_bench.py wait PORT                     until the site's server answers
  web_bench.py start PORT KIND FACTS ASSETS  one start-up: "kind=K startup_ms=T"
  web_bench.py run PORT KIND MEMORY_AT CPU_FROM CPU_FOR FACTS ASSETS
                                             one run: "kind=K private_kib=... cpu_pct=..."
  web_bench.py tasks PORT STARTS             the main thread's longest tasks at start-up
KIND is idle, work or game. Not a test."""
import base64
import os
import sys
import threading
import time
import urllib.request

import browser
import looks
import process_stats
import web_site
from web_site import PAGES

TICKS = os.sysconf('SC_CLK_TCK')


def url(port, kind):
    return f'http://127.0.0.1:{port}/{PAGES[kind][0]}'


def corner(page, kind):
    """The area's top-left corner in the frame's pixels."""
    box = page.evaluate(f"(() => {{ const e = document.querySelector('{PAGES[kind][1]}'); "
                        'if (!e) return null; const r = e.getBoundingClientRect(); '
                        'return [r.left, r.top]; })()')
    return (round(box[0]), round(box[1])) if box else None


def start(port, kind, facts, assets):
    """From the navigation's start to the first presented frame that shows the whole window:
    the frames as the compositor presents them (the screencast, lossless, each stamped with
    the time it was shown), each looked at until one shows it."""
    rule = looks.Looks(kind, facts, assets)
    with browser.Browser() as b:
        page = b.page
        frames = []
        arrived = threading.Condition()

        def frame(params):
            page.send('Page.screencastFrameAck', sessionId=params['sessionId'])
            with arrived:
                frames.append((params['metadata']['timestamp'], params['data']))
                arrived.notify()

        page.on('Page.screencastFrame', frame)
        page.call('Page.enable')
        page.call('Page.startScreencast', format='png', everyNthFrame=1)
        # The blank tab's frame comes first; the page's frames are those after it.
        with arrived:
            arrived.wait_for(lambda: frames, 5)
            seen = len(frames)
        page.call('Page.navigate', url=url(port, kind))
        end = time.monotonic() + 20
        while time.monotonic() < end:
            with arrived:
                arrived.wait_for(lambda: len(frames) > seen, 0.5)
                new = frames[seen:]
            for shown_at, data in new:
                seen += 1
                # Asked anew for each frame: the area moves until the page's style has come.
                where = corner(page, kind)
                if where and rule.window_shown(looks.pixels(base64.b64decode(data)), where):
                    origin = page.evaluate('performance.timeOrigin')
                    return shown_at * 1000 - origin
        sys.exit(f'the {kind} page showed no whole window within 20 s ({seen} frames)')


def look(page, kind, rule):
    """Two frames 150 ms apart and the slots that rise in them (the game; -1 for a floor)."""
    if kind != 'game':
        return -1
    shots = []
    for i in range(2):
        data = page.call('Page.captureScreenshot', format='png')['data']
        shots.append(looks.pixels(base64.b64decode(data)))
        if i == 0:
            time.sleep(0.15)
    return rule.rising(shots[0], shots[1], corner(page, kind))


def run(port, kind, memory_at, cpu_from, cpu_for, facts, assets):
    """The page's renderer's private memory memory_at s after its start (the GPU and browser
    processes' beside), and the CPU of the three over cpu_for s from cpu_from s, which is no
    earlier than memory_at."""
    rule = looks.Looks(kind, facts, assets)
    with browser.Browser() as b:
        page = b.page
        page.call('Page.enable')
        started = time.monotonic()
        page.call('Page.navigate', url=url(port, kind))
        at = lambda s: time.sleep(max(0.0, started + s - time.monotonic()))  # noqa: E731
        figures = {}
        at(memory_at)
        ours = processes(b)
        figures['private_kib'] = sum(process_stats.private_kib(p) for p in ours['page'])
        figures['rss_kib'] = sum(process_stats.rss_kib(p) for p in ours['page'])
        figures['gpu_private_kib'] = sum(process_stats.private_kib(p) for p in ours['gpu'])
        figures['browser_private_kib'] = process_stats.private_kib(b.process.pid)
        at(cpu_from)
        figures['rising_start'] = look(page, kind, rule)
        ours = processes(b)
        before = {k: process_stats.cpu_ticks(p) for k, p in ours.items()}
        t0 = time.monotonic()
        at(cpu_from + cpu_for)
        after = {k: process_stats.cpu_ticks(p) for k, p in processes(b).items()}
        seconds = time.monotonic() - t0
        for key, name in (('page', 'cpu_pct'), ('gpu', 'gpu_pct'), ('browser', 'browser_pct')):
            figures[name] = (after[key] - before[key]) / TICKS / seconds * 100
        figures['rising_end'] = look(page, kind, rule)
        if not figures.get('private_kib'):
            sys.exit(f'no renderer was found for the {kind} page')
    return ' '.join(f'{k}={v:.3f}' if isinstance(v, float) else f'{k}={v}'
                    for k, v in figures.items())


def processes(b):
    """The page's renderers, the GPU process and the browser process, by role."""
    found = b.processes()
    return {'page': found.get('renderer', []), 'gpu': found.get('gpu-process', []),
            'browser': [b.process.pid]}


def wait_for_server(port):
    for _ in range(100):
        try:
            with urllib.request.urlopen(url(port, 'idle'), timeout=1):
                return
        except OSError:
            time.sleep(0.1)
    sys.exit(f'no server answers at port {port}')


def main():
    command, arguments = sys.argv[1], sys.argv[2:]
    if command == 'site':
        web_site.make(*arguments)
    elif command == 'wait':
        wait_for_server(int(arguments[0]))
    elif command == 'start':
        port, kind, facts, assets = arguments
        print(f'kind={kind} startup_ms={start(int(port), kind, facts, assets):.1f}')
    elif command == 'run':
        port, kind, memory_at, cpu_from, cpu_for, facts, assets = arguments
        print(f'kind={kind} ' + run(int(port), kind, float(memory_at), float(cpu_from),
                                    float(cpu_for), facts, assets))
    elif command == 'tasks':
        import start_tasks
        port, starts = arguments
        start_tasks.report(url(int(port), 'game'), int(starts))
    else:
        sys.exit(__doc__)


if __name__ == '__main__':
    main()
