"""The test's web server of the page's folder, which answers for the larger picture sets' packs
as a test tells it."""
import functools
import gzip
import http.server
import threading


class Packs:
    """How the server answers for the picture sets' packs: 'serve' them, 'hold' them until
    released, refuse them ('refused') or send them 'damaged' (a pack cut short, well
    compressed). Notes the packs asked for."""

    def __init__(self):
        self.mode = 'serve'
        self.released = threading.Event()
        self.asked = []


def serve(directory, packs, handler=None):
    """handler: a QuietHandler's class, or a partial of one, taking packs first."""
    handler = functools.partial(handler or QuietHandler, packs, directory=directory)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, packs, *args, **kwargs):
        self.packs = packs
        super().__init__(*args, **kwargs)

    def do_GET(self):
        if not self.path.startswith('/pictures@'):
            return super().do_GET()
        self.packs.asked.append(self.path.lstrip('/'))
        mode = self.packs.mode
        if mode == 'hold':
            self.packs.released.wait(30)
        elif mode == 'refused':
            return self.send_error(404)
        elif mode == 'damaged':
            with open(self.translate_path(self.path), 'rb') as f:
                pack = gzip.decompress(f.read())
            body = gzip.compress(pack[:len(pack) // 2])
            self.send_response(200)
            self.send_header('Content-Length', str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return None
        return super().do_GET()

    def log_message(self, *args):
        pass
