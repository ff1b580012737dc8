"""A web server of a page's folder for the offline tests and the visits' benchmark: it can be
taken down and brought back on the same port (the network gone and back), serve another
folder from then on (a new build deployed), and counts the bytes it sends."""
import functools
import http.server
import threading


class Site:
    """A folder served at http://127.0.0.1:PORT/ while up."""

    def __init__(self, folder):
        self.folder = folder
        self.sent = 0          # bytes sent, headers included
        self.requests = []     # the paths asked for
        self.lock = threading.Lock()
        self.server = None
        self.port = 0
        self.up()

    @property
    def url(self):
        return f'http://127.0.0.1:{self.port}/'

    def up(self):
        handler = functools.partial(CountingHandler, self)
        self.server = http.server.ThreadingHTTPServer(('127.0.0.1', self.port), handler)
        self.port = self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def down(self):
        """Stops listening: the browser's requests are refused, as without a network."""
        if self.server:
            self.server.shutdown()
            self.server.server_close()
            self.server = None

    def serve(self, folder):
        self.folder = folder

    def tally(self):
        """The bytes sent and the paths asked for since the last tally."""
        with self.lock:
            sent, requests = self.sent, self.requests
            self.sent, self.requests = 0, []
        return sent, requests


class CountingWriter:
    def __init__(self, raw, site):
        self.raw = raw
        self.site = site

    def write(self, data):
        with self.site.lock:
            self.site.sent += len(data)
        return self.raw.write(data)

    def __getattr__(self, name):
        return getattr(self.raw, name)


class CountingHandler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, site, *args, **kwargs):
        self.site = site
        super().__init__(*args, directory=site.folder, **kwargs)

    def setup(self):
        super().setup()
        self.wfile = CountingWriter(self.wfile, self.site)

    def do_GET(self):
        # The folder at the time of the request: a browser opens connections ahead of them.
        self.directory = self.site.folder
        with self.site.lock:
            self.site.requests.append(self.path)
        super().do_GET()

    def log_message(self, *args):
        pass
