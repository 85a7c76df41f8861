// HUEM's page in headless Chromium, for the tests and the benchmark: a
// static server for build-web/page on loopback, the Chromium found on
// PATH (or HUEM_CHROMIUM) driven by playwright-core, and the page's screen
// read back from its canvas as cells of text and colour.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { accessSync, constants } from 'node:fs';
import { delimiter, extname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const top = resolve(fileURLToPath(new URL('../..', import.meta.url)));
export const pageDir = process.env.HUEM_WEB_PAGE || join(top, 'build-web', 'page');
export const huemBin = process.env.HUEM_BIN || join(top, 'build', 'huem');

// Every wait of a test is bounded by this, in ms.
export const WAIT_MS = 15000;

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.bin': 'application/octet-stream',
};

// Serves the folder on 127.0.0.1 at a port of the system's choosing.
export async function serve(dir = pageDir) {
  const server = createServer(async (req, res) => {
    const path = new URL(req.url, 'http://x').pathname;
    const file = join(dir, path === '/' ? 'index.html' : path.slice(1));
    try {
      if (!file.startsWith(dir)) throw new Error('outside');
      const body = await readFile(file);
      res.writeHead(200, { 'content-type': types[extname(file)] || 'application/octet-stream' });
      res.end(body);
    } catch {
      res.writeHead(404);
      res.end();
    }
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

export function findChromium() {
  if (process.env.HUEM_CHROMIUM) return process.env.HUEM_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const path = join(dir, name);
      try {
        accessSync(path, constants.X_OK);
        return path;
      } catch {}
    }
  }
  return null;
}

// Why the tests cannot run here, or null: no page built, no Chromium, or
// one that does not start.
export async function whyNot() {
  try {
    await stat(join(pageDir, 'huem.wasm'));
  } catch {
    return `no page in ${pageDir}: build it with scripts/web --build-only (emscripten)`;
  }
  if (!findChromium()) return 'no chromium on PATH (apt-get install chromium)';
  try {
    const b = await launch();
    await b.close();
  } catch (e) {
    return `chromium does not start: ${e.message.split('\n')[0]}`;
  }
  return null;
}

// The flags keep Chromium off the network it has not got here.
export function launch() {
  return chromium.launch({
    executablePath: findChromium(),
    timeout: WAIT_MS,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
}

// A page with the editor's first frame drawn.
export async function openEditor(browser, url, options = {}) {
  const context = await browser.newContext({
    viewport: { width: 1400, height: 900 }, acceptDownloads: true, ...options,
  });
  const page = await context.newPage();
  page.setDefaultTimeout(WAIT_MS);
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  // A file chooser is caught only once Chromium was told to, which a
  // listener does, asynchronously: told before the page runs, not raced.
  page.on('filechooser', () => {});
  await page.goto(url);
  await page.waitForFunction(() => window.huemPage && window.huemPage.stats.frames > 0);
  return { context, page, errors };
}

// The canvas's cells: each cell's character (found by matching its pixels
// with the font's glyphs) and its two colours as [r, g, b].
export async function readScreen(page) {
  return page.evaluate(async () => {
    const font = new Uint8Array(await (await fetch('vga-font.bin')).arrayBuffer());
    const glyphs = new Map();
    for (let c = 255; c >= 0; c--) glyphs.set(font.slice(c * 16, c * 16 + 16).join(','), c);
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, 640, 400).data;
    const cells = [];
    for (let row = 0; row < 25; row++) {
      for (let col = 0; col < 80; col++) {
        const at = (x, y) => {
          const p = ((row * 16 + y) * 640 + col * 8 + x) * 4;
          return (data[p] << 16) | (data[p + 1] << 8) | data[p + 2];
        };
        const seen = [...new Set(Array.from({ length: 128 }, (_, i) => at(i % 8, i >> 3)))];
        let ch = 32, fg = seen[0], bg = seen[0];
        for (const [a, b] of [[seen[0], seen[1]], [seen[1], seen[0]]]) {
          if (seen.length !== 2) break;
          const rows = Array.from({ length: 16 }, (_, y) => {
            let bits = 0;
            for (let x = 0; x < 8; x++) if (at(x, y) === a) bits |= 0x80 >> x;
            return bits;
          });
          const c = glyphs.get(rows.join(','));
          if (c !== undefined) { ch = c; fg = a; bg = b; break; }
          ch = -1;
        }
        const split = (v) => [v >> 16, (v >> 8) & 255, v & 255];
        cells.push({ ch, fg: split(fg), bg: split(bg) });
      }
    }
    return cells;
  });
}

export const cell = (screen, col, row) => screen[row * 80 + col];
export function rowText(screen, row, from = 0, to = 79) {
  let s = '';
  for (let col = from; col <= to; col++) {
    const c = cell(screen, col, row).ch;
    s += c < 0 ? '?' : c >= 32 && c < 127 ? String.fromCharCode(c) : '.';
  }
  return s;
}
export function screenText(screen) {
  return Array.from({ length: 25 }, (_, row) => rowText(screen, row)).join('\n');
}

// The page's point at the middle of a text cell.
export async function cellPoint(page, col, row) {
  const r = await page.locator('#screen').boundingBox();
  return { x: r.x + (col + 0.5) * r.width / 80, y: r.y + (row + 0.5) * r.height / 25 };
}
export async function clickCell(page, col, row, button = 'left') {
  const p = await cellPoint(page, col, row);
  await page.mouse.click(p.x, p.y, { button });
}

// Waits until the page has drawn a frame after `frames`.
export async function nextFrame(page, frames) {
  await page.waitForFunction((n) => window.huemPage.stats.frames > n, frames);
}
export const frames = (page) => page.evaluate(() => window.huemPage.stats.frames);

// Waits until the screen read back satisfies `test`; returns it.
export async function screenUntil(page, test, what) {
  const end = Date.now() + WAIT_MS;
  let screen;
  while (Date.now() < end) {
    screen = await readScreen(page);
    if (test(screen)) return screen;
    await page.waitForTimeout(50);
  }
  throw new Error(`the screen never showed ${what}:\n${screen ? screenText(screen) : ''}`);
}

export async function typeKeys(page, text) {
  await page.keyboard.type(text);
}
