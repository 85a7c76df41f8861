// The page around HUEM's WebAssembly: the canvas that is the VGA's text
// screen, the keys and pointer handed to the emulated PC, files in and out,
// and the palette shown as a terminal would show it. Every text that came
// from outside goes into the page as text (textContent), never as markup.
'use strict';

(function () {
  const COLS = 80, ROWS = 25, CELL_W = 8, CELL_H = 16;
  const WIDTH = COLS * CELL_W, HEIGHT = ROWS * CELL_H;
  // The VGA blinks characters every 16 frames and the cursor every 8, at 70 Hz.
  const BLINK_MS = 16 * 1000 / 70, CURSOR_BLINK_MS = 8 * 1000 / 70;

  const $ = (id) => document.getElementById(id);
  const canvas = $('screen');
  const status = $('status');
  const say = (text) => { status.textContent = text; };

  function needs(text) {
    const p = $('needs');
    p.textContent = text;
    p.hidden = false;
  }
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    needs('HUEM runs in this page as a WebAssembly program, and this browser has no ' +
          'WebAssembly (or has it turned off). Use a browser that has it, or build HUEM ' +
          'and run huem in a terminal.');
    return;
  }

  const ctx = canvas.getContext('2d', { alpha: false });
  const image = ctx.createImageData(WIDTH, HEIGHT);
  const pixels = new Uint32Array(image.data.buffer);
  let font = null;

  // What is on the canvas now.
  const shown = new Uint8Array(COLS * ROWS * 2);
  const colours = new Uint32Array(16);      // ABGR, as the canvas's bytes lie
  const rgb = [];                            // 16 x [r, g, b] at 8 bits
  let shownBlink = -1, blinkOn = true, cursorOn = true;
  let cursor = { col: 0, row: 0, start: 0x20, end: 0 };
  let blinkTimer = 0, cursorTimer = 0;

  // Figures for tests and the benchmark.
  const stats = {
    frames: 0, turns: 0, firstFrameMs: null, cellsDrawn: 0, lastFrameCells: 0,
    ended: null, downloads: [],
    // The last frames: cells drawn, ms in draw, ms since the input before it.
    log: [],
  };
  let inputAt = null;  // when the oldest input not yet drawn came

  const level8 = (v) => ((v << 2) | (v >> 4)) & 255;

  function takeColours(heap, dac, regs) {
    let changed = false;
    for (let a = 0; a < 16; a++) {
      const e = heap[regs + a] * 3;
      const r = level8(heap[dac + e]), g = level8(heap[dac + e + 1]), b = level8(heap[dac + e + 2]);
      const packed = (0xFF000000 | (b << 16) | (g << 8) | r) >>> 0;
      if (colours[a] !== packed) changed = true;
      colours[a] = packed;
      rgb[a] = [r, g, b];
    }
    return changed;
  }

  function drawCell(i) {
    const ch = shown[i * 2], at = shown[i * 2 + 1];
    let fg = at & 15, bg = at >> 4;
    if (shownBlink) {
      bg &= 7;
      if ((at & 0x80) && !blinkOn) fg = bg;
    }
    const fore = colours[fg], back = colours[bg];
    const x0 = (i % COLS) * CELL_W, y0 = Math.floor(i / COLS) * CELL_H;
    let p = y0 * WIDTH + x0;
    const g = ch * CELL_H;
    for (let y = 0; y < CELL_H; y++, p += WIDTH) {
      const bits = font[g + y];
      for (let x = 0; x < CELL_W; x++) pixels[p + x] = bits & (0x80 >> x) ? fore : back;
    }
    if (i === cursor.row * COLS + cursor.col && cursorShown() && cursorOn) {
      // The BIOS's scan lines are a CGA's eight: a VGA doubles them.
      const scale = cursor.end < 8 ? 2 : 1;
      const top = Math.min(cursor.start * scale, 15), bottom = Math.min(cursor.end * scale + scale - 1, 15);
      for (let y = top; y <= bottom; y++)
        for (let x = 0; x < CELL_W; x++) pixels[(y0 + y) * WIDTH + x0 + x] = fore;
    }
  }

  function cursorShown() {
    return !(cursor.start & 0x20) && cursor.start <= cursor.end &&
           cursor.col < COLS && cursor.row < ROWS;
  }

  let dirtyTop = ROWS, dirtyBottom = -1;
  function markRow(row) {
    if (row < dirtyTop) dirtyTop = row;
    if (row > dirtyBottom) dirtyBottom = row;
  }
  function flush() {
    if (dirtyBottom < dirtyTop) return;
    ctx.putImageData(image, 0, 0, 0, dirtyTop * CELL_H, WIDTH, (dirtyBottom - dirtyTop + 1) * CELL_H);
    dirtyTop = ROWS;
    dirtyBottom = -1;
  }

  function redrawWhere(test) {
    let n = 0;
    for (let i = 0; i < COLS * ROWS; i++)
      if (test(i)) { drawCell(i); markRow(Math.floor(i / COLS)); n++; }
    flush();
    return n;
  }

  // Timers run only while something on the screen blinks.
  function updateTimers() {
    let blinking = false;
    if (shownBlink) for (let i = 1; i < shown.length && !blinking; i += 2) blinking = (shown[i] & 0x80) !== 0;
    if (blinking && !blinkTimer) {
      blinkTimer = setInterval(() => {
        blinkOn = !blinkOn;
        redrawWhere((i) => (shown[i * 2 + 1] & 0x80) !== 0);
      }, BLINK_MS);
    } else if (!blinking && blinkTimer) {
      clearInterval(blinkTimer);
      blinkTimer = 0;
      blinkOn = true;
    }
    const wantCursor = cursorShown();
    if (wantCursor && !cursorTimer) {
      cursorTimer = setInterval(() => {
        cursorOn = !cursorOn;
        const at = cursor.row * COLS + cursor.col;
        redrawWhere((i) => i === at);
      }, CURSOR_BLINK_MS);
    } else if (!wantCursor && cursorTimer) {
      clearInterval(cursorTimer);
      cursorTimer = 0;
      cursorOn = true;
    }
  }

  // The machine's frame: only the cells that changed are drawn, or all of
  // them where a colour did.
  function draw(page, dac, regs, blink, ccol, crow, cstart, cend, rows) {
    const t0 = performance.now();
    const heap = Module.HEAPU8;
    const all = takeColours(heap, dac, regs) || blink !== shownBlink || stats.frames === 0;
    shownBlink = blink;
    const oldCursor = cursor.row * COLS + cursor.col;
    cursor = { col: ccol, row: crow, start: cstart, end: cend };
    const newCursor = crow * COLS + ccol;
    // The rows the machine says changed, and the cursor's old and new ones.
    const look = all ? 0x1FFFFFF : rows | (1 << cursor.row) | (1 << Math.floor(oldCursor / COLS));
    let n = 0;
    for (let i = 0; i < COLS * ROWS; i++) {
      if (!(look & (1 << Math.floor(i / COLS)))) {
        i += COLS - 1;
        continue;
      }
      const ch = heap[page + i * 2], at = heap[page + i * 2 + 1];
      if (!all && ch === shown[i * 2] && at === shown[i * 2 + 1] && i !== oldCursor && i !== newCursor)
        continue;
      shown[i * 2] = ch;
      shown[i * 2 + 1] = at;
      drawCell(i);
      markRow(Math.floor(i / COLS));
      n++;
    }
    flush();
    updateTimers();
    if (all) showSample();
    const t1 = performance.now();
    stats.frames++;
    stats.cellsDrawn += n;
    stats.lastFrameCells = n;
    if (stats.firstFrameMs === null) {
      stats.firstFrameMs = t1;
      performance.mark('huem-first-frame');
    }
    stats.log.push({ cells: n, drawMs: t1 - t0, inputMs: inputAt === null ? null : t1 - inputAt });
    if (stats.log.length > 2000) stats.log.shift();
    inputAt = null;
  }

  // --- the palette as a terminal shows it ---
  // Terminal colour n is VGA attribute n with bits 0 and 2 swapped.
  const vgaOf = (n) => (n & 0b1010) | ((n & 1) << 2) | ((n & 4) >> 2);
  const css = (a) => `rgb(${rgb[a][0]}, ${rgb[a][1]}, ${rgb[a][2]})`;
  // As ls --color shows a folder with its default colours (bold as bright).
  const sampleLines = [
    [['$ ls --color', 7]],
    [['bin/', 12], ['  '], ['build.sh', 10], ['  '], ['notes.txt', 7], ['  '], ['photo.png', 13]],
    [['themes.tar.gz', 9], ['  '], ['latest', 14], ['@  '], ['fifo', 3, 0], ['  '], ['core', 15, 1]],
    [['$ ', 7], ['make', 7]],
    [['warning:', 13], [' unused variable', 7]],
    [['error:', 9], [' expected ;', 7]],
    [['PASS', 2], [' 41  '], ['FAIL', 1], [' 1  '], ['SKIP', 3], [' 2']],
    [],
  ];
  function showSample() {
    const pre = $('sample');
    pre.style.background = css(vgaOf(0));
    pre.style.color = css(vgaOf(7));
    pre.textContent = '';
    const span = (text, fg, bg) => {
      const s = document.createElement('span');
      s.textContent = text;
      if (fg !== undefined) s.style.color = css(vgaOf(fg));
      if (bg !== undefined) s.style.background = css(vgaOf(bg));
      return s;
    };
    for (const line of sampleLines) {
      for (const [text, fg, bg] of line) pre.appendChild(span(text, fg, bg));
      pre.appendChild(document.createTextNode('\n'));
    }
    for (let row = 0; row < 2; row++) {
      for (let k = 0; k < 8; k++) {
        const n = row * 8 + k;
        pre.appendChild(span(String(n).padStart(3, ' ') + ' ', n));
      }
      pre.appendChild(document.createTextNode('\n'));
      for (let k = 0; k < 8; k++) pre.appendChild(span('    ', undefined, row * 8 + k));
      pre.appendChild(document.createTextNode('\n'));
    }
  }

  // --- the program's turns ---
  let wakeUp = null, waitTimer = 0;
  const channel = new MessageChannel();
  channel.port1.onmessage = () => resume();
  function wait(ms, wake) {
    stats.turns++;
    wakeUp = wake;
    if (ms <= 0) channel.port2.postMessage(0);
    else waitTimer = setTimeout(resume, ms);
  }
  function resume() {
    if (!wakeUp) return;
    const w = wakeUp;
    wakeUp = null;
    clearTimeout(waitTimer);
    w();
  }

  // --- files ---
  function download(name, bytes) {
    stats.downloads.push({ name, size: bytes.length });
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
    say(`Saved as ${name}: your browser has it as a download.`);
  }

  let running = false;
  async function takeFile(file) {
    if (!running || !file) return;
    const bytes = new Uint8Array(await file.slice(0, Module._web_file_bytes_read()).arrayBuffer());
    const name = Module.UTF8ToString(Module._web_page_file_name(text(file.name)));
    Module.FS.writeFile(name, bytes);
    Module._web_load_page_file(text(name));
    say(name === file.name ? `Loading ${name}` : `Loading ${file.name} as ${name}`);
    canvas.focus();
    resume();
  }

  function ended(code) {
    running = false;
    stats.ended = code;
    $('editor').hidden = true;
    const box = $('ended');
    box.textContent = 'HUEM has ended. To start it again, reload the page (F5), or press ';
    const again = document.createElement('button');
    again.textContent = 'Start again';
    again.onclick = () => location.reload();
    box.appendChild(again);
    box.appendChild(document.createTextNode(
      '. A palette you saved is in your downloads: Load takes it back.'));
    box.hidden = false;
    again.focus();
  }

  window.huemPage = { draw, wait, download, ended, stats };

  // Calls into the program are made directly, not with ccall: while the
  // program waits in huem_page_wait, ccall would take any call for one
  // that waits too and hand back a promise. Strings go through a buffer of
  // the program's.
  const TEXT_ROOM = 512;
  let textBuffer = 0;
  function text(s, slot = 0) {
    if (!textBuffer) textBuffer = Module._web_text_buffer();
    const at = textBuffer + slot * TEXT_ROOM;
    Module.stringToUTF8(s, at, TEXT_ROOM);
    return at;
  }

  // --- input ---
  const modifiers = (e) => (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
  function pressKey(key, code, mods) {
    if (!running) return false;
    const taken = Module._web_key(text(key, 0), text(code, 1), mods);
    if (taken) {
      if (inputAt === null) inputAt = performance.now();
      resume();
    }
    return taken !== 0;
  }
  // Alt-L, by key or button, opens the browser's file picker: a page's
  // files are the user's, not in the program's memory. The file chosen
  // goes into the editor's own Load dialog (takeFile).
  const openPicker = () => { if (running) $('picker').click(); };
  canvas.addEventListener('keydown', (e) => {
    // Shift with Ctrl (the browser's own tools) stays the browser's.
    if (e.ctrlKey && e.shiftKey) return;
    if (e.altKey && !e.ctrlKey && e.code === 'KeyL') {
      e.preventDefault();
      openPicker();
      return;
    }
    if (pressKey(e.key, e.code, modifiers(e))) e.preventDefault();
  });
  // Alt alone would take some browsers to their menu bar.
  canvas.addEventListener('keyup', (e) => { if (e.key === 'Alt') e.preventDefault(); });

  function cellOf(e) {
    const r = canvas.getBoundingClientRect();
    const col = Math.floor((e.clientX - r.left) * COLS / r.width);
    const row = Math.floor((e.clientY - r.top) * ROWS / r.height);
    return [Math.min(Math.max(col, 0), COLS - 1), Math.min(Math.max(row, 0), ROWS - 1)];
  }
  function pointer(e, buttons) {
    if (!running) return;
    const [col, row] = cellOf(e);
    Module._web_pointer(col, row, buttons);
    if (inputAt === null) inputAt = performance.now();
    resume();
  }
  // Pointer events' buttons are the driver's bits: 1 left, 2 right, 4
  // middle. A touch is a left press.
  canvas.addEventListener('pointerdown', (e) => {
    canvas.focus();
    canvas.setPointerCapture(e.pointerId);
    pointer(e, e.pointerType === 'touch' ? 1 : e.buttons & 7);
    e.preventDefault();
  });
  canvas.addEventListener('pointermove', (e) => {
    pointer(e, e.pointerType === 'touch' ? (e.buttons ? 1 : 0) : e.buttons & 7);
  });
  canvas.addEventListener('pointerup', (e) => {
    pointer(e, e.pointerType === 'touch' ? 0 : e.buttons & 7);
  });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  // A notch is 100 pixels or 3 lines in the browsers' wheel events; a
  // touchpad's small steps add up to notches.
  let wheelRest = 0;
  canvas.addEventListener('wheel', (e) => {
    e.preventDefault();
    if (!running) return;
    wheelRest += e.deltaMode === 0 ? e.deltaY / 100 : e.deltaMode === 1 ? e.deltaY / 3 : e.deltaY;
    const notches = Math.trunc(wheelRest);
    if (notches === 0) return;
    wheelRest -= notches;
    const [col, row] = cellOf(e);
    Module._web_wheel(col, row, notches);
    if (inputAt === null) inputAt = performance.now();
    resume();
  }, { passive: false });

  for (const b of document.querySelectorAll('#keys button[data-key]')) {
    b.addEventListener('click', () => {
      const code = b.dataset.key;
      pressKey(code.slice(3).toLowerCase(), code, 4);
      canvas.focus();
    });
  }
  const picker = $('picker');
  $('load').addEventListener('click', openPicker);
  picker.addEventListener('change', () => {
    takeFile(picker.files[0]);
    picker.value = '';
  });
  document.addEventListener('dragover', (e) => {
    e.preventDefault();
    document.body.classList.add('dropping');
  });
  document.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
  document.addEventListener('drop', (e) => {
    e.preventDefault();
    document.body.classList.remove('dropping');
    const files = e.dataTransfer && e.dataTransfer.files;
    if (files && files.length) takeFile(files[0]);
  });

  // --- the screen's size: the largest whole scale that fits, or smaller
  // than 1 where even the 640x400 screen does not fit: never cut ---
  // Room is kept for the side column (preview, help, buttons) beside the
  // screen where the window is wide enough; else it goes under the screen.
  const SIDE_PX = 300, MARGIN_PX = 16;
  function fit() {
    const high = (window.innerHeight - MARGIN_PX) / HEIGHT;
    const besides = Math.min((window.innerWidth - SIDE_PX - 2 * MARGIN_PX) / WIDTH, high);
    const alone = Math.min((window.innerWidth - MARGIN_PX) / WIDTH, high);
    const room = besides >= 1 ? besides : alone;
    const scale = room >= 1 ? Math.floor(room) : Math.max(room, 0.05);
    canvas.style.width = `${WIDTH * scale}px`;
    canvas.style.height = `${HEIGHT * scale}px`;
    stats.scale = scale;
  }
  window.addEventListener('resize', fit);

  // --- start: the font, then the program ---
  async function start() {
    const response = await fetch('vga-font.bin');
    if (!response.ok) throw new Error(`the font vga-font.bin did not load (${response.status})`);
    font = new Uint8Array(await response.arrayBuffer());
    $('editor').hidden = false;
    fit();
    window.Module = {
      huemPage: window.huemPage,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onRuntimeInitialized: () => { running = true; },
      onAbort: (what) => needs(`HUEM stopped: ${what}. Reload the page to start again.`),
    };
    const script = document.createElement('script');
    script.src = 'huem.js';
    script.onerror = () => needs('The program huem.js did not load: reload the page.');
    document.body.appendChild(script);
    canvas.focus();
  }
  start().catch((e) => needs(`HUEM could not start: ${e.message}. Reload the page.`));
})();
