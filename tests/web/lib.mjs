// What the browser tests share: the site served on 127.0.0.1, Debian's chromium, and
// a page's console read as the game's log.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

import { chromium } from 'playwright-core';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.json': 'application/json', '.png': 'image/png' };

// Serves `dir` with `index` at '/', as a web server would (wasm with its own type,
// nothing cached). `routes` answer first: (req, res, body) => true when they did.
// `bytes` counts what each file weighs as sent.
export function serve(dir, { index = 'index.html', routes = () => false } = {}) {
  const bytes = {};
  const server = http.createServer((req, res) => {
    const chunks = [];
    req.on('data', (c) => chunks.push(c));
    req.on('end', () => {
      if (routes(req, res, Buffer.concat(chunks).toString())) return;
      const url = new URL(req.url, 'http://127.0.0.1');
      const rel = decodeURIComponent(url.pathname === '/' ? '/' + index : url.pathname);
      const file = path.join(dir, path.normalize(rel));
      if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
        res.writeHead(404).end();
        return;
      }
      const body = fs.readFileSync(file);
      bytes[path.basename(file)] = body.length;
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                           'Content-Length': body.length, 'Cache-Control': 'no-store' });
      res.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    server.base = `http://127.0.0.1:${server.address().port}/`;
    server.bytes = bytes;
    resolve(server);
  }));
}

export function launch() {
  let executablePath = process.env.CHROMIUM;
  if (!executablePath) {
    try {
      executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
    } catch {
      throw new Error('no chromium on PATH (install the chromium package or set CHROMIUM)');
    }
  }
  // Root in CI has no sandbox to drop into; SwiftShader stands in for a GPU.
  return chromium.launch({ executablePath, headless: true,
                           args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'] });
}

export class PageLog {
  constructor(page) {
    this.page = page;
    this.lines = [];
    this.waiters = [];
    page.on('console', (m) => this.heard(m.text()));
    page.on('pageerror', (e) => this.heard('page error: ' + e.message));
  }
  heard(text) {
    for (const line of text.split('\n')) {
      this.lines.push(line);
      this.waiters = this.waiters.filter((w) => !(w.re.test(line) && (w.resolve(line), true)));
    }
  }
  // A line matching re heard after line `since` (by default: from now on).
  waitFor(re, seconds, since = this.lines.length) {
    const old = this.lines.slice(since).find((l) => re.test(l));
    if (old) return Promise.resolve(old);
    return new Promise((resolve, reject) => {
      // Cleared once the line comes: a pending timer would keep node running to its end.
      const w = { re, resolve: (line) => { clearTimeout(w.timer); resolve(line); } };
      this.waiters.push(w);
      w.timer = setTimeout(() => {
        this.waiters = this.waiters.filter((x) => x !== w);
        reject(new Error(`no line matching ${re} within ${seconds} s; last lines:\n  ` +
                         this.lines.slice(-25).join('\n  ')));
      }, seconds * 1000);
    });
  }
}
