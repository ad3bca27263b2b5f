// What the page tests and the page benchmark share: a static server on loopback that
// records every request, Debian's Chromium started headless over puppeteer-core (offline, a
// fresh profile), and helpers that read the page's screen.
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { inflateSync } from 'node:zlib';
import { extname, join, normalize } from 'node:path';
import puppeteer from 'puppeteer-core';

const Types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.css': 'text/css', '.svg': 'image/svg+xml',
};

// Serves dir on 127.0.0.1; requests lists every path asked for, failures those not served.
export async function serveDirectory(dir) {
  const requests = [], failures = [];
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    requests.push(path);
    const file = normalize(join(dir, path === '/' ? 'index.html' : path));
    let body = null;
    try {
      if (file.startsWith(normalize(dir)) && statSync(file).isFile()) body = readFileSync(file);
    } catch { /* not there */ }
    if (!body) {
      failures.push(path);
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': Types[extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-store' });
    res.end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const url = `http://127.0.0.1:${server.address().port}/`;
  // A browser keeps its connections open: they are ended with the server.
  const close = () => new Promise((resolve) => { server.close(resolve); server.closeAllConnections(); });
  return { url, requests, failures, close };
}

export const ChromiumPath = process.env.ZV_CHROMIUM || '/usr/bin/chromium';

// A headless Chromium with a new empty profile, removed again by close().
export async function startBrowser() {
  const profile = mkdtempSync(join(tmpdir(), 'zv-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`, '--window-size=1280,800'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: ChromiumPath, headless: true, args,
    defaultViewport: { width: 1280, height: 800 } });
  const close = async () => {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// A page that records console errors, failed loads and every request that does not go to
// the server at base.
export async function openPage(browser, base, problems = []) {
  const page = await browser.newPage();
  page.on('console', (m) => { if (m.type() === 'error') problems.push('console: ' + m.text()); });
  page.on('pageerror', (e) => problems.push('page error: ' + e.message));
  page.on('requestfailed', (r) => problems.push('request failed: ' + r.url()));
  page.on('request', (r) => {
    const url = r.url();
    if (!url.startsWith(base) && !url.startsWith('blob:') && !url.startsWith('data:'))
      problems.push('outside request: ' + url);
  });
  return { page, problems };
}

// Waits until the program waits for input for the n-th time (its frame then shown).
export async function waitForIdle(page, after = 0, timeout = 30000) {
  await page.waitForFunction((n) => window.zvScreen && window.zvScreen.waits > n, { timeout, polling: 20 }, after);
  return page.evaluate(() => window.zvScreen.waits);
}

// The 640x480 palette indices the page presented last.
export async function readPicture(page) {
  const base64 = await page.evaluate(() => {
    const p = window.zvScreen.picture;
    let s = '';
    for (let i = 0; i < p.length; i += 0x8000) s += String.fromCharCode(...p.subarray(i, i + 0x8000));
    return btoa(s);
  });
  return Buffer.from(base64, 'base64');
}

// Where logical pixel (x, y) lies on the page, in CSS pixels (its centre).
export async function pagePoint(page, x, y) {
  return page.evaluate((px, py) => {
    const box = document.getElementById('screen').getBoundingClientRect();
    return { x: box.left + (px + 0.5) * box.width / 640, y: box.top + (py + 0.5) * box.height / 480 };
  }, x, y);
}

// FNV-1a 64, as tests/web/generate_check prints it.
export function fnv1a(hash, bytes) {
  let h = hash;
  for (const b of bytes) h = BigInt.asUintN(64, (h ^ BigInt(b)) * 0x100000001B3n);
  return h;
}
export const FnvStart = 0xCBF29CE484222325n;

// The palette indices of an 8-bit palette PNG as zvmap and the PNG writer make them.
export function decodePalettePng(bytes) {
  let at = 8, width = 0, height = 0;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at), type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[9] !== 3 || body[12] !== 0) throw new Error('not an 8-bit palette PNG');
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const out = Buffer.alloc(width * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (width + 1)];
    for (let x = 0; x < width; x++) {
      const v = raw[y * (width + 1) + 1 + x];
      const a = x > 0 ? out[y * width + x - 1] : 0, b = y > 0 ? out[(y - 1) * width + x] : 0;
      const c = x > 0 && y > 0 ? out[(y - 1) * width + x - 1] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const e = a + b - c, da = Math.abs(e - a), db = Math.abs(e - b), dc = Math.abs(e - c);
        p = da <= db && da <= dc ? a : db <= dc ? b : c;
      }
      out[y * width + x] = (v + p) & 0xFF;
    }
  }
  return { width, height, pixels: out };
}
