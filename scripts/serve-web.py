#!/usr/bin/env python3
"""Serves the browser build (build/web) on 127.0.0.1 as a web host should: each file with its
type (application/wasm lets the browser compile the module while it streams in) and, to a
browser that accepts gzip, the pre-compressed FILE.gz that scripts/build-web.sh writes, sent
with "Content-Encoding: gzip" (the browser inflates it; the page sees the same bytes).

Usage: scripts/serve-web.py [PORT] [FOLDER]   (defaults: 8080, build/web beside this script)
"""
import http.server
import os
import sys

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
         ".data": "application/octet-stream", ".png": "image/png"}


def handler_for(folder):
    root = os.path.realpath(folder)

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            self.send_file(body=True)

        def do_HEAD(self):
            self.send_file(body=False)

        def send_file(self, body):
            name = self.path.split("?", 1)[0].split("#", 1)[0]
            name = "index.html" if name in ("", "/") else name.lstrip("/")
            path = os.path.realpath(os.path.join(root, name))
            if not path.startswith(root + os.sep) or not os.path.isfile(path):
                self.send_error(404)
                return
            accepts = "gzip" in self.headers.get("Accept-Encoding", "")
            packed = path + ".gz"
            send = packed if accepts and os.path.isfile(packed) and not path.endswith(".gz") else path
            with open(send, "rb") as f:
                data = f.read()
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
            if send != path:
                self.send_header("Content-Encoding", "gzip")
            self.send_header("Vary", "Accept-Encoding")
            self.send_header("Content-Length", str(len(data)))
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            if body:
                self.wfile.write(data)

    return Handler


def main():
    port = int(sys.argv[1]) if len(sys.argv) > 1 else 8080
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "build", "web")
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler_for(folder))
    print(f"serving {os.path.realpath(folder)} on http://127.0.0.1:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
