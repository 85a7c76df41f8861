// HUEM's page in headless Chromium: what it draws, what the mouse, the
// keys and touch do to it, files in and out, and the input it refuses.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import * as b from './browser.mjs';

const why = await b.whyNot();
let server, url, browser;

before(async () => {
  if (why) return;
  ({ server, url } = await b.serve());
  browser = await b.launch();
});
after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

// Each case on a fresh page; the page's script errors fail it.
async function withEditor(t, body, options) {
  if (why) return t.skip(why);
  const { context, page, errors } = await b.openEditor(browser, url, options);
  try {
    await body(page);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
}

const level8 = (v) => (v << 2) | (v >> 4);
// The sixteen attributes' colours at power-on: DAC entries 0-5, 20, 7 and
// 56-63, at 6 bits a channel.
const powerOn = [[0, 0, 0], [0, 0, 42], [0, 42, 0], [0, 42, 42], [42, 0, 0], [42, 0, 42],
  [42, 21, 0], [42, 42, 42], [21, 21, 21], [21, 21, 63], [21, 63, 21], [21, 63, 63],
  [63, 21, 21], [63, 21, 63], [63, 63, 21], [63, 63, 63]].map((c) => c.map(level8));

const SWATCH_COL = 33, FIRST_ATTR_ROW = 2, R_COL = 7, MESSAGE_ROW = 8;
const swatch = (screen, a) => b.cell(screen, SWATCH_COL, FIRST_ATTR_ROW + a).bg;
// The Message field, once no dialog covers it.
const message = (screen) =>
  b.rowText(screen, MESSAGE_ROW, 36, 45).includes('Message:')
    ? b.rowText(screen, MESSAGE_ROW, 46, 77).trim() : '';

describe('the first frame', () => {
  test('frame colours, the sixteen swatches at 6 to 8 bits, the sample', (t) =>
    withEditor(t, async (page) => {
      const s = await b.readScreen(page);
      // The frame: bright cyan on blue.
      assert.deepEqual(b.cell(s, 0, 0).fg, powerOn[11]);
      assert.deepEqual(b.cell(s, 0, 0).bg, powerOn[1]);
      assert.match(b.rowText(s, 1), /Attr +R +G +B Int Rst FG +BG/);
      for (let a = 0; a < 16; a++) assert.deepEqual(swatch(s, a), powerOn[a], `swatch ${a}`);
      // The sample: the marked FG 14 on BG 5.
      const sample = b.cell(s, b.rowText(s, 2).indexOf('Now'), 2);
      assert.equal(String.fromCharCode(sample.ch), 'N');
      assert.deepEqual([sample.fg, sample.bg], [powerOn[14], powerOn[5]]);
      assert.match(b.rowText(s, 2), /Now is the time for all good men/);
    }));

  test('an idle editor draws nothing and waits for the user', (t) =>
    withEditor(t, async (page) => {
      await page.waitForTimeout(200);
      const count = () => page.evaluate(() => [window.huemPage.stats.frames, window.huemPage.stats.turns]);
      const [frames, turns] = await count();
      await page.waitForTimeout(2000);
      const [framesAfter, turnsAfter] = await count();
      assert.equal(framesAfter, frames);
      // It looks again once a second all the same, never in a loop.
      assert.ok(turnsAfter - turns <= 4, `${turnsAfter - turns} turns in 2 s`);
    }));
});

describe('the mouse', () => {
  test('a left click on R of attribute 4 raises it, a right click lowers it', (t) =>
    withEditor(t, async (page) => {
      await b.clickCell(page, R_COL, FIRST_ATTR_ROW + 4);
      let s = await b.screenUntil(page, (s) => swatch(s, 4)[0] === level8(43), 'R of 4 raised');
      assert.match(b.rowText(s, FIRST_ATTR_ROW + 4), /^. +4 +68 +0 +0/);
      await b.clickCell(page, R_COL, FIRST_ATTR_ROW + 4, 'right');
      await b.clickCell(page, R_COL, FIRST_ATTR_ROW + 4, 'right');
      s = await b.screenUntil(page, (s) => swatch(s, 4)[0] === level8(41), 'R of 4 lowered');
    }));

  test('a drag along the hue wheel turns the selected colour', (t) =>
    withEditor(t, async (page) => {
      const hueRow = 21;
      let s = await b.readScreen(page);
      const thumb = [...Array(80).keys()].find((c) => c > 13 && b.cell(s, c, hueRow).ch === 0xB2);
      const before = swatch(s, 14);
      const from = await b.cellPoint(page, thumb, hueRow);
      const to = await b.cellPoint(page, thumb + 20, hueRow);
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      await page.mouse.move(to.x, to.y, { steps: 10 });
      await page.mouse.up();
      s = await b.screenUntil(page, (s) => b.cell(s, thumb + 20, hueRow).ch === 0xB2,
                              'the thumb where the drag let go');
      assert.notDeepEqual(swatch(s, 14), before);
      assert.notEqual(b.rowText(s, hueRow, 75, 77), '60 ');
    }));

  test('a notch up over R of attribute 4 raises it, two down lower it', (t) =>
    withEditor(t, async (page) => {
      const p = await b.cellPoint(page, R_COL, FIRST_ATTR_ROW + 4);
      await page.mouse.move(p.x, p.y);
      await page.mouse.wheel(0, -100);
      await b.screenUntil(page, (s) => swatch(s, 4)[0] === level8(43), 'R of 4 raised');
      await page.mouse.wheel(0, 200);
      await b.screenUntil(page, (s) => swatch(s, 4)[0] === level8(41), 'R of 4 lowered');
    }));

  test('a touch is a left press', (t) =>
    withEditor(t, async (page) => {
      const p = await b.cellPoint(page, R_COL, FIRST_ATTR_ROW + 4);
      await page.touchscreen.tap(p.x, p.y);
      await b.screenUntil(page, (s) => swatch(s, 4)[0] === level8(43), 'R of 4 raised by a tap');
    }, { hasTouch: true }));
});

describe('the keys', () => {
  // What the keyboard BIOS gets for a browser's key event: the PC's word.
  const keyWords = [
    ['Tab', 'Tab', 0, 0x0F09], ['Tab', 'Tab', 1, 0x0F00], ['Enter', 'Enter', 0, 0x1C0D],
    [' ', 'Space', 0, 0x3920], ['+', 'Equal', 1, 0x0D2B], ['-', 'Minus', 0, 0x0C2D],
    ['+', 'NumpadAdd', 0, 0x4E2B], ['-', 'NumpadSubtract', 0, 0x4A2D],
    ['ArrowUp', 'ArrowUp', 0, 0x4800], ['ArrowLeft', 'ArrowLeft', 0, 0x4B00],
    ['Escape', 'Escape', 0, 0x011B], ['Backspace', 'Backspace', 0, 0x0E08],
    ['F1', 'F1', 0, 0x3B00], ['F10', 'F10', 0, 0x4400],
    ['h', 'KeyH', 4, 0x2300], ['l', 'KeyL', 4, 0x2600], ['s', 'KeyS', 4, 0x1F00],
    ['c', 'KeyC', 4, 0x2E00], ['p', 'KeyP', 4, 0x1900], ['q', 'KeyQ', 4, 0x1000],
    // A Mac's Option-H types a character of its own; the key is still H.
    ['\u02D9', 'KeyH', 4, 0x2300],
    ['H', 'KeyH', 5, 0x2300], ['q', 'KeyQ', 2, 0x1011], ['z', 'KeyZ', 2, 0x2C1A],
    ['a', 'KeyA', 0, 0x1E61], ['A', 'KeyA', 1, 0x1E41], ['\u00E9', 'KeyE', 0, 0x0082],
    ['\u20AC', 'KeyE', 0, 0xFF00], ['Shift', 'ShiftLeft', 1, 0], ['1', 'Digit1', 4, 0],
    ['Dead', 'Quote', 0, 0],
  ];
  test('each key event gives the PC keyboard\'s word', (t) =>
    withEditor(t, async (page) => {
      const got = await page.evaluate((cases) => cases.map(([key, code, mods]) => {
        const buf = Module._web_text_buffer();
        Module.stringToUTF8(key, buf, 512);
        Module.stringToUTF8(code, buf + 512, 512);
        return Module._web_bios_key(buf, buf + 512, mods);
      }), keyWords);
      const hex = (w) => w.toString(16).padStart(4, '0');
      assert.deepEqual(got.map(hex), keyWords.map((k) => hex(k[3])));
    }));

  test('Tab to the table, Right, Enter raises R of attribute 0', (t) =>
    withEditor(t, async (page) => {
      for (const k of ['Tab', 'ArrowRight', 'Enter']) await page.keyboard.press(k);
      await b.screenUntil(page, (s) => swatch(s, 0)[0] === level8(1), 'R of 0 raised');
      // The keyboard stayed with the page.
      assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
    }));

  test('F10 puts back the colours of power-on', (t) =>
    withEditor(t, async (page) => {
      await b.clickCell(page, R_COL, FIRST_ATTR_ROW + 4);
      await b.screenUntil(page, (s) => swatch(s, 4)[0] === level8(43), 'R of 4 raised');
      await page.keyboard.press('F10');
      await b.screenUntil(page, (s) => swatch(s, 4)[0] === powerOn[4][0], 'the reset');
    }));

  test('Alt-C shows the contrast screen, Esc goes back', (t) =>
    withEditor(t, async (page) => {
      await page.keyboard.press('Alt+c');
      await b.screenUntil(page, (s) => /Contrast of each FG/.test(b.rowText(s, 0)), 'contrast');
      await page.keyboard.press('Escape');
      await b.screenUntil(page, (s) => /Attr/.test(b.rowText(s, 1)), 'the main screen');
    }));

  test('Alt-H and F1 show help; the page\'s buttons send the Alt keys', (t) =>
    withEditor(t, async (page) => {
      const main = b.screenText(await b.readScreen(page));
      await page.keyboard.press('F1');
      const help = await b.screenUntil(page, (s) => b.screenText(s) !== main, 'help');
      await page.keyboard.press('Escape');
      await b.screenUntil(page, (s) => b.screenText(s) === main, 'the main screen again');
      await page.click('#keys button[data-key="KeyH"]');
      await b.screenUntil(page, (s) => b.screenText(s) === b.screenText(help), 'help by button');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
    }));

  test('Alt-Q ends the editor with a screen that says how to start again', (t) =>
    withEditor(t, async (page) => {
      await page.keyboard.press('Alt+q');
      await page.waitForSelector('#ended:not([hidden])');
      assert.match(await page.textContent('#ended'), /reload the page/);
      assert.equal(await page.isVisible('#screen'), false);
    }));
});

// The bytes a Save in the page downloads.
async function save(page, name) {
  const download = page.waitForEvent('download');
  await page.keyboard.press('Alt+s');
  await b.screenUntil(page, (s) => /Enter name of file to SAVE/.test(b.screenText(s)), 'dialog');
  await page.keyboard.type(name);
  await page.keyboard.press('Enter');
  const d = await download;
  assert.equal(d.suggestedFilename(), name);
  return readFileSync(await d.path());
}

// A file dropped on the page, as a browser hands it over.
async function drop(page, name, bytes) {
  const transfer = await page.evaluateHandle(([n, data]) => {
    const dt = new DataTransfer();
    dt.items.add(new File([new Uint8Array(data)], n));
    return dt;
  }, [name, [...bytes]]);
  await page.dispatchEvent('body', 'drop', { dataTransfer: transfer });
}

describe('files', () => {
  test('Save downloads a .pal and a kitty.conf as huem export makes them', (t) =>
    withEditor(t, async (page) => {
      await b.clickCell(page, R_COL, FIRST_ATTR_ROW + 4);
      await b.screenUntil(page, (s) => swatch(s, 4)[0] === level8(43), 'R of 4 raised');
      const pal = await save(page, 'raised.pal');
      const kitty = await save(page, 'kitty.conf');
      const dir = mkdtempSync(join(tmpdir(), 'huem-web-'));
      writeFileSync(join(dir, 'raised.pal'), pal);
      // The HUEM file holds the raised level, and the kitty file is what
      // the host's huem writes for that palette.
      const exported = execFileSync(b.huemBin, ['export', 'kitty', join(dir, 'raised.pal')]);
      assert.equal(kitty.toString(), exported.toString().replace(/raised/g, 'kitty'));
      assert.match(kitty.toString(), /color1 +#ae0000/);
    }));

  test('Alt-L opens the file picker, and the file chosen is loaded', (t) =>
    withEditor(t, async (page) => {
      const chooser = page.waitForEvent('filechooser');
      await page.keyboard.press('Alt+l');
      const text = readFileSync(join(b.top, 'tests/formats/fixtures/kitty.conf'));
      await (await chooser).setFiles({ name: 'kitty.conf', mimeType: 'text/plain', buffer: text });
      await b.screenUntil(page, (s) => /Read as kitty/.test(message(s)), 'the file read');
    }));

  test('a dropped scheme file is loaded', (t) =>
    withEditor(t, async (page) => {
      const text = readFileSync(join(b.top, 'tests/formats/fixtures/kitty.conf'));
      await drop(page, 'kitty.conf', text);
      const red = /color1 +#([0-9a-f]{6})/i.exec(text.toString())[1];
      const want = [0, 2, 4].map((i) => level8(parseInt(red.slice(i, i + 2), 16) >> 2));
      await b.screenUntil(page, (s) => swatch(s, 4).join() === want.join(), 'the red of the file');
    }));

  // The formats the page has and the ones it leaves out (their parsers
  // are compiled libraries): each fixture loads or is refused, never more.
  const fixtures = [
    ['alacritty.toml', true], ['dracula.wezterm.toml', true], ['settings.json', true],
    ['Xresources', true], ['catppuccin.ghostty', true], ['ubuntu.vtrgb', true],
    ['tango.theme', true], ['palette.sh', true],
    ['Breeze.colorscheme', false], ['Default.itermcolors', false], ['foot.ini', false],
    ['alacritty.yml', false], ['dracula.base24.yaml', false],
  ];
  for (const [name, loads] of fixtures) {
    test(`fixture ${name} ${loads ? 'loads' : 'is refused'}`, (t) =>
      withEditor(t, async (page) => {
        await drop(page, name, readFileSync(join(b.top, 'tests/formats/fixtures', name)));
        const s = await b.screenUntil(page, (s) => message(s) !== '', 'a message');
        if (loads) assert.doesNotMatch(message(s), /not a palette|error|can't/i, message(s));
        else assert.match(message(s), /not a HUEM file/i);
      }));
  }
});

describe('bad input', () => {
  const cases = [
    ['binary.pal', Buffer.from([0, 1, 2, 255, 254, 0, 0x1b, 0x5b, 0x32, 0x4a])],
    ['notes.txt', Buffer.from('just some words\nnothing like a palette\n')],
    ['huge.conf', Buffer.alloc(2 << 20, 'color0 #000000\n')],
    ['<img src=x onerror="window.hacked=1">.conf', Buffer.from('\x1b]0;title\x07 color0 red\n')],
  ];
  for (const [name, bytes] of cases) {
    test(`a dropped ${name.slice(0, 12)} is refused with a message, the palette kept`, (t) =>
      withEditor(t, async (page) => {
        const before = await b.readScreen(page);
        await drop(page, name, bytes);
        const s = await b.screenUntil(page, (s) => message(s) !== '', 'a message');
        for (let a = 0; a < 16; a++) assert.deepEqual(swatch(s, a), swatch(before, a));
        assert.equal(await page.evaluate(() => window.hacked), undefined);
        assert.equal(await page.locator('#status img').count(), 0);
      }));
  }

  test('without WebAssembly the page says what it needs', (t) => {
    if (why) return t.skip(why);
    return (async () => {
      const context = await browser.newContext();
      const page = await context.newPage();
      await page.addInitScript(() => { delete window.WebAssembly; });
      await page.goto(url);
      assert.match(await page.textContent('#needs'), /WebAssembly/);
      assert.equal(await page.isVisible('#screen'), false);
      await context.close();
    })();
  });

  test('with scripts off the page says what it needs', (t) => {
    if (why) return t.skip(why);
    return (async () => {
      const context = await browser.newContext({ javaScriptEnabled: false });
      const page = await context.newPage();
      await page.goto(url);
      assert.match(await page.innerText('body'), /needs JavaScript/);
      await context.close();
    })();
  });

  test('a window too small for 640x400 gets the whole screen, scaled down', (t) =>
    withEditor(t, async (page) => {
      const r = await page.locator('#screen').boundingBox();
      assert.ok(r.width < 640 && r.x >= 0 && r.x + r.width <= 420, JSON.stringify(r));
      assert.ok(Math.abs(r.width / r.height - 640 / 400) < 0.01);
      assert.ok(r.y + r.height <= 300, JSON.stringify(r));
    }, { viewport: { width: 420, height: 300 } }));
});
