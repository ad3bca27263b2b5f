// The figures of the browser build, printed: the page's transfer size (raw and gzip), the
// time from navigation to the first full frame in headless Chromium, the CPU of the page's
// renderer idle and with the pointer moving, the core's compute in WebAssembly (under Node
// and in a page) against native, and one Old Style run through the page's window.
// Usage: node bench/web_figures.mjs [NATIVE_BUILD_DIR] [WEB_DIR] [WEB_BUILD_DIR] [CPU_SECONDS]
// Build first: the native build, then scripts/build-web.sh. The native window's Old Style run
// is bench/generators_window's figure (the same run under Xvfb).
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { openPage, pagePoint, serveDirectory, startBrowser, waitForIdle } from '../tests/web/harness.mjs';

const native = resolve(process.argv[2] || 'build/release');
const web = resolve(process.argv[3] || 'build/web');
const webBuild = resolve(process.argv[4] || 'build/web-build');
const cpuSeconds = Number(process.argv[5] || 30);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// --- transfer size ---
console.log('Transfer size of the page (every file it loads):');
let raw = 0, gz = 0, core = 0, coreGz = 0;
for (const name of readdirSync(web).sort()) {
  const bytes = readFileSync(join(web, name));
  const packed = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  gz += packed;
  if (/^(index\.html|zenovar\.js|zenovar\.wasm|screen\.js|page\.js)$/.test(name)) {
    core += bytes.length;
    coreGz += packed;
  }
  console.log(`  ${name.padEnd(14)} ${String(bytes.length).padStart(8)} B  gzip ${String(packed).padStart(7)} B`);
}
console.log(`  .html + .js + .wasm: ${core} B, gzip ${coreGz} B; all files: ${raw} B, gzip ${gz} B`);

// --- CPU time of a process, from /proc ---
const ticksPerSecond = 100;
function cpuSecondsOf(pid) {
  const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
  const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  return (Number(fields[11]) + Number(fields[12])) / ticksPerSecond;
}
function renderers(browserPid) {
  const all = readdirSync('/proc').filter((p) => /^\d+$/.test(p));
  const children = (pid) => all.filter((p) => {
    try { return readFileSync(`/proc/${p}/stat`, 'utf8').split(') ')[1].split(' ')[1] === String(pid); } catch { return false; }
  });
  const found = [];
  const walk = (pid) => {
    for (const child of children(pid)) {
      try {
        if (readFileSync(`/proc/${child}/cmdline`, 'utf8').includes('--type=renderer')) found.push(child);
      } catch { /* gone */ }
      walk(child);
    }
  };
  walk(browserPid);
  return found;
}
const rendererCpu = (pid) => renderers(pid).reduce((sum, p) => { try { return sum + cpuSecondsOf(p); } catch { return sum; } }, 0);

const server = await serveDirectory(web);
const { browser, close } = await startBrowser();
const browserPid = browser.process().pid;

// --- the core's compute: GenerateMap per layout with its first answers ---
const batches = '51';
const parse = (text) => Object.fromEntries(text.trim().split('\n').map((l) => { const [n, us] = l.split(' '); return [n, Number(us)]; }));
const nativeTimes = parse(execFileSync(join(native, 'tests/web/generate_check'), ['--time', batches], { encoding: 'utf8' }));
const nodeTimes = parse(execFileSync(process.execPath, ['--no-experimental-fetch', join(webBuild, 'tests/web/generate_check.js'),
  '--time', batches], { encoding: 'utf8' }));
const dir = mkdtempSync(join(tmpdir(), 'zv-figures-'));
for (const name of ['generate_check.js', 'generate_check.wasm']) copyFileSync(join(webBuild, 'tests/web', name), join(dir, name));
writeFileSync(join(dir, 'index.html'), '<!DOCTYPE html><meta charset="utf-8"><link rel="icon" href="data:,"><script>' +
  `var Module = { arguments: ['--time', '${batches}'], out: [], print: (l) => Module.out.push(l), ` +
  'onExit: () => { window.done = true; }, postRun: [() => { window.done = true; }] };</script>' +
  '<script src="generate_check.js"></script>');
const coreServer = await serveDirectory(dir);
const { page } = await openPage(browser, coreServer.url);
await page.goto(coreServer.url);
await page.waitForFunction(() => window.done, { timeout: 120000 });
const pageTimes = parse((await page.evaluate(() => Module.out.join('\n'))));
await page.close();
await coreServer.close();
rmSync(dir, { recursive: true, force: true });
console.log('GenerateMap with the first answers, median time of one run:');
console.log('  layout               native    Node (x native)    Chromium (x native)');
for (const [name, us] of Object.entries(nativeTimes)) {
  console.log(`  ${name.padEnd(20)} ${us.toFixed(0).padStart(6)} us ${nodeTimes[name].toFixed(0).padStart(7)} us (${(nodeTimes[name] / us).toFixed(2)})` +
    ` ${pageTimes[name].toFixed(0).padStart(9)} us (${(pageTimes[name] / us).toFixed(2)})`);
}


// --- navigation to the first full frame ---
const firstFrames = [], fullFrames = [];
for (let i = 0; i < 7; i++) {
  const context = await browser.createBrowserContext();
  const { page } = await openPage(context, server.url);
  await page.goto(server.url);
  await waitForIdle(page);
  const t = await page.evaluate(() => ({ first: window.zvScreen.firstFrameMs, full: window.zvScreen.fullFrameMs }));
  firstFrames.push(t.first);
  fullFrames.push(t.full);
  await context.close();
}
console.log(`Navigation to the first full frame (median of 7 fresh loads): ${median(fullFrames).toFixed(0)} ms ` +
  `(first present ${median(firstFrames).toFixed(0)} ms)`);

// --- CPU of the renderer, idle and with the pointer moving ---
{
  const { page } = await openPage(browser, server.url);
  await page.goto(server.url);
  await waitForIdle(page);
  await sleep(1000);
  let before = rendererCpu(browserPid);
  await sleep(cpuSeconds * 1000);
  const idle = (rendererCpu(browserPid) - before) / cpuSeconds * 100;
  console.log(`CPU of the page's renderer with no input for ${cpuSeconds} s: ${idle.toFixed(2)} % of a core`);
  const a = await pagePoint(page, 40, 40), b = await pagePoint(page, 440, 440);
  before = rendererCpu(browserPid);
  const end = Date.now() + cpuSeconds * 1000;
  let step = 0;
  while (Date.now() < end) {
    const f = (step++ % 200) / 200;
    await page.mouse.move(a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f);
    await sleep(16);
  }
  const moving = (rendererCpu(browserPid) - before) / cpuSeconds * 100;
  console.log(`CPU of the page's renderer with the pointer moving over the map for ${cpuSeconds} s: ${moving.toFixed(2)} % of a core`);

  // --- one Old Style run with its first answers through the page's window ---
  const runs = [];
  for (let i = 0; i < 3; i++) {
    await page.reload();
    await waitForIdle(page);
    const click = async (x, y) => { const p = await pagePoint(page, x, y); await page.mouse.click(p.x, p.y); };
    await click(560, 240);  // the "Layout" tab
    await sleep(200);
    await click(560, 283);  // row 1: "Old Style"
    await page.waitForFunction(() => window.zvScreen.picture.subarray(180 * 640 + 484, 180 * 640 + 640).includes(15));
    for (let k = 0; k < 4; k++) {
      const waits = await page.evaluate(() => window.zvScreen.waits);
      await page.keyboard.press('Enter');
      await waitForIdle(page, waits);
    }
    const waits = await page.evaluate(() => window.zvScreen.waits);
    const start = await page.evaluate(() => performance.now());
    await page.keyboard.press('Enter');  // the last field: the run starts
    await waitForIdle(page, waits);
    runs.push(await page.evaluate((s) => window.zvScreen.lastWaitMs - s, start));
  }
  console.log(`One Old Style run with its first answers through the page's window (median of 3): ${median(runs).toFixed(0)} ms ` +
    '(native window: bench/generators_window; 7 boxes x 250 ms + 100 ms = 1850 ms by design)');
  await page.close();
}

await close();
await server.close();
