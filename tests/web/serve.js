// Serves a browser build's folder on 127.0.0.1 (a free port), only files inside it, as
// scripts/serve-web.py does: each file with its type and, to a browser that accepts gzip, the
// build's pre-compressed FILE.gz with "Content-Encoding: gzip". `sent.bytes` counts what went out.
"use strict";

const fs = require("fs");
const http = require("http");
const path = require("path");

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".png": "image/png" };
const sent = { bytes: 0 };

function serve(site) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname);
    const file = path.join(site, name === "/" ? "index.html" : name);
    if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    const headers = { "Content-Type": types[path.extname(file)] || "application/octet-stream",
                      "Cache-Control": "no-store", "Vary": "Accept-Encoding" };
    const packed = file + ".gz";
    let send = file;
    if (/\bgzip\b/.test(req.headers["accept-encoding"] || "") && fs.existsSync(packed)) {
      send = packed;
      headers["Content-Encoding"] = "gzip";
    }
    headers["Content-Length"] = fs.statSync(send).size;
    sent.bytes += headers["Content-Length"];
    res.writeHead(200, headers);
    fs.createReadStream(send).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

module.exports = { serve, sent };
