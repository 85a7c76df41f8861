// The page's figures, in headless Chromium, side by side with what a page
// cannot do faster in the same browser: its bytes and the time from
// navigation to the first drawn frame against an empty page's first
// paint; the time a drag step takes in the page against a canvas fill of
// the same cells. Prints "name: value" lines, as the other benchmarks do.
// node bench.mjs [--screenshot FILE.png]
import { stat, writeFile, mkdtemp } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { gzipSync } from 'node:zlib';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import * as b from './browser.mjs';

const runs = 9;
const median = (xs) => {
  const s = [...xs].sort((x, y) => x - y);
  return s.length ? s[Math.floor(s.length / 2)] : NaN;
};
const mean = (xs) => xs.reduce((a, x) => a + x, 0) / xs.length;
const fixed = (x, digits = 2) => Number(x).toFixed(digits);

const why = await b.whyNot();
if (why) {
  console.error(`bench: the page's figures are left out: ${why}`);
  process.exit(0);
}
const shotAt = process.argv.indexOf('--screenshot');
const shot = shotAt > 0 ? process.argv[shotAt + 1] : null;

// The empty page beside the page's own, served alike.
const emptyDir = await mkdtemp(join(tmpdir(), 'huem-empty-'));
await writeFile(join(emptyDir, 'index.html'), '<!doctype html><title>empty</title><p>empty</p>');
const page = await b.serve();
const empty = await b.serve(emptyDir);
const browser = await b.launch();

let bytes = 0, gzipped = 0;
for (const f of ['index.html', 'huem-page.js', 'huem.js', 'huem.wasm', 'vga-font.bin']) {
  const size = (await stat(join(b.pageDir, f))).size;
  bytes += size;
  gzipped += gzipSync(readFileSync(join(b.pageDir, f)), { level: 9 }).length;
  console.log(`web_bytes_${f.replace(/[.-]/g, '_')}: ${size}`);
}
console.log(`web_page_bytes: ${bytes}`);
// What a server that compresses sends.
console.log(`web_page_bytes_gzip: ${gzipped}`);

// Each run a new context: nothing cached from the run before.
async function timed(url, measure) {
  const times = [];
  for (let i = 0; i < runs; i++) {
    const context = await browser.newContext({ viewport: { width: 1400, height: 900 } });
    const p = await context.newPage();
    p.setDefaultTimeout(b.WAIT_MS);
    await p.goto(url);
    times.push(await measure(p));
    await context.close();
  }
  return median(times);
}
const firstFrame = await timed(page.url, async (p) => {
  await p.waitForFunction(() => window.huemPage && window.huemPage.stats.frames > 0);
  return p.evaluate(() => window.huemPage.stats.firstFrameMs);
});
const emptyPaint = await timed(empty.url, async (p) => {
  await p.waitForFunction(() => performance.getEntriesByName('first-paint').length > 0);
  return p.evaluate(() => performance.getEntriesByName('first-paint')[0].startTime);
});
console.log(`web_first_frame_ms: ${fixed(firstFrame)}`);
console.log(`web_empty_page_first_paint_ms: ${fixed(emptyPaint)}`);

// A hue drag of many steps: the time from each pointer move to its frame,
// and the drawing alone, against filling the same number of cells.
const { context, page: p } = await b.openEditor(browser, page.url);
const hueRow = 21;
const from = await b.cellPoint(p, 20, hueRow);
const to = await b.cellPoint(p, 70, hueRow);
await p.mouse.move(from.x, from.y);
await p.mouse.down();
await p.evaluate(() => { window.huemPage.stats.log.length = 0; });
const steps = 200;
for (let i = 1; i <= steps; i++) {
  const x = from.x + ((to.x - from.x) * (i % 50)) / 50;
  await p.mouse.move(x, from.y);
}
await p.mouse.up();
await p.waitForTimeout(200);
const log = (await p.evaluate(() => window.huemPage.stats.log)).filter((f) => f.inputMs !== null);
const cells = median(log.map((f) => f.cells));
const fill = await p.evaluate((n) => {
  const c = document.createElement('canvas');
  c.width = 640;
  c.height = 400;
  const ctx = c.getContext('2d', { alpha: false });
  // The browser's clock is coarse (0.1 ms): many fills, timed together.
  const rounds = 2000;
  const t0 = performance.now();
  for (let r = 0; r < rounds; r++) {
    for (let i = 0; i < n; i++) {
      ctx.fillStyle = (i + r) & 1 ? '#0000aa' : '#55ffff';
      ctx.fillRect((i % 80) * 8, Math.floor(i / 80) * 16, 8, 16);
    }
  }
  ctx.getImageData(0, 0, 1, 1);  // the fills done, not only queued
  return (performance.now() - t0) / rounds;
}, cells);
console.log(`web_drag_frames: ${log.length}`);
console.log(`web_drag_cells_per_step: ${cells}`);
// Means: the clock's 0.1 ms steps, with Chromium's jitter, average out.
console.log(`web_drag_step_ms: ${fixed(mean(log.map((f) => f.inputMs)), 3)}`);
console.log(`web_drag_draw_ms: ${fixed(mean(log.map((f) => f.drawMs)), 3)}`);
console.log(`web_canvas_fill_same_cells_ms: ${fixed(fill, 3)}`);
await context.close();
// The README's picture: the first frame, in a window wide enough for the
// screen at twice its size with the side column beside it.
if (shot) {
  const { context: c, page: s } = await b.openEditor(browser, page.url,
                                                    { viewport: { width: 1680, height: 860 } });
  await s.screenshot({ path: shot });
  await c.close();
}
await browser.close();
page.server.close();
empty.server.close();
