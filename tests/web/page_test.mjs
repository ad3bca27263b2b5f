// zenovar's page in headless Chromium, from a static server on loopback, against the native
// programs: the first frame, seeded runs saved with F2, a dropped .ZVR loaded, saved and
// downloaded, the folder kept over a reload, one tab only, a bad ?seed=, QUIT, the keys the
// browser must not act on, Alt+Enter; and no request leaves the server, no console error.
// Usage: node page_test.mjs NATIVE_BUILD_DIR [WEB_DIR]   (CI=true: a missing tool fails)
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { unzipSync } from 'fflate';
import {
  ChromiumPath, decodePalettePng, openPage, pagePoint, readPicture, serveDirectory, startBrowser, waitForIdle,
} from './harness.mjs';

const native = resolve(process.argv[2] || 'build/release');
const web = resolve(process.argv[3] || 'build/web');
const inCi = process.env.CI === 'true';
for (const [what, path] of [['Chromium', ChromiumPath], ['the web build', join(web, 'zenovar.wasm')],
  ['zvmap', join(native, 'zvmap/zvmap')], ['first_frame', join(native, 'tests/web/first_frame')]]) {
  if (existsSync(path)) continue;
  console.log(`${inCi ? 'FAIL' : 'SKIP'}: ${what} is missing (${path})`);
  process.exit(inCi ? 1 : 0);
}

const White = 15, Blue = 1;
const tmp = mkdtempSync(join(tmpdir(), 'zv-page-'));
const failures = [];
const check = (ok, what) => { console.log(`${ok ? 'ok' : 'FAIL'}: ${what}`); if (!ok) failures.push(what); };
// Its messages on standard error ("wrote ...") are shown only when it fails.
const zvmap = (...args) => execFileSync(join(native, 'zvmap/zvmap'), args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const server = await serveDirectory(web);
const { browser, close } = await startBrowser();
const problems = [];

async function open(path = '') {
  const { page } = await openPage(browser, server.url, problems);
  await page.goto(server.url + path);
  return page;
}

// --- the page's screen as the tests of the window read it ---
async function pixel(page, x, y) {
  return page.evaluate((px, py) => window.zvScreen.picture[py * 640 + px], x, y);
}
async function countColour(page, x, y, w, h, colour) {
  return page.evaluate((a) => {
    let n = 0;
    for (let row = a.y; row < a.y + a.h; row++)
      for (let col = a.x; col < a.x + a.w; col++) if (window.zvScreen.picture[row * 640 + col] === a.colour) n++;
    return n;
  }, { x, y, w, h, colour });
}
async function until(what, test, ms = 30000) {
  const deadline = Date.now() + ms;
  while (!(await test())) {
    if (Date.now() > deadline) throw new Error('timed out waiting for ' + what);
    await sleep(20);
  }
}
async function click(page, x, y, button = 'left') {
  const p = await pagePoint(page, x, y);
  await page.mouse.click(p.x, p.y, { button });
}
// A dialog's question shows its white label in the prompt strip.
const waitPrompt = (page) => until('the prompt', async () => (await countColour(page, 484, 180, 156, 10, White)) >= 10);
// The menu takes clicks again: the "show lines" box turns white and back blue under two clicks.
async function waitMenu(page) {
  for (const colour of [White, Blue]) {
    await until('the menu', async () => {
      await click(page, 489, 157);
      for (let i = 0; i < 25; i++) {
        if ((await pixel(page, 486, 154)) === colour) return true;
        await sleep(20);
      }
      return false;
    }, 180000);
  }
}
async function folderFile(page, name) {
  const b64 = await page.evaluate((n) => {
    const { FS } = window.Module;
    const path = '/game/' + n;
    if (!FS.analyzePath(path).exists) return null;
    const bytes = FS.readFile(path);
    let s = '';
    for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(s);
  }, name);
  return b64 === null ? null : Buffer.from(b64, 'base64');
}
async function waitSaved(page, name) {
  await until(name + ' in the folder', async () => (await folderFile(page, name)) !== null, 60000);
  // and written back to the browser's storage
  await until('the folder written back', () => page.evaluate(() => !window.zvPage.saving && !window.zvPage.changed));
}
function sameHostFiles(page, dir) {
  return Promise.all(['XYPLAN.DAT', 'HOMEWRLD.INI', 'WORMHOLE.TXT'].map(async (name) => {
    const ours = await folderFile(page, name);
    return ours !== null && ours.equals(readFileSync(join(dir, name)));
  })).then((all) => all.every(Boolean));
}
async function runLine(page) {
  await until('the run line', () => page.evaluate(() => !document.getElementById('recipe').hidden));
  return page.evaluate(() => document.getElementById('recipe-line').textContent);
}
function zvmapFromLine(line, dir) {
  const args = line.split(' ');
  if (args[0] !== 'zvmap') throw new Error('not a zvmap line: ' + line);
  zvmap(...args.slice(1), '--out', dir);
}

try {
  // --- the first frame: the standard map of an empty folder, as the native program draws it ---
  const nativeFrame = join(tmp, 'native.frame');
  mkdirEmpty(join(tmp, 'empty'));
  execFileSync(join(native, 'tests/web/first_frame'), [join(tmp, 'empty'), nativeFrame], { stdio: ['ignore', 'pipe', 'pipe'] });
  let page = await open('?seed=0x1234ABCD');
  await waitForIdle(page);
  const first = await readPicture(page);
  check(first.equals(readFileSync(nativeFrame)), 'the first frame equals the native first frame, pixel for pixel');

  // --- Circle with its first answers through real clicks and keys, then F2 ---
  await click(page, 560, 240);  // the middle tab: "Layout"
  await sleep(100);
  await click(page, 560, 306);  // its row 2: "Circle"
  await waitPrompt(page);
  for (let i = 0; i < 3; i++) await page.keyboard.press('Enter');
  const presentsBefore = await page.evaluate(() => window.zvScreen.presents);
  await page.keyboard.press('Enter');  // the last field: the run with its seven progress boxes
  await waitMenu(page);
  const presentsDuring = (await page.evaluate(() => window.zvScreen.presents)) - presentsBefore;
  check(presentsDuring >= 7, `the seven progress boxes are shown while the run goes on (${presentsDuring} presents)`);
  const circleLine = await runLine(page);
  await page.keyboard.press('F2');
  await waitSaved(page, 'WORMHOLE.TXT');
  const circleDir = join(tmp, 'circle');
  zvmap('generate', 'circle', '--seed', '0x1234ABCD', '--out', circleDir);
  check(await sameHostFiles(page, circleDir), 'Circle + F2: the host files equal zvmap generate circle --seed 0x1234ABCD');
  const lineDir = join(tmp, 'circle-line');
  zvmapFromLine(circleLine, lineDir);
  check(await sameHostFiles(page, lineDir), `Circle + F2: the host files equal the line shown (${circleLine})`);

  // --- Spiral Galaxy with a typed answer ---
  await click(page, 560, 398);  // Layout row 6: "Spiral Galaxy"
  await waitPrompt(page);
  await page.keyboard.press('Escape');  // clears the field
  await page.keyboard.type('321');
  await page.keyboard.press('Enter');
  await waitMenu(page);
  const spiralLine = await until('a new run line', async () => (await runLine(page)) !== circleLine).then(() => runLine(page));
  await page.keyboard.press('F2');
  await until('the Spiral map saved', async () => {
    const saved = await folderFile(page, 'XYPLAN.DAT');
    return saved !== null && !saved.equals(readFileSync(join(circleDir, 'XYPLAN.DAT')));
  }, 60000);
  await waitSaved(page, 'WORMHOLE.TXT');
  const spiralDir = join(tmp, 'spiral');
  zvmap('generate', 'spiral', '--seed', spiralLine.match(/--seed (\S+)/)[1], '--planets', '321', '--out', spiralDir);
  check(spiralLine.includes('--planets 321') && await sameHostFiles(page, spiralDir),
    `Spiral with 321 planets typed: the host files equal zvmap generate (${spiralLine})`);

  // --- input keeps up while a run goes on: Esc in the progress boxes is a user break ---
  await click(page, 560, 283);  // Layout row 1: "Old Style"
  await waitPrompt(page);
  for (let i = 0; i < 4; i++) await page.keyboard.press('Enter');
  const runStart = Date.now();
  await page.keyboard.press('Enter');  // the last field: the run with its seven boxes of 250 ms
  await sleep(300);
  await page.keyboard.press('Escape');
  const LightRed = 12;
  await until('User Break!', async () => (await countColour(page, 484, 180, 156, 30, LightRed)) >= 10, 10000);
  const broke = Date.now() - runStart;
  check(broke < 1500, `Esc during Old Style's progress boxes breaks the run at once ("User Break!" after ${broke} ms of 1850)`);
  await page.keyboard.press('Enter');
  await waitMenu(page);

  // --- the picture by whole device pixels, centred; smoothly below 640 x 480 ---
  const scaling = [];
  for (const [width, height, ratio, size, smooth] of [[1280, 800, 1, 640, false], [1920, 1200, 1, 1280, false],
    [1280, 800, 2, 960, false], [600, 700, 1, 0, true]]) {
    await page.setViewport({ width, height, deviceScaleFactor: ratio });
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    const got = await page.evaluate(() => {
      const canvas = document.getElementById('screen'), box = canvas.getBoundingClientRect();
      const area = canvas.parentElement.getBoundingClientRect();
      return { w: box.width, h: box.height, smooth: canvas.classList.contains('smooth'),
        centred: Math.abs(box.left + box.width / 2 - (area.left + area.width / 2)) < 1 };
    });
    const ok = got.smooth === smooth && got.centred && Math.abs(got.w * 3 - got.h * 4) < 1 &&
      (smooth ? got.w < 640 : got.w === size);
    scaling.push(`${width}x${height}@${ratio}: ${got.w}x${got.h}${got.smooth ? ' smooth' : ''}${ok ? '' : ' (wrong)'}`);
  }
  await page.setViewport({ width: 1280, height: 800, deviceScaleFactor: 1 });
  check(!scaling.some((line) => line.includes('wrong')), `the picture is scaled by whole device pixels, 4:3, centred (${scaling.join('; ')})`);

  // --- after a reload the folder's files are still there ---
  await page.reload();
  await waitForIdle(page);
  check(await sameHostFiles(page, spiralDir), 'after a reload the folder holds the saved files');
  const listed = await page.evaluate(() => [...document.querySelectorAll('#files a')].map((a) => a.textContent));
  check(['HOMEWRLD.INI', 'WORMHOLE.TXT', 'XYPLAN.DAT'].every((n) => listed.includes(n)), 'the page lists the files');

  // --- one tab only ---
  const second = await open();
  await until('the second tab\'s notice', () => second.evaluate(() => !document.getElementById('notice').hidden), 10000);
  const secondSays = await second.evaluate(() => document.getElementById('notice').textContent);
  check(/open in another tab/.test(secondSays) && !(await second.evaluate(() => window.zvScreen !== undefined)),
    'a second tab says that zenovar is open in another tab and does not start');
  await second.close();

  // --- a .ZVR dropped in, loaded with "Load .ZVR": the map area is zvmap render's ---
  const zvr = join(tmp, 'RING.ZVR');
  zvmap('generate', 'ring', '--seed', '77', '--zvr', zvr);
  const rendered = join(tmp, 'ring.png');
  zvmap('render', zvr, '-o', rendered);
  await page.evaluate((bytes, name) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(bytes)], name));
    document.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, [...readFileSync(zvr)], 'RING.ZVR');
  await waitSaved(page, 'RING.ZVR');
  await click(page, 560, 329);  // Map tab row 3: "Load .ZVR"
  await waitPrompt(page);
  await page.keyboard.type('ring');  // found in any letter case
  await page.keyboard.press('Enter');
  await waitMenu(page);
  const expected = decodePalettePng(readFileSync(rendered));
  const shown = await readPicture(page);
  let same = expected.width === 480 && expected.height === 480;
  for (let y = 0; same && y < 480; y++)
    same = shown.subarray(y * 640, y * 640 + 480).equals(expected.pixels.subarray(y * 480, y * 480 + 480));
  check(same, 'a dropped .ZVR loaded with Load .ZVR: the map area equals zvmap render of the file');

  // --- Save .ZVR and Download give back the same bytes ---
  await click(page, 560, 352);  // Map tab row 4: "Save .ZVR"
  await waitPrompt(page);
  await page.keyboard.type('back');
  await page.keyboard.press('Enter');
  await waitSaved(page, 'back.ZVR');
  await waitMenu(page);
  check((await folderFile(page, 'back.ZVR')).equals(readFileSync(zvr)), 'Save .ZVR writes the bytes of the loaded file');
  const downloads = join(tmp, 'downloads');
  mkdirEmpty(downloads);
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.evaluate(() => [...document.querySelectorAll('#files a')].find((a) => a.textContent === 'back.ZVR').click());
  await until('the download', () => existsSync(join(downloads, 'back.ZVR')), 10000);
  await sleep(200);
  check(readFileSync(join(downloads, 'back.ZVR')).equals(readFileSync(zvr)), 'Download gives the .ZVR\'s bytes');
  await page.click('#download-all');
  await until('the zip', () => existsSync(join(downloads, 'zenovar-game.zip')), 10000);
  await sleep(200);
  const zipped = unzipSync(readFileSync(join(downloads, 'zenovar-game.zip')));
  const names = Object.keys(zipped).sort();
  let zipSame = names.join() === ['HOMEWRLD.INI', 'RING.ZVR', 'WORMHOLE.TXT', 'XYPLAN.DAT', 'back.ZVR'].sort().join();
  for (const name of names) zipSame = zipSame && Buffer.from(zipped[name]).equals(await folderFile(page, name));
  check(zipSame, `Download all gives one .zip of the folder's files (${names.join(', ')})`);

  // --- an upload of the same name in another case replaces; a file over 4 MiB is refused ---
  await page.evaluate(() => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(10)], 'ring.zvr'));
    transfer.items.add(new File([new Uint8Array(4 * 1024 * 1024 + 1)], 'BIG.ZVR'));
    document.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  });
  await waitSaved(page, 'ring.zvr');
  const afterUpload = await page.evaluate(() => ({
    files: window.zvPage.files(), said: document.getElementById('folder-message').textContent }));
  check(!afterUpload.files.includes('RING.ZVR') && !afterUpload.files.includes('BIG.ZVR') &&
    /larger than 4 MiB/.test(afterUpload.said), 'an upload replaces its name in any case; one over 4 MiB is refused');

  // --- a touch is a left press at once; held half a second without moving, a right press ---
  // (a change of touch support reloads the page)
  await page.setViewport({ width: 1280, height: 800, deviceScaleFactor: 1, hasTouch: true });
  await waitForIdle(page);
  await page.evaluate(() => {
    const screen = window.zvScreen, push = screen.push.bind(screen);
    window.zvPresses = [];
    screen.push = (e) => { if (e.kind === 5) window.zvPresses.push([e.button, performance.now()]); push(e); };
  });
  const spot = await pagePoint(page, 240, 240);
  await page.touchscreen.tap(spot.x, spot.y);
  await sleep(700);
  const tapped = await page.evaluate(() => window.zvPresses.map(([button]) => button));
  await page.touchscreen.touchStart(spot.x, spot.y);
  await sleep(700);
  await page.touchscreen.touchEnd();
  const held = await page.evaluate(() => window.zvPresses.slice(1));
  check(tapped.join() === '0' && held.length === 2 && held[0][0] === 0 && held[1][0] === 1 &&
    held[1][1] - held[0][1] >= 450, `a tap is a left press; a touch held 0.5 s adds a right press (${JSON.stringify(held)})`);
  await page.setViewport({ width: 1280, height: 800, deviceScaleFactor: 1, hasTouch: false });
  await waitForIdle(page);

  // --- Empty the folder asks first, then deletes every file ---
  await page.click('#empty-folder');
  const asked = await page.evaluate(() => !document.getElementById('empty-confirm').hidden && window.zvPage.files().length);
  await page.click('#empty-yes');
  await until('the folder emptied and written back', () => page.evaluate(() =>
    window.zvPage.files().length === 0 && !window.zvPage.saving && !window.zvPage.changed));
  check(asked > 0, `Empty the folder asks before it deletes the ${asked} files, then the folder is empty`);

  // --- QUIT ends the program; the page says so and offers to start again ---
  await page.focus('#screen');
  await page.keyboard.press('Escape');
  await until('the end', () => page.evaluate(() => window.zvEnded !== undefined), 10000);
  const endSays = await page.evaluate(() => ({ code: window.zvEnded, text: document.getElementById('notice').textContent }));
  check(endSays.code === 0 && /has ended/.test(endSays.text) && /Start again/.test(endSays.text),
    'QUIT - ESC ends zenovar: the page says so and offers to start again');

  // --- every key of the table has its browser default prevented while the canvas has focus ---
  const keys = await page.evaluate(() => Object.keys(ZvNamedKeys));
  await page.evaluate(() => {
    window.zvPrevented = [];
    window.addEventListener('keydown', (e) => window.zvPrevented.push([e.key, e.code, e.defaultPrevented]));
  });
  await page.focus('#screen');
  const sent = [];
  const press = async (key, modifier) => {
    if (modifier) await page.keyboard.down(modifier);
    await page.keyboard.press(key);
    if (modifier) await page.keyboard.up(modifier);
    sent.push(`${modifier ? modifier + '+' : ''}${key}`);
  };
  for (const key of keys) for (const modifier of [null, 'Shift', 'Control', 'Alt']) {
    if (key === 'Enter' && modifier === 'Alt') continue;  // the fullscreen toggle, below
    await press(key, modifier);
  }
  for (const key of ['Numpad7', 'Numpad8', 'NumpadEnter']) await press(key, null);
  // Alt with letters and digits and Ctrl with letters have codes; Ctrl with a digit stays the
  // browser's (the tab switch, which a page cannot stop anyway).
  for (const key of ['KeyA', 'KeyF', 'Digit1']) await press(key, 'Alt');
  for (const key of ['KeyA', 'KeyF', 'KeyR']) await press(key, 'Control');
  const seen = await page.evaluate(() => window.zvPrevented.filter(([key]) => !['Shift', 'Control', 'Alt'].includes(key)));
  const notPrevented = seen.filter(([, , prevented]) => !prevented).map(([key, code]) => `${key} (${code})`);
  check(seen.length === sent.length && notPrevented.length === 0,
    `every key of the table, alone and with Shift, Ctrl and Alt, has its default prevented (${seen.length} of ${sent.length} keys` +
    `${notPrevented.length ? '; not: ' + notPrevented.join(', ') : ''})`);
  await page.keyboard.down('Alt');
  await page.keyboard.press('Enter');
  await page.keyboard.up('Alt');
  await until('fullscreen', () => page.evaluate(() => document.fullscreenElement !== null), 5000).catch(() => {});
  const entered = await page.evaluate(() => document.fullscreenElement !== null);
  await page.keyboard.down('Alt');
  await page.keyboard.press('Enter');
  await page.keyboard.up('Alt');
  await until('windowed', () => page.evaluate(() => document.fullscreenElement === null), 5000).catch(() => {});
  const left = await page.evaluate(() => document.fullscreenElement === null);
  check(entered && left, 'Alt+Enter enters fullscreen and leaves it again');
  await page.close();

  // --- a bad ?seed= shows ZENOVAR_SEED's message instead of starting ---
  page = await open('?seed=12x');
  await until('the seed message', () => page.evaluate(() => window.zvEnded !== undefined), 20000);
  const seedSays = await page.evaluate(() => document.getElementById('notice').textContent);
  check(seedSays.includes('ZENOVAR_SEED=12x is not a 32-bit number in decimal or 0x hex'),
    'a bad ?seed= shows ZENOVAR_SEED\'s own message');
  await page.close();

  // --- a browser without IndexedDB gets a message, not a blank page ---
  {
    const { page: bare } = await openPage(browser, server.url, problems);
    await bare.evaluateOnNewDocument(() => Object.defineProperty(window, 'indexedDB', { value: undefined }));
    await bare.goto(server.url);
    const says = await bare.evaluate(() => document.getElementById('notice').textContent);
    check(/needs a browser with WebAssembly and IndexedDB/.test(says), 'a browser without IndexedDB is told what is missing');
    await bare.close();
  }
} catch (error) {
  check(false, 'the page test ran to its end: ' + (error.stack || error));
}

check(problems.length === 0, 'no console error and no request outside the static server' +
  (problems.length ? ': ' + problems.join('; ') : ''));
check(server.failures.length === 0, 'every request was served (the page declares its icon)' +
  (server.failures.length ? ': ' + server.failures.join(', ') : ''));
await close();
await server.close();
rmSync(tmp, { recursive: true, force: true });
console.log(failures.length ? `${failures.length} page test(s) failed` : 'all page tests passed');
process.exit(failures.length ? 1 : 0);

function mkdirEmpty(dir) {
  rmSync(dir, { recursive: true, force: true });
  mkdirSync(dir, { recursive: true });
}
