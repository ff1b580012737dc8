"""The test's web server with faults of the page's files: a file missing or damaged (cut in
half, as an interrupted copy leaves it), and the whole server throttled to a rate, as a slow
network is; it counts the bytes of each file that it has sent."""
import collections
import functools
import os
import threading
import time
from urllib.parse import urlsplit

from page_server import Packs, QuietHandler, serve

CHUNK = 2048


class Faults:
    def __init__(self):
        self.files = {}  # by file name: 'missing' or 'damaged'
        self.rate = 0    # bytes a second for the whole server; 0: as fast as it goes
        self.sent = collections.Counter()
        self.lock = threading.Lock()
        self.next_free = 0.0


class FaultyHandler(QuietHandler):
    def __init__(self, faults, *args, **kwargs):
        self.faults = faults
        super().__init__(*args, **kwargs)

    def do_GET(self):
        name = urlsplit(self.path).path.lstrip('/') or 'index.html'
        fault = self.faults.files.get(name)
        if fault == 'missing':
            return self.send_error(404)
        if not fault and not self.faults.rate:
            return super().do_GET()
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        try:
            with open(path, 'rb') as f:
                body = f.read()
        except OSError:
            return self.send_error(404)
        if fault == 'damaged':
            body = body[:len(body) // 2]
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        for at in range(0, len(body), CHUNK):
            chunk = body[at:at + CHUNK]
            self.pace(len(chunk))
            self.wfile.write(chunk)
            self.faults.sent[name] += len(chunk)
        return None

    def pace(self, size):
        """Waits for the chunk's turn at the server's rate, shared by every connection."""
        faults = self.faults
        if not faults.rate:
            return
        with faults.lock:
            start = max(time.monotonic(), faults.next_free)
            faults.next_free = start + size / faults.rate
        time.sleep(max(0.0, faults.next_free - time.monotonic()))


def serve_with_faults(directory, faults):
    return serve(directory, Packs(), functools.partial(FaultyHandler, faults))
