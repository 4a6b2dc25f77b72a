#!/usr/bin/env python3
"""Serves the browser build's folder, sending the gzip copy of a file (name.gz, made
by scripts/web.sh) to any browser that accepts it: the page's 50 MB of resources,
mostly JSON maps, travel as about a third of that.

    web/serve.py build-web/dist [--port 8080] [--bind 0.0.0.0]
"""
import argparse
import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript', '.data': 'application/octet-stream'}

    def send_head(self):
        path = self.translate_path(self.path)
        gz = path + '.gz'
        if (os.path.isfile(path) and os.path.isfile(gz)
                and 'gzip' in self.headers.get('Accept-Encoding', '')):
            with open(gz, 'rb') as f:
                body = f.read()
            self.send_response(200)
            self.send_header('Content-Type', self.guess_type(path))
            self.send_header('Content-Encoding', 'gzip')
            self.send_header('Content-Length', str(len(body)))
            self.end_headers()
            return _Body(body)
        return super().send_head()

    def end_headers(self):
        # A new build must reach the phone on the next load, not a stale copy.
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def log_message(self, fmt, *args):
        if os.environ.get('DC_SERVE_QUIET') != '1':
            super().log_message(fmt, *args)


class _Body:
    """The file-like object send_head answers, for a body already in memory."""

    def __init__(self, data):
        self.data = data

    def read(self, *_):
        data, self.data = self.data, b''
        return data

    def close(self):
        pass


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('folder')
    ap.add_argument('--port', type=int, default=8080)
    ap.add_argument('--bind', default='0.0.0.0')
    args = ap.parse_args()
    handler = functools.partial(Handler, directory=args.folder)
    server = http.server.ThreadingHTTPServer((args.bind, args.port), handler)
    print(f'serving {args.folder} on http://{args.bind}:{server.server_address[1]}/', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == '__main__':
    sys.exit(main())
