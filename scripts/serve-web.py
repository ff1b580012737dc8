#!/usr/bin/env python3
"""Serves the built web page's folder on this machine: each file with its media type and the
page's own policy (the Content-Security-Policy that index.html declares) as a header, so that
the browser holds the page to it from its first byte. The page checks for new files at each
visit (no-cache). Logs each request, as Python's http.server does.

Usage: serve-web.py [--bind ADDRESS] [--port PORT] FOLDER"""
import argparse
import functools
import http.server
import os
import re
import sys

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.woff2': 'font/woff2',
    '.ico': 'image/vnd.microsoft.icon',
    '.png': 'image/png',
    '.gz': 'application/gzip',  # the page unpacks the picture packs itself
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
}

POLICY = re.compile(
    r'<meta\s+http-equiv="Content-Security-Policy"\s+content="([^"]+)"\s*>', re.IGNORECASE)


def page_policy(folder):
    """The policy index.html declares in its meta tag."""
    path = os.path.join(folder, 'index.html')
    try:
        with open(path, encoding='utf-8') as f:
            found = POLICY.search(f.read())
    except OSError as e:
        sys.exit(f'{path}: {e.strerror}: build the page first (scripts/build-web.sh)')
    if not found:
        sys.exit(f'{path} declares no Content-Security-Policy')
    return found.group(1)


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def __init__(self, *args, policy, **kwargs):
        self.policy = policy
        super().__init__(*args, **kwargs)

    def end_headers(self):
        self.send_header('Content-Security-Policy', self.policy)
        self.send_header('X-Content-Type-Options', 'nosniff')
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()


def main():
    parser = argparse.ArgumentParser(description='Serves the built web page.')
    parser.add_argument('--bind', default='127.0.0.1', help='the address to listen on')
    parser.add_argument('--port', type=int, default=8000)
    parser.add_argument('folder', help="the page's folder, as scripts/build-web.sh made it")
    options = parser.parse_args()
    folder = os.path.abspath(options.folder)
    handler = functools.partial(PageHandler, policy=page_policy(folder), directory=folder)
    with http.server.ThreadingHTTPServer((options.bind, options.port), handler) as server:
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == '__main__':
    main()
