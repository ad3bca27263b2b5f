// The generator core built for WebAssembly makes the same maps as the native build: the
// generator check (generate_check.cpp) over thousands of seeds of every layout, with the
// first and with varied answers, under Node and natively, must print the same hashes of the
// three host files; and the hashes are those of the files zvmap generate writes for a sample
// of the printed lines.
// Usage: node exactness_test.mjs NATIVE_BUILD_DIR WEB_BUILD_DIR [SEEDS]   (CI=true: a missing tool fails)
import { execFile, execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { availableParallelism, tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { promisify } from 'node:util';
import { FnvStart, fnv1a } from './harness.mjs';

const native = resolve(process.argv[2] || 'build/release');
const webBuild = resolve(process.argv[3] || 'build/web-build');
const seeds = Number(process.argv[4] || 10000);
const nativeCheck = join(native, 'tests/web/generate_check');
const webCheck = join(webBuild, 'tests/web/generate_check.js');
const zvmap = join(native, 'zvmap/zvmap');
for (const path of [nativeCheck, webCheck, zvmap]) {
  if (existsSync(path)) continue;
  const inCi = process.env.CI === 'true';
  console.log(`${inCi ? 'FAIL' : 'SKIP'}: ${path} is missing`);
  process.exit(inCi ? 1 : 0);
}

const run = promisify(execFile);
const shards = Math.max(1, Math.min(6, availableParallelism() - 1));
const perShard = Math.ceil(seeds / shards);
// Seeds from 1 and from a high start, so both small and large seed values are met.
const starts = [];
for (let s = 0; s < shards; s++) starts.push(s % 2 ? 0x80000000 + s * perShard : 1 + s * perShard);
const options = { maxBuffer: 1 << 30, encoding: 'utf8' };
const started = Date.now();
const [nativeOut, webOut] = await Promise.all([
  Promise.all(starts.map((first) => run(nativeCheck, [String(first), String(perShard)], options))),
  // Node's built-in fetch breaks the loader of Debian's Emscripten.
  Promise.all(starts.map((first) => run(process.execPath, ['--no-experimental-fetch', webCheck, String(first),
    String(perShard)], options))),
]);
const nativeLines = nativeOut.flatMap((r) => r.stdout.trimEnd().split('\n'));
const webLines = webOut.flatMap((r) => r.stdout.trimEnd().split('\n'));

let failed = false;
const differ = nativeLines.filter((line, i) => line !== webLines[i]);
const maps = nativeLines.length;
if (webLines.length !== maps || differ.length) {
  failed = true;
  console.log(`FAIL: ${differ.length} of ${maps} maps differ between WebAssembly and native; first: ${differ.slice(0, 5).join(' | ')}`);
} else {
  console.log(`ok: ${maps} maps (${seeds} seeds of every layout, first and varied answers) are the same in ` +
    `WebAssembly under Node as natively (${((Date.now() - started) / 1000).toFixed(1)} s)`);
}
const outcomes = {};
for (const line of nativeLines) outcomes[line.split(' ')[1]] = (outcomes[line.split(' ')[1]] || 0) + 1;
console.log('   outcomes: ' + JSON.stringify(outcomes));

// The hashes are those of zvmap generate's files: every 997th line, made again by zvmap.
const dir = mkdtempSync(join(tmpdir(), 'zv-exact-'));
let sampled = 0, wrong = 0;
for (let i = 0; i < nativeLines.length; i += 997) {
  const [hash, outcome, ...line] = nativeLines[i].split(' ');
  if (outcome !== 'finished') continue;
  rmSync(dir, { recursive: true, force: true });
  execFileSync(zvmap, [...line.slice(1), '--out', dir], { stdio: ['ignore', 'ignore', 'pipe'] });
  let h = FnvStart;
  for (const name of ['XYPLAN.DAT', 'HOMEWRLD.INI', 'WORMHOLE.TXT']) h = fnv1a(h, readFileSync(join(dir, name)));
  sampled++;
  if (h.toString(16).padStart(16, '0') !== hash) {
    wrong++;
    console.log(`FAIL: zvmap ${line.slice(1).join(' ')} writes other files than the check hashed`);
  }
}
rmSync(dir, { recursive: true, force: true });
if (wrong) failed = true;
else console.log(`ok: ${sampled} sampled lines make with zvmap generate the files the check hashed`);
process.exit(failed ? 1 : 0);
