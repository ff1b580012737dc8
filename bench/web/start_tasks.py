"""The game page's start-up as its renderer's main thread runs it: a performance trace of
each start (a fresh browser each time) from the navigation's start to the game's first frame,
its longest tasks with what inside them took the time, and how many took over 20 ms."""
import base64
import json
import threading
import time

import browser

CATEGORIES = 'toplevel,devtools.timeline,blink.user_timing,v8.execute'
# What a task's time is told by: the work inside it that the performance panel names.
PARTS = {'FunctionCall', 'EvaluateScript', 'v8.compile', 'v8.compileModule', 'ParseHTML',
         'Layout', 'UpdateLayoutTree', 'EventDispatch', 'AnimationFrame', 'RunMicrotasks',
         'TimerFire', 'FireAnimationFrame', 'Paint', 'PrePaint', 'v8.run', 'MajorGC',
         'MinorGC'}
LONG_MS = 20


def trace(url):
    """The trace events of one start, and the game's first frame in page time (ms)."""
    with browser.Browser() as b:
        complete = threading.Event()
        stream = {}
        b.on('Tracing.tracingComplete', None, lambda p: (stream.update(p), complete.set()))
        b.page.call('Page.enable')
        b.call('Tracing.start', categories=CATEGORIES, transferMode='ReturnAsStream')
        b.page.call('Page.navigate', url=url)
        first_frame = b.page.wait_for('document.documentElement.dataset.firstFrame', 20)
        time.sleep(0.2)
        b.call('Tracing.end')
        complete.wait(30)
        chunks = []
        while True:
            part = b.call('IO.read', handle=stream['stream'], size=1 << 20)
            data = part['data']
            chunks.append(base64.b64decode(data) if part.get('base64Encoded') else data.encode())
            if part.get('eof'):
                break
        b.call('IO.close', handle=stream['stream'])
    events = json.loads(b''.join(chunks))
    if isinstance(events, dict):
        events = events['traceEvents']
    if not first_frame:
        raise SystemExit('the game drew no first frame within 20 s')
    return events, float(first_frame)


def describe(event):
    data = event.get('args', {}).get('data', {})
    detail = data.get('functionName') or data.get('type') or data.get('url', '').rsplit('/')[-1]
    return f'{event["name"]} {detail}'.strip()


def tasks(events, url, first_frame):
    """The main thread's tasks of the start-up: (ms, start ms, the largest parts inside)."""
    start = next(e for e in events if e['name'] == 'navigationStart' and
                 e.get('args', {}).get('data', {}).get('documentLoaderURL') == url)
    pid, begin = start['pid'], start['ts']
    end = begin + first_frame * 1000
    main = sorted((e for e in events if e.get('pid') == pid and e.get('tid') == start['tid'] and
                   e.get('ph') == 'X' and 'dur' in e), key=lambda e: (e['ts'], -e['dur']))
    # A task is a slice that no other holds: the scheduler's run of a task, and the
    # microtasks that it runs after one, apart.
    top, reach = [], -1
    for e in main:
        if e['ts'] >= reach:
            top.append(e)
            reach = e['ts'] + e['dur']
    found = []
    for task in (e for e in top if begin <= e['ts'] <= end):
        inside = [e for e in main if e['name'] in PARTS and task['ts'] <= e['ts'] and
                  e['ts'] + e['dur'] <= task['ts'] + task['dur']]
        inside.sort(key=lambda e: -e['dur'])
        parts = ', '.join(f'{describe(e)} {e["dur"] / 1000:.1f}' for e in inside[:4]
                          if e['dur'] >= 1000)
        found.append((task['dur'] / 1000, (task['ts'] - begin) / 1000, parts))
    return sorted(found, reverse=True)


def report(url, starts):
    print(f"The game's start-up on its renderer's main thread, {starts} starts traced, each in a "
          'fresh browser,')
    print('from the navigation to the first frame: the longest tasks (ms, at ms), what took '
          'the time inside (ms)')
    counts, longest = [], []
    for i in range(starts):
        events, first_frame = trace(url)
        found = tasks(events, url, first_frame)
        over = [t for t in found if t[0] > LONG_MS]
        counts.append(len(over))
        longest.append(found[0][0] if found else 0.0)
        print(f'  start {i + 1}: first frame at {first_frame:.0f} ms, {len(found)} tasks, '
              f'{len(over)} over {LONG_MS} ms')
        for ms, at, parts in found[:4]:
            print(f'    {ms:6.1f} at {at:5.0f}: {parts or "-"}')
    counts.sort()
    longest.sort()
    print(f'tasks over {LONG_MS} ms a start: median {counts[len(counts) // 2]} '
          f'(min {counts[0]}, max {counts[-1]}); longest task: median '
          f'{longest[len(longest) // 2]:.1f} ms (min {longest[0]:.1f}, max {longest[-1]:.1f})')
    print(f'Goal: no start-up task over {LONG_MS} ms: '
          + ('met' if counts[-1] == 0 else 'NOT MET'))
