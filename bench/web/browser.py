"""Headless Chromium (Debian's) in a fresh profile of its own, driven by the DevTools protocol
over the pipe that Chromium opens for it (--remote-debugging-pipe): no driver process between
the benchmark and the browser, and nothing else of the machine listening."""
import fcntl
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time

CHROMIUM = '/usr/bin/chromium'
WINDOW = (1000, 760)


class BrowserGone(Exception):
    pass


class Browser:
    """One Chromium process tree with an empty profile; its first tab is `page`, attached."""

    def __init__(self, *, arguments=()):
        self.profile = tempfile.mkdtemp(prefix='kivo-bench-profile-')
        to_browser_r, to_browser_w = high_pipe()
        from_browser_r, from_browser_w = high_pipe()
        # Chromium reads its commands from fd 3 and writes its answers to fd 4; bash puts
        # the pipes' ends there and becomes the browser.
        shell = (f'exec "$0" "$@" 3<&{to_browser_r} 4>&{from_browser_w} {to_browser_r}<&- '
                 f'{from_browser_w}>&-')
        try:
            self.process = subprocess.Popen(
                ['/bin/bash', '-c', shell, CHROMIUM, '--headless=new', '--remote-debugging-pipe',
                 '--no-sandbox', f'--user-data-dir={self.profile}',
                 f'--window-size={WINDOW[0]},{WINDOW[1]}', '--force-device-scale-factor=1',
                 '--mute-audio', '--no-first-run', '--no-default-browser-check',
                 '--disable-background-networking', '--disable-component-update',
                 '--disable-sync', '--disable-default-apps', '--disable-breakpad',
                 '--password-store=basic',
                 # One renderer for the tab, none kept spare beside it.
                 '--disable-features=SpareRendererForSitePerProcess',
                 *arguments, 'about:blank'],
                pass_fds=(to_browser_r, from_browser_w), stdin=subprocess.DEVNULL,
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        finally:
            os.close(to_browser_r)
            os.close(from_browser_w)
        self.writer = os.fdopen(to_browser_w, 'wb', buffering=0)
        self.reader = os.fdopen(from_browser_r, 'rb', buffering=0)
        self.lock = threading.Lock()
        self.next_id = 0
        self.answers = {}
        self.answered = threading.Condition(self.lock)
        self.listeners = []  # (method, session, callback)
        self.gone = False
        threading.Thread(target=self.read, daemon=True).start()
        target = next(t for t in self.call('Target.getTargets')['targetInfos']
                      if t['type'] == 'page')
        self.page = Session(self, self.call('Target.attachToTarget', targetId=target['targetId'],
                                            flatten=True)['sessionId'])

    def read(self):
        pending = b''
        while True:
            chunk = self.reader.read(1 << 16)
            if not chunk:
                break
            pending += chunk
            *messages, pending = pending.split(b'\0')
            for text in messages:
                message = json.loads(text)
                if 'id' in message:
                    with self.lock:
                        self.answers[message['id']] = message
                        self.answered.notify_all()
                    continue
                for method, session, callback in list(self.listeners):
                    if method == message['method'] and session == message.get('sessionId'):
                        callback(message['params'])
        with self.lock:
            self.gone = True
            self.answered.notify_all()

    def send(self, method, session=None, **params):
        with self.lock:
            self.next_id += 1
            ask = self.next_id
        message = {'id': ask, 'method': method, 'params': params}
        if session:
            message['sessionId'] = session
        self.writer.write(json.dumps(message).encode() + b'\0')
        return ask

    def answer(self, ask, seconds=30):
        end = time.monotonic() + seconds
        with self.lock:
            while ask not in self.answers:
                if self.gone:
                    raise BrowserGone('Chromium ended')
                if not self.answered.wait(max(0.0, end - time.monotonic())):
                    raise TimeoutError(f'Chromium gave no answer in {seconds} s')
            message = self.answers.pop(ask)
        if 'error' in message:
            raise RuntimeError(message['error'].get('message', message['error']))
        return message.get('result', {})

    def call(self, method, session=None, **params):
        return self.answer(self.send(method, session, **params))

    def on(self, method, session, callback):
        self.listeners.append((method, session, callback))

    def processes(self):
        """The browser's process and its children's, by type: {'browser': [pid], ...}."""
        found = {'browser': [self.process.pid]}
        for pid in descendants(self.process.pid):
            kind = process_type(pid)
            if kind:
                found.setdefault(kind, []).append(pid)
        return found

    def quit(self):
        try:
            self.call('Browser.close')
            self.process.wait(10)
        except (BrowserGone, TimeoutError, RuntimeError, subprocess.TimeoutExpired, OSError):
            try:
                os.killpg(self.process.pid, 9)
            except ProcessLookupError:
                pass
            self.process.wait()
        self.writer.close()
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.quit()


class Session:
    """The tab's session: calls and events on it."""

    def __init__(self, browser, session):
        self.browser = browser
        self.id = session

    def call(self, method, **params):
        return self.browser.call(method, self.id, **params)

    def send(self, method, **params):
        return self.browser.send(method, self.id, **params)

    def on(self, method, callback):
        self.browser.on(method, self.id, callback)

    def evaluate(self, expression):
        result = self.call('Runtime.evaluate', expression=expression, returnByValue=True)
        if 'exceptionDetails' in result:
            raise RuntimeError(result['exceptionDetails'].get('text', 'the script failed'))
        return result['result'].get('value')

    def wait_for(self, expression, seconds):
        """Polls the expression until it is true; its value, or None once the time is out."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            try:
                value = self.evaluate(expression)
            except RuntimeError:
                value = None  # between two documents
            if value:
                return value
            time.sleep(0.02)
        return None


def high_pipe():
    """A pipe whose ends lie above fd 9, clear of the 3 and 4 the browser gets."""
    ends = []
    for end in os.pipe():
        ends.append(fcntl.fcntl(end, fcntl.F_DUPFD_CLOEXEC, 10))
        os.close(end)
    return ends


def descendants(pid):
    children = []
    try:
        threads = os.listdir(f'/proc/{pid}/task')
    except OSError:
        threads = []
    for thread in threads:  # a child is listed under the thread that started it
        try:
            with open(f'/proc/{pid}/task/{thread}/children') as f:
                children += [int(c) for c in f.read().split()]
        except OSError:
            pass
    return children + [d for c in children for d in descendants(c)]


def process_type(pid):
    """Chromium's type of a child process (renderer, gpu-process, utility, zygote...)."""
    try:
        with open(f'/proc/{pid}/cmdline', 'rb') as f:
            # Chromium's children set their title: one line, spaces between the arguments.
            arguments = f.read().replace(b'\0', b' ').split()
    except OSError:
        return None
    for argument in arguments:
        if argument.startswith(b'--type='):
            kind = argument[len(b'--type='):].decode()
            if kind == 'renderer' and b'--top-chrome-webui' in arguments:
                return 'renderer webui'  # the browser's own user interface, no page's
            if kind == 'utility':
                for a in arguments:
                    if a.startswith(b'--utility-sub-type='):
                        return 'utility ' + a.split(b'=', 1)[1].decode()
            return kind
    return None
