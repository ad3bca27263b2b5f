// The page's side of zenovar's screen: the 640x480 palette picture on the canvas, scaled by
// whole device pixels, and the canvas's keys and pointer queued for the program (which maps
// them, in platform/web/WebInput.cpp, through the same key table as the window).
'use strict';

// The browser's key names that are named keys of the program, by our name (the key table of
// platform/keys). The keypad's copies (with Num Lock off) get the "Kp" prefix.
const ZvNamedKeys = {
  Backspace: 'Backspace', Tab: 'Tab', Enter: 'Enter', Escape: 'Esc',
  F1: 'F1', F2: 'F2', F3: 'F3', F4: 'F4', F5: 'F5', F6: 'F6',
  F7: 'F7', F8: 'F8', F9: 'F9', F10: 'F10', F11: 'F11', F12: 'F12',
  Home: 'Home', ArrowUp: 'Up', PageUp: 'PgUp', ArrowLeft: 'Left', ArrowRight: 'Right',
  End: 'End', ArrowDown: 'Down', PageDown: 'PgDn', Insert: 'Ins', Delete: 'Del',
};

// Page event kinds, as WebInput.h numbers them.
const ZvKind = { NamedKey: 1, Text: 2, Chord: 3, PointerMoved: 4, ButtonDown: 5 };

// A touch held this long without moving is a right press.
const ZvHoldMs = 500;
const ZvHoldSlack = 10;  // CSS pixels a held finger may wander

class ZvScreen {
  constructor(canvas) {
    this.canvas = canvas;
    this.context = canvas.getContext('2d', { alpha: false });
    this.image = this.context.createImageData(640, 480);
    this.rgba = new Uint32Array(this.image.data.buffer);
    this.picture = new Uint8Array(640 * 480);  // the palette indices presented last
    this.palette = new Uint32Array(32);
    this.queue = [];
    this.wake = null;
    this.presents = 0;
    this.dirty = null;          // what draw() changed since the last show()
    this.waits = 0;             // blocking waits begun: the program is idle, its frame shown
    this.firstFrameMs = null;   // performance.now() at the first present
    this.fullFrameMs = null;    // and at the first wait for input, the first screen complete
    this.lastWaitMs = null;
    this.leftAlt = false;
    this.hold = null;
    const channel = new MessageChannel();
    this.turnPort = channel.port2;
    this.turnWaiters = [];
    channel.port1.onmessage = () => { const w = this.turnWaiters.shift(); if (w) w(); };
    this.listen();
    this.fit();
  }

  setPalette(rgb) {
    const probe = new Uint8Array(new Uint32Array([0x01020304]).buffer);
    const little = probe[0] === 4;
    for (let i = 0; i < 32; i++) {
      const r = rgb[3 * i], g = rgb[3 * i + 1], b = rgb[3 * i + 2];
      this.palette[i] = little ? (0xFF000000 | (b << 16) | (g << 8) | r) >>> 0
                               : ((r << 24) | (g << 16) | (b << 8) | 0xFF) >>> 0;
    }
  }

  // Only the changed parts go to the canvas, as the window sends only changed rectangles.
  draw(heap, pixels, x, y, w, h) {
    for (let row = y; row < y + h; row++) {
      const at = row * 640 + x;
      const part = heap.subarray(pixels + at, pixels + at + w);
      this.picture.set(part, at);
      for (let i = 0; i < w; i++) this.rgba[at + i] = this.palette[part[i] & 0x1F];
    }
    // The changed parts of one present go to the canvas together, in show().
    const d = this.dirty;
    if (!d) {
      this.dirty = { x1: x, y1: y, x2: x + w, y2: y + h };
    } else {
      d.x1 = Math.min(d.x1, x); d.y1 = Math.min(d.y1, y);
      d.x2 = Math.max(d.x2, x + w); d.y2 = Math.max(d.y2, y + h);
    }
  }

  show() {
    const d = this.dirty;
    if (!d) return;
    this.dirty = null;
    this.context.putImageData(this.image, 0, 0, d.x1, d.y1, d.x2 - d.x1, d.y2 - d.y1);
    if (this.firstFrameMs === null) {
      this.firstFrameMs = performance.now();
      this.canvas.dispatchEvent(new Event('zvfirstframe'));
    }
    this.presents++;
  }

  take() { return this.queue.shift(); }

  // Sleeps until input arrives or ms pass (ms < 0: until input): no timer runs while idle.
  wait(ms) {
    if (this.queue.length) return Promise.resolve();
    return new Promise((resolve) => {
      let timer = null;
      this.wake = () => { this.wake = null; if (timer !== null) clearTimeout(timer); resolve(); };
      if (ms >= 0) timer = setTimeout(() => { this.wake = null; resolve(); }, ms);
    });
  }

  // One turn of the browser's event loop (painting, input), without the clamping of timers.
  giveTurn() {
    return new Promise((resolve) => { this.turnWaiters.push(resolve); this.turnPort.postMessage(0); });
  }

  waiting() {
    this.waits++;
    this.lastWaitMs = performance.now();
    if (this.fullFrameMs === null) this.fullFrameMs = this.lastWaitMs;  // the first screen complete
    if (this.onWaiting) this.onWaiting();
  }

  push(event) {
    this.queue.push(event);
    if (this.wake) this.wake();
  }

  // The largest whole scale in device pixels that fits; below 640x480 a smooth 4:3 fit.
  fit() {
    const area = this.canvas.parentElement;
    const ratio = window.devicePixelRatio || 1;
    const availW = Math.max(area.clientWidth, 1), availH = Math.max(area.clientHeight, 1);
    const scale = Math.floor(Math.min(availW * ratio / 640, availH * ratio / 480));
    let w, h;
    if (scale >= 1) {
      w = 640 * scale / ratio;
      h = 480 * scale / ratio;
      this.canvas.classList.remove('smooth');
    } else {
      w = Math.min(availW, availH * 4 / 3);
      h = w * 3 / 4;
      this.canvas.classList.add('smooth');
    }
    this.canvas.style.width = w + 'px';
    this.canvas.style.height = h + 'px';
  }

  // The pointer on the canvas in device pixels, with the canvas's size in device pixels.
  pointer(kind, e, button) {
    const box = this.canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    this.push({
      kind, button,
      x: Math.floor((e.clientX - box.left) * ratio), y: Math.floor((e.clientY - box.top) * ratio),
      canvasW: Math.max(1, Math.round(box.width * ratio)), canvasH: Math.max(1, Math.round(box.height * ratio)),
    });
  }

  key(e) {
    const altGraph = e.getModifierState && e.getModifierState('AltGraph');
    const leftAlt = this.leftAlt && e.altKey && !altGraph;
    const mods = { shift: e.shiftKey, ctrl: e.ctrlKey && !altGraph, leftAlt };
    if (e.code === 'AltLeft' || e.key === 'Alt') {
      e.preventDefault();  // Alt alone would reach the browser's menu
      return;
    }
    if (e.key === 'Enter' && e.altKey) {
      e.preventDefault();
      if (!e.repeat) this.toggleFullscreen();
      return;
    }
    let name = ZvNamedKeys[e.key];
    if (name !== undefined) {
      if (e.code.startsWith('Numpad')) name = 'Kp' + name;
      e.preventDefault();
      this.push({ kind: ZvKind.NamedKey, text: name, ...mods });
      return;
    }
    const letter = /^Key([A-Z])$/.exec(e.code), digit = /^Digit([0-9])$/.exec(e.code);
    if (leftAlt) {
      // Alt with a letter or digit of the key's place; the browser's own Alt shortcuts never run.
      e.preventDefault();
      const ch = letter ? letter[1].toLowerCase() : digit ? digit[1] : '';
      if (ch) this.push({ kind: ZvKind.Chord, text: ch, ...mods });
      return;
    }
    if (mods.ctrl) {
      if (letter) {
        e.preventDefault();
        this.push({ kind: ZvKind.Chord, text: letter[1].toLowerCase(), ...mods });
      }
      return;  // Ctrl with other keys stays the browser's (zoom and the like)
    }
    if ([...e.key].length === 1) {
      // A character as the keyboard layout types it (AltGr included).
      e.preventDefault();
      this.push({ kind: ZvKind.Text, text: e.key, ...mods });
    }
  }

  toggleFullscreen() {
    const page = document.documentElement;
    if (document.fullscreenElement) {
      if (navigator.keyboard && navigator.keyboard.unlock) navigator.keyboard.unlock();
      document.exitFullscreen().catch(() => {});
      return;
    }
    if (!page.requestFullscreen) return;
    page.requestFullscreen().then(() => {
      // Esc then reaches the program instead of leaving fullscreen, where the browser allows.
      if (navigator.keyboard && navigator.keyboard.lock) navigator.keyboard.lock(['Escape']).catch(() => {});
    }).catch(() => {});
  }

  listen() {
    const canvas = this.canvas;
    canvas.addEventListener('keydown', (e) => {
      if (e.code === 'AltLeft') this.leftAlt = true;
      this.key(e);
    });
    canvas.addEventListener('keyup', (e) => {
      if (e.code === 'AltLeft') { this.leftAlt = false; e.preventDefault(); }
    });
    canvas.addEventListener('blur', () => { this.leftAlt = false; });
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    canvas.addEventListener('pointermove', (e) => {
      if (this.hold && Math.hypot(e.clientX - this.hold.x, e.clientY - this.hold.y) > ZvHoldSlack) this.endHold();
      this.pointer(ZvKind.PointerMoved, e, 0);
    });
    canvas.addEventListener('pointerdown', (e) => {
      canvas.focus();
      e.preventDefault();
      if (e.pointerType === 'touch') {
        this.endHold();
        this.pointer(ZvKind.ButtonDown, e, 0);
        const timer = setTimeout(() => { this.hold = null; this.pointer(ZvKind.ButtonDown, e, 1); }, ZvHoldMs);
        this.hold = { timer, x: e.clientX, y: e.clientY };
        return;
      }
      if (e.button === 0 || e.button === 2) this.pointer(ZvKind.ButtonDown, e, e.button === 0 ? 0 : 1);
    });
    const release = () => this.endHold();
    canvas.addEventListener('pointerup', release);
    canvas.addEventListener('pointercancel', release);
    // The area changes with the window, and with the page's own parts around it (the run line).
    new ResizeObserver(() => this.fit()).observe(this.canvas.parentElement);
    window.addEventListener('resize', () => this.fit());
    document.addEventListener('fullscreenchange', () => this.fit());
    this.watchRatio();
  }

  endHold() {
    if (!this.hold) return;
    clearTimeout(this.hold.timer);
    this.hold = null;
  }

  // A change of zoom or of screen changes devicePixelRatio without a resize of the page.
  watchRatio() {
    const query = window.matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    query.addEventListener('change', () => { this.fit(); this.watchRatio(); }, { once: true });
  }
}
