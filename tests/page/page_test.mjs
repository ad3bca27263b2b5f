// zvmap page in headless Chromium: the page opened from file:// asks for nothing and logs no
// error; its planets, homeworlds and race table are the map's and zvmap report's; hover and
// search show a planet's name from the game directory's PLANET.NM; the territory layer's
// owners are the exact ones, its regions hold their planets, and its state survives a reload
// through the fragment; the players' page holds nothing the host keeps back; at a desktop's
// and a phone's size the page fits. Screenshots go to the build directory.
//   node tests/page/page_test.mjs BUILD_DIR SOURCE_DIR
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync, mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

const [buildDir, sourceDir] = process.argv.slice(2);
const zvmap = join(buildDir, 'zvmap', 'zvmap');
const shots = join(buildDir, 'page-screenshots');
mkdirSync(shots, { recursive: true });
const work = mkdtempSync(join(tmpdir(), 'zv-page-'));
let failures = 0;
let passed = 0;

function check(ok, what) {
  if (ok) { passed++; return; }
  failures++;
  console.error('FAIL: ' + what);
}
function run(...args) { return execFileSync(zvmap, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] }); }

// ---- the maps
const game = join(work, 'game');
run('convert', join(sourceDir, 'scripts/demo/DEMO.ZVR'), game + '/');
// PLANET.NM as nameedit saves it: 500 fields of 20 bytes filled with spaces, one in CP437.
const nameFile = Buffer.alloc(10000, 0x20);
for (let n = 1; n <= 500; n++) nameFile.write('World ' + n, (n - 1) * 20, 'latin1');
nameFile.fill(0x20, 16 * 20, 17 * 20);
Buffer.from([0x4B, 0x94, 0x6C, 0x6E, 0x20, 0x26, 0x20, 0x3C, 0x50, 0x72, 0x69, 0x6D, 0x65, 0x3E]).copy(nameFile, 16 * 20);
const name17 = 'Köln & <Prime>';
writeFileSync(join(game, 'PLANET.NM'), nameFile);
const hostPage = join(work, 'host.html');
run('page', game, '-o', hostPage, '--title', 'Demo & friends');
const report = JSON.parse(run('report', game, '--json'));
// A race's value of a measure and its exact territory, in the report's JSON of either version.
const valueOf = (race, m) => (race.values ? race.values[m] : race[m]);
const raceColumn = (m) => m === 'rival' || m === 'territory' || m === 'wormhole' || m.startsWith('reach-');

// A map with ties: a planet on the midpoint of a race and its rival (their nearest pair, so
// no other homeworld is nearer), the rival moved by one unit where the midpoint is not whole.
const tieJson = join(work, 'tie.json');
run('generate', 'circle', '--seed', '7', '--planets', '300', '--json', tieJson);
const tie = JSON.parse(readFileSync(tieJson, 'utf8'));
{
  const hw = tie.homeworlds;
  const at = (id) => tie.planets[id - 1];
  let best = null;
  for (let a = 0; a < 11; a++) for (let b = a + 1; b < 11; b++) {
    const d = (at(hw[a]).x - at(hw[b]).x) ** 2 + (at(hw[a]).y - at(hw[b]).y) ** 2;
    if (!best || d < best.d) best = { a, b, d };
  }
  const A = at(hw[best.a]), B = at(hw[best.b]);
  if ((A.x + B.x) % 2) B.x += 1;
  if ((A.y + B.y) % 2) B.y += 1;
  const free = tie.planets.findIndex((p, i) => !hw.includes(i + 1));
  tie.planets[free] = { x: (A.x + B.x) / 2, y: (A.y + B.y) / 2, extra: 0 };
  delete tie.mapSize;
  writeFileSync(tieJson, JSON.stringify(tie));
}
const tiePage = join(work, 'tie.html');
run('page', tieJson, '-o', tiePage);
const tieReport = JSON.parse(run('report', tieJson, '--json'));

// The players' pages of a generated map, which has a recipe to keep back.
const generated = join(work, 'generated.json');
const recipeLine = run('generate', 'circle', '--seed', '3', '--wormholes', '12', '-o', generated).trim();
{
  // Names of its own, so that no stock name ("Crimson Reach") holds a word looked for below.
  const doc = JSON.parse(readFileSync(generated, 'utf8'));
  doc.names = Array.from({ length: 500 }, (_, i) => 'World ' + (i + 1));
  writeFileSync(generated, JSON.stringify(doc));
}
const generatedPage = join(work, 'generated.html');
run('page', generated, '-o', generatedPage);
const playersPage = join(work, 'players.html');
run('page', generated, '-o', playersPage, '--players');
const hiddenPage = join(work, 'hidden.html');
run('page', generated, '-o', hiddenPage, '--players', '--no-wormholes');

// ---- the browser
const profile = mkdtempSync(join(tmpdir(), 'zv-chromium-'));
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: process.env.ZV_CHROMIUM || '/usr/bin/chromium',
  headless: true, args });

async function open(file, viewport = { width: 1280, height: 800 }, fragment = '') {
  const page = await browser.newPage();
  const requests = [], errors = [];
  page.on('request', (r) => requests.push(r.url()));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(e.message));
  await page.setViewport(viewport);
  await page.goto('file://' + file + fragment, { waitUntil: 'load' });
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  return { page, requests, errors };
}

try {
  // The host's page: requests, errors, counts, the race table.
  {
    const { page, requests, errors } = await open(hostPage);
    check(requests.length === 1 && requests[0] === 'file://' + hostPage, 'the page asks for nothing: ' + requests.join(' '));
    check(errors.length === 0, 'no console error: ' + errors.join(' | '));
    const counts = await page.evaluate(() => ({
      planets: document.querySelectorAll('#map .pl').length,
      rings: document.querySelectorAll('#map .hw').length,
      title: document.title,
    }));
    check(counts.planets === 500, `500 planet elements, not ${counts.planets}`);
    check(counts.rings === 11, `eleven homeworlds, not ${counts.rings}`);
    check(counts.title === 'Demo & friends', 'the title as given: ' + counts.title);
    const table = await page.evaluate(() => Array.from(document.querySelectorAll('table.races tbody tr')).map((tr) => ({
      race: Number(tr.dataset.race),
      homeworld: Number(tr.querySelector('[data-planet]').dataset.planet),
      values: Object.fromEntries(Array.from(tr.querySelectorAll('[data-measure]')).map((td) => [td.dataset.measure, td.dataset.value])),
      shown: Object.fromEntries(Array.from(tr.querySelectorAll('[data-measure]')).map((td) => [td.dataset.measure, td.textContent])),
    })));
    const measures = Object.keys(report.summary);
    const columns = measures.filter(raceColumn);
    check(['rival', 'territory', 'wormhole'].every((m) => columns.includes(m)) && columns.some((m) => m.startsWith('reach-')),
      'the race table shows rival, reach-R, territory and wormhole: ' + columns);
    check(table.length === 11, 'eleven rows in the race table');
    for (const row of table) {
      const race = report.races[row.race - 1];
      check(row.homeworld === race.homeworld, `race ${row.race}: homeworld ${row.homeworld} is the report's`);
      for (const m of columns) {
        check(Object.hasOwn(row.values, m), `race ${row.race}: the table shows ${m}`);
        const want = valueOf(race, m) === null ? '' : String(valueOf(race, m));
        check(Number(row.values[m]) === Number(want) && (want === '') === (row.values[m] === ''),
          `race ${row.race} ${m}: ${row.values[m]} is the report's ${want}`);
        check(valueOf(race, m) === null || Math.abs(Number(row.shown[m]) - valueOf(race, m)) < 0.005,
          `race ${row.race} ${m} shown as ${row.shown[m]}`);
      }
    }
    const summary = await page.evaluate(() => Object.fromEntries(Array.from(document.querySelectorAll('table.summary tbody tr')).map((tr) => [
      tr.dataset.measure, Object.fromEntries(Array.from(tr.querySelectorAll('[data-stat]')).map((td) => [td.dataset.stat, td.dataset.value === '' ? NaN : Number(td.dataset.value)]))])));
    for (const m of measures) {
      for (const stat of ['min', 'max', 'mean', 'balance']) {
        const want = report.summary[m] === null || report.summary[m][stat] === null ? NaN : report.summary[m][stat];
        check(summary[m] && (summary[m][stat] === want || (Number.isNaN(want) && Number.isNaN(summary[m][stat]))),
          `summary ${m} ${stat}: ${summary[m] && summary[m][stat]} is the report's ${want}`);
      }
    }
    const findings = await page.evaluate(() => document.querySelectorAll('.findings li').length);
    check(findings === report.findings.length, 'the findings are the report\'s');
    for (const [name, hash] of [['XYPLAN.DAT', 'XYPLAN.DAT'], ['WORMHOLE.TXT', 'WORMHOLE.TXT']]) {
      const want = execFileSync('sha256sum', [join(game, name)], { encoding: 'utf8' }).split(' ')[0];
      const text = await page.evaluate(() => document.querySelector('.sums').textContent);
      check(text.includes(want + '  ' + hash), `the SHA-256 of ${name} as sha256sum gives it`);
    }

    // Hovering planet 17 shows its name from PLANET.NM; the search finds it by name.
    const p17 = await page.$('#map .pl[data-n="17"]');
    const box = await p17.boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    const tip = await page.evaluate(() => !document.getElementById('tip').hidden && document.getElementById('tip').textContent);
    check(tip && tip.includes('17') && tip.includes(name17), 'hovering planet 17 shows its name: ' + tip);
    check(tip && tip.includes('nearest homeworld'), 'and its nearest homeworld: ' + tip);
    await page.mouse.move(5, 5);
    await page.type('#search', 'köln');
    await page.keyboard.press('Enter');
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    const found = await page.evaluate(() => {
      const el = document.querySelector('#map .pl[data-n="17"]');
      const r = el.getBoundingClientRect(), m = document.getElementById('map').getBoundingClientRect();
      return { found: el.classList.contains('found'), tip: document.getElementById('tip').textContent,
        dx: r.x + r.width / 2 - (m.x + m.width / 2), dy: r.y + r.height / 2 - (m.y + m.height / 2),
        radius: r.width / 2, zoomed: document.getElementById('map').viewBox.baseVal.width };
    });
    check(found.found && found.tip.includes(name17), 'the search finds planet 17 by name');
    check(Math.abs(found.dx) < 30 && Math.abs(found.dy) < 30, `and centres it (${found.dx}, ${found.dy})`);
    check(found.radius > 0.5 && found.radius < 4, `a planet stays a dot when zoomed in (${found.radius} px)`);
    await page.evaluate(() => { document.getElementById('search').value = ''; });
    await page.type('#search', '17');
    await page.keyboard.press('Enter');
    check((await page.evaluate(() => document.getElementById('tip').textContent)).includes(name17), 'and by number');
    await page.close();
  }

  // Territory: owners exact on a map with a tie, regions that hold their planets, the layer
  // switched off and on through a reload.
  {
    const { page, errors } = await open(tiePage);
    check(errors.length === 0, 'no console error on the tie map: ' + errors.join(' | '));
    const data = await page.evaluate(() => ({
      planets: Array.from(document.querySelectorAll('#map .pl')).map((el) => ({
        n: Number(el.dataset.n), x: Number(el.getAttribute('cx')), y: Number(el.getAttribute('cy')),
        owners: (el.dataset.owners || '').split(' ').filter(Boolean).map(Number), home: Boolean(el.dataset.race) })),
      regions: Array.from(document.querySelectorAll('#map .region')).map((el) => ({
        race: Number(el.dataset.race), points: el.getAttribute('points').split(' ').map((p) => p.split(',').map(Number)) })),
      hidden: document.getElementById('layer-territory').hasAttribute('hidden'),
    }));
    const sites = tieReport.races.map((r) => r.x === null ? null : { x: BigInt(r.x), y: BigInt(4000 - r.y) });
    let ties = 0;
    const units = new Array(12).fill(0n);
    for (const p of data.planets) {
      let best = null, owners = [];
      sites.forEach((s, i) => {
        if (!s) return;
        const d = (BigInt(p.x) - s.x) ** 2n + (BigInt(p.y) - s.y) ** 2n;
        if (best === null || d < best) { best = d; owners = [i + 1]; } else if (d === best) owners.push(i + 1);
      });
      check(JSON.stringify(owners) === JSON.stringify(p.owners), `planet ${p.n}: owners ${p.owners} are ${owners}`);
      if (owners.length > 1) ties++;
      if (!p.home) for (const r of p.owners) units[r] += 27720n / BigInt(p.owners.length);
    }
    check(ties >= 1, 'the map has a tie');
    for (const race of tieReport.races) {
      // Exact where the report gives the territory in 1/27720 planets, else to its two decimals.
      const ok = race['territory-units'] !== undefined ? units[race.race] === BigInt(race['territory-units'])
        : Math.abs(Number(units[race.race]) / 27720 - valueOf(race, 'territory')) < 0.005;
      check(ok, `race ${race.race}: the owners add up to the report's territory`);
    }
    const inside = (pt, poly) => {
      let c = false;
      for (let i = 0, j = poly.length - 1; i < poly.length; j = i++) {
        const [xi, yi] = poly[i], [xj, yj] = poly[j];
        if ((yi > pt[1]) !== (yj > pt[1]) && pt[0] < ((xj - xi) * (pt[1] - yi)) / (yj - yi) + xi) c = !c;
      }
      return c;
    };
    const edgeDistance = (pt, poly) => {
      let best = Infinity;
      for (let i = 0, j = poly.length - 1; i < poly.length; j = i++) {
        const [ax, ay] = poly[j], [bx, by] = poly[i];
        const t = Math.max(0, Math.min(1, ((pt[0] - ax) * (bx - ax) + (pt[1] - ay) * (by - ay)) / ((bx - ax) ** 2 + (by - ay) ** 2)));
        best = Math.min(best, Math.hypot(pt[0] - (ax + t * (bx - ax)), pt[1] - (ay + t * (by - ay))));
      }
      return best;
    };
    check(data.regions.length === 11, 'a region for each homeworld');
    for (const region of data.regions) {
      const s = sites[region.race - 1];
      check(inside([Number(s.x), Number(s.y)], region.points), `race ${region.race}: its region holds its homeworld`);
      const far = (p) => Math.min(...data.regions.map((r) => edgeDistance([p.x, p.y], r.points))) > 1;
      for (const p of data.planets.filter((q) => q.owners.includes(region.race) && far(q))) {
        check(inside([p.x, p.y], region.points), `race ${region.race}: its region holds planet ${p.n}`);
      }
    }
    check(data.hidden, 'the territory starts hidden');
    await page.click('input[data-layer="territory"]');
    const shown = await page.evaluate(() => ({ display: getComputedStyle(document.getElementById('layer-territory')).display, hash: location.hash }));
    check(shown.display !== 'none' && shown.hash.includes('territory=1'), 'territory on shows it and goes into the fragment: ' + shown.hash);
    await page.reload({ waitUntil: 'load' });
    const after = await page.evaluate(() => ({ checked: document.querySelector('input[data-layer="territory"]').checked,
      display: getComputedStyle(document.getElementById('layer-territory')).display }));
    check(after.checked && after.display !== 'none', 'the state survives a reload');
    await page.click('input[data-layer="territory"]');
    const off = await page.evaluate(() => getComputedStyle(document.getElementById('layer-territory')).display);
    check(off === 'none', 'territory off hides it');
    await page.close();
  }

  // The host's page of a generated map shows its recipe; the players' pages hold nothing the
  // host keeps back, in the text or the DOM.
  check(recipeLine.startsWith('zvmap generate circle --seed') &&
    readFileSync(generatedPage, 'utf8').includes('<code class="recipe">' + recipeLine + '</code>'), 'the host\'s page shows the recipe: ' + recipeLine);
  for (const [file, wormholes] of [[playersPage, true], [hiddenPage, false]]) {
    const text = readFileSync(file, 'utf8');
    const kept = ['homeworld', 'territory', 'recipe', 'rival', 'reach', 'zvmap generate', 'race', 'PMASTER',
      'United Federation', 'Lost Colonies', 'data-owners'];
    for (const word of kept) check(!text.toLowerCase().includes(word.toLowerCase()), `${file}: no "${word}" in the file`);
    check(text.includes('WORMHOLE.TXT') === wormholes, `${file}: the wormholes' checksum only with the wormholes`);
    const { page, requests, errors } = await open(file);
    check(requests.length === 1 && errors.length === 0, `${file}: no request, no error`);
    const dom = await page.evaluate(() => ({
      planets: document.querySelectorAll('#map .pl').length, rings: document.querySelectorAll('.hw, .region, table').length,
      wormholes: document.querySelectorAll('#layer-wormholes line').length,
      text: document.body.innerText.toLowerCase(),
    }));
    check(dom.planets === 500 && dom.rings === 0, `${file}: the planets and no homeworld, region or table`);
    check((dom.wormholes > 0) === wormholes, `${file}: wormholes ${wormholes ? 'shown' : 'left out'}`);
    check(!dom.text.includes('homeworld') && !dom.text.includes('territory'), `${file}: nothing of them on the screen`);
    await page.close();
  }

  // A desktop's and a phone's screen: no horizontal scroll bar, the whole map in view at the
  // start, the table's text at least 12 pixels.
  for (const [width, height] of [[1280, 800], [390, 844]]) {
    const { page } = await open(hostPage, { width, height }, '#territory=1');
    const fit = await page.evaluate(() => {
      const m = document.getElementById('map').getBoundingClientRect();
      const sizes = Array.from(document.querySelectorAll('.facts table *')).map((el) => parseFloat(getComputedStyle(el).fontSize));
      return { scroll: document.documentElement.scrollWidth - document.documentElement.clientWidth,
        map: [m.left, m.top, m.right, m.bottom], smallest: Math.min(...sizes) };
    });
    check(fit.scroll <= 0, `${width}x${height}: no horizontal scroll (${fit.scroll} px too wide)`);
    check(fit.map[0] >= 0 && fit.map[1] >= 0 && fit.map[2] <= width && fit.map[3] <= height,
      `${width}x${height}: the whole map in view (${fit.map})`);
    check(fit.smallest >= 12, `${width}x${height}: table text of at least 12 px (${fit.smallest})`);
    await page.screenshot({ path: join(shots, `host-${width}x${height}.png`) });
    await page.close();
    const players = await open(playersPage, { width, height });
    await players.page.screenshot({ path: join(shots, `players-${width}x${height}.png`) });
    await players.page.close();
  }

  // The wheel zooms about the pointer; the reset button shows the whole map again.
  {
    const { page } = await open(hostPage);
    const whole = await page.evaluate(() => document.getElementById('map').viewBox.baseVal.width);
    const m = await (await page.$('#map')).boundingBox();
    await page.mouse.move(m.x + m.width / 2, m.y + m.height / 2);
    await page.mouse.wheel({ deltaY: -500 });
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    const zoomed = await page.evaluate(() => document.getElementById('map').viewBox.baseVal.width);
    check(zoomed < whole, `the wheel zooms in (${zoomed})`);
    await new Promise((r) => setTimeout(r, 300));
    await page.click('#zoom-reset');
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    const fitted = await page.evaluate(() => document.getElementById('map').viewBox.baseVal.width);
    check(fitted === whole, `fit shows the whole map (${fitted})`);
    await page.close();
  }
  // Two fingers spread apart zoom in; one finger drags; a tap shows the planet under it.
  {
    const { page } = await open(hostPage, { width: 390, height: 844, isMobile: true, hasTouch: true });
    const viewBox = () => page.evaluate(() => {
      const b = document.getElementById('map').viewBox.baseVal;
      return { x: b.x, width: b.width };
    });
    const before = await viewBox();
    const cdp = await page.createCDPSession();
    const m = await (await page.$('#map')).boundingBox();
    const cx = m.x + m.width / 2, cy = m.y + m.height / 2;
    const touches = (points) => points.map(([x, y], id) => ({ x, y, id }));
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: touches([[cx - 20, cy], [cx + 20, cy]]) });
    for (let d = 30; d <= 80; d += 10) {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: touches([[cx - d, cy], [cx + d, cy]]) });
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    const pinched = await viewBox();
    check(pinched.width < before.width / 2, `a pinch zooms in (${before.width} to ${pinched.width})`);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: touches([[cx, cy]]) });
    for (let d = 10; d <= 60; d += 10) {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: touches([[cx + d, cy]]) });
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    const dragged = await viewBox();
    check(dragged.x < pinched.x && dragged.width === pinched.width, `a drag to the right moves the map (${pinched.x} to ${dragged.x})`);
    await page.click('#zoom-reset');
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    const p17 = await (await page.$('#map .pl[data-n="17"]')).boundingBox();
    await page.touchscreen.tap(p17.x + p17.width / 2, p17.y + p17.height / 2);
    const tip = await page.evaluate(() => !document.getElementById('tip').hidden && document.getElementById('tip').textContent);
    check(tip && tip.includes(name17), 'a tap shows the planet: ' + tip);
    await page.close();
  }
} finally {
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
  rmSync(work, { recursive: true, force: true });
}

console.log(`${passed} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
