// The map page's behaviour: zoom (wheel, pinch, buttons), pan by dragging, the planet under
// the pointer or finger, the search box, the layers with their state in the URL fragment,
// the theme, and planet names where they fit. The map itself is the SVG in the page; this
// only changes its viewBox and the sizes that stay the same on the screen.
(function () {
  'use strict';
  const svg = document.getElementById('map');
  const box = svg.parentElement;
  const tip = document.getElementById('tip');
  const full = svg.viewBox.baseVal;
  const home = { x: full.x, y: full.y, size: full.width };
  const view = { x: home.x, y: home.y, size: home.size };
  const planets = Array.from(svg.querySelectorAll('.pl'));
  const fixedSize = Array.from(svg.querySelectorAll('[data-px]'));
  const labels = document.getElementById('layer-names');
  const hooks = (window.zvPage = window.zvPage || {});

  const points = planets.map((el) => ({
    el, n: Number(el.dataset.n), name: el.dataset.name || '',
    x: Number(el.getAttribute('cx')), y: Number(el.getAttribute('cy')), gap: Infinity, label: null,
  }));
  // The distance to the nearest other planet decides the zoom at which a name fits.
  for (let i = 0; i < points.length; i++) {
    for (let j = i + 1; j < points.length; j++) {
      const d = Math.hypot(points[i].x - points[j].x, points[i].y - points[j].y);
      if (d < points[i].gap) points[i].gap = d;
      if (d < points[j].gap) points[j].gap = d;
    }
  }

  // Screen pixels per map unit.
  function scale() { return svg.getBoundingClientRect().width / view.size || 1; }

  let pending = false;
  function apply() {
    if (pending) return;
    pending = true;
    requestAnimationFrame(() => { pending = false; draw(); });
  }
  function draw() {
    svg.setAttribute('viewBox', `${view.x} ${view.y} ${view.size} ${view.size}`);
    const unit = 1 / scale();
    for (const el of fixedSize) el.setAttribute('r', (Number(el.dataset.px) * unit).toFixed(3));
    drawLabels(unit);
    if (shown) placeTip(shown);
  }

  // Any point of the map can come to the middle, but the map never leaves the view.
  function clampView() {
    const min = home.size / 200;
    view.size = Math.min(home.size, Math.max(min, view.size));
    const slack = view.size < home.size ? view.size / 2 : 0;
    view.x = Math.min(home.x + home.size - view.size + slack, Math.max(home.x - slack, view.x));
    view.y = Math.min(home.y + home.size - view.size + slack, Math.max(home.y - slack, view.y));
  }
  // Zooms by factor around the screen point (px, py) within the SVG.
  function zoomAt(factor, px, py) {
    const rect = svg.getBoundingClientRect();
    const mx = view.x + (px / rect.width) * view.size, my = view.y + (py / rect.height) * view.size;
    view.size /= factor;
    view.x = mx - (px / rect.width) * view.size;
    view.y = my - (py / rect.height) * view.size;
    clampView();
    apply();
  }
  function centreOn(x, y, size) {
    view.size = size;
    view.x = x - size / 2;
    view.y = y - size / 2;
    clampView();
    apply();
  }
  function reset() { view.x = home.x; view.y = home.y; view.size = home.size; apply(); }

  function drawLabels(unit) {
    const on = layerOn('names');
    for (const p of points) {
      const width = Math.max(4, p.name.length) * 6.5 * unit;
      const fits = on && p.name && p.gap / unit >= 18 && p.gap >= width * 0.5 && inView(p);
      if (fits && !p.label) {
        p.label = document.createElementNS('http://www.w3.org/2000/svg', 'text');
        p.label.textContent = p.name;
        labels.appendChild(p.label);
      }
      if (p.label) {
        p.label.toggleAttribute('hidden', !fits);
        if (fits) {
          p.label.setAttribute('x', (p.x + 4 * unit).toFixed(2));
          p.label.setAttribute('y', (p.y + 4 * unit).toFixed(2));
          p.label.style.fontSize = (11 * unit).toFixed(3) + 'px';
          p.label.style.strokeWidth = (3 * unit).toFixed(3) + 'px';
        }
      }
    }
  }
  function inView(p) {
    return p.x >= view.x && p.x <= view.x + view.size && p.y >= view.y && p.y <= view.y + view.size;
  }

  // ---- the planet under the pointer
  let shown = null;
  function nearestPlanet(clientX, clientY, radiusPx) {
    const rect = svg.getBoundingClientRect();
    const mx = view.x + ((clientX - rect.left) / rect.width) * view.size;
    const my = view.y + ((clientY - rect.top) / rect.height) * view.size;
    let best = null, bestD = (radiusPx / scale()) ** 2;
    for (const p of points) {
      const d = (p.x - mx) ** 2 + (p.y - my) ** 2;
      if (d <= bestD) { best = p; bestD = d; }
    }
    return best;
  }
  function escapeText(text) {
    return String(text).replace(/[&<>"']/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' })[c]);
  }
  function showTip(p) {
    shown = p;
    const mapY = 4000 - p.y;
    let html = `<b>${p.n}</b> ${escapeText(p.name)}<br>at (${p.x}, ${mapY})`;
    if (hooks.tipLines) html += hooks.tipLines(p.el);
    tip.innerHTML = html;
    tip.hidden = false;
    placeTip(p);
  }
  function placeTip(p) {
    const rect = svg.getBoundingClientRect();
    const s = scale();
    let left = (p.x - view.x) * s + 12, top = (p.y - view.y) * s + 12;
    if (left + tip.offsetWidth > rect.width) left = Math.max(0, (p.x - view.x) * s - tip.offsetWidth - 12);
    if (top + tip.offsetHeight > rect.height) top = Math.max(0, (p.y - view.y) * s - tip.offsetHeight - 12);
    tip.style.left = left + 'px';
    tip.style.top = top + 'px';
  }
  function hideTip() { shown = null; tip.hidden = true; }

  // ---- pointers: one drags, two pinch, a tap or hover shows a planet
  const pointers = new Map();
  let drag = null, pinch = null;
  svg.addEventListener('pointerdown', (e) => {
    svg.setPointerCapture(e.pointerId);
    pointers.set(e.pointerId, { x: e.clientX, y: e.clientY });
    if (pointers.size === 1) drag = { x: e.clientX, y: e.clientY, moved: false };
    if (pointers.size === 2) {
      const [a, b] = Array.from(pointers.values());
      pinch = { d: Math.hypot(a.x - b.x, a.y - b.y) };
      drag = null;
    }
  });
  svg.addEventListener('pointermove', (e) => {
    if (!pointers.has(e.pointerId)) {
      if (e.pointerType === 'mouse') {
        const p = nearestPlanet(e.clientX, e.clientY, 10);
        if (p) showTip(p); else if (shown && !pinned) hideTip();
      }
      return;
    }
    pointers.set(e.pointerId, { x: e.clientX, y: e.clientY });
    const rect = svg.getBoundingClientRect();
    if (pinch && pointers.size === 2) {
      const [a, b] = Array.from(pointers.values());
      const d = Math.hypot(a.x - b.x, a.y - b.y);
      if (pinch.d > 0) zoomAt(d / pinch.d, (a.x + b.x) / 2 - rect.left, (a.y + b.y) / 2 - rect.top);
      pinch.d = d;
    } else if (drag) {
      const dx = e.clientX - drag.x, dy = e.clientY - drag.y;
      if (Math.abs(dx) + Math.abs(dy) > 3) drag.moved = true;
      if (drag.moved) {
        svg.classList.add('dragging');
        view.x -= (dx / rect.width) * view.size;
        view.y -= (dy / rect.height) * view.size;
        clampView();
        apply();
        drag.x = e.clientX;
        drag.y = e.clientY;
      }
    }
  });
  function release(e) {
    if (!pointers.has(e.pointerId)) return;
    pointers.delete(e.pointerId);
    svg.classList.remove('dragging');
    if (drag && !drag.moved && e.type === 'pointerup') {
      const p = nearestPlanet(e.clientX, e.clientY, e.pointerType === 'mouse' ? 10 : 22);
      pinned = Boolean(p);
      if (p) showTip(p); else hideTip();
    }
    if (pointers.size < 2) pinch = null;
    if (pointers.size === 0) drag = null;
  }
  let pinned = false;
  svg.addEventListener('pointerup', release);
  svg.addEventListener('pointercancel', release);
  svg.addEventListener('pointerleave', (e) => { if (e.pointerType === 'mouse' && !pinned) hideTip(); });
  svg.addEventListener('wheel', (e) => {
    e.preventDefault();
    const rect = svg.getBoundingClientRect();
    const lines = e.deltaMode === 1 ? 40 : e.deltaMode === 2 ? 400 : 1;
    zoomAt(Math.pow(1.0015, -e.deltaY * lines), e.clientX - rect.left, e.clientY - rect.top);
  }, { passive: false });
  function button(id, action) { document.getElementById(id).addEventListener('click', action); }
  button('zoom-in', () => zoomAt(1.5, svg.clientWidth / 2, svg.clientHeight / 2));
  button('zoom-out', () => zoomAt(1 / 1.5, svg.clientWidth / 2, svg.clientHeight / 2));
  button('zoom-reset', () => { reset(); hideTip(); });
  window.addEventListener('resize', apply);

  // ---- search by name or number
  const search = document.getElementById('search');
  const searchMsg = document.getElementById('searchmsg');
  let marker = null;
  function find(text) {
    const t = text.trim().toLowerCase();
    if (!t) return null;
    if (/^\d+$/.test(t)) return points.find((p) => p.n === Number(t)) || null;
    return points.find((p) => p.name.toLowerCase() === t) ||
      points.find((p) => p.name.toLowerCase().startsWith(t)) ||
      points.find((p) => p.name.toLowerCase().includes(t)) || null;
  }
  function goTo(p) {
    for (const q of points) q.el.classList.toggle('found', q === p);
    if (!marker) {
      marker = document.createElementNS('http://www.w3.org/2000/svg', 'circle');
      marker.setAttribute('class', 'marker');
      marker.dataset.px = '9';
      svg.appendChild(marker);
      fixedSize.push(marker);
    }
    marker.setAttribute('cx', p.x);
    marker.setAttribute('cy', p.y);
    centreOn(p.x, p.y, Math.min(view.size, home.size / 4));
    pinned = true;
    draw();
    showTip(p);
  }
  document.getElementById('find').addEventListener('submit', (e) => {
    e.preventDefault();
    const p = find(search.value);
    searchMsg.textContent = p ? '' : 'no planet ' + search.value.trim();
    if (p) goTo(p);
  });

  // ---- layers and theme, remembered in the fragment
  const toggles = Array.from(document.querySelectorAll('input[data-layer]'));
  function layerOn(name) {
    const t = toggles.find((x) => x.dataset.layer === name);
    return Boolean(t && t.checked);
  }
  function readFragment() {
    const state = new URLSearchParams(location.hash.slice(1));
    for (const t of toggles) {
      const v = state.get(t.dataset.layer);
      if (v === '1' || v === '0') t.checked = v === '1';
    }
    setTheme(state.get('theme') === 'light' ? 'light' : 'dark');
  }
  function writeFragment() {
    const state = new URLSearchParams();
    for (const t of toggles) state.set(t.dataset.layer, t.checked ? '1' : '0');
    state.set('theme', document.documentElement.dataset.theme);
    const hash = '#' + state.toString();
    try { history.replaceState(null, '', hash); } catch (err) { location.hash = hash; }
  }
  function showLayers() {
    for (const t of toggles) document.getElementById('layer-' + t.dataset.layer).toggleAttribute('hidden', !t.checked);
    draw();
  }
  function setTheme(theme) {
    document.documentElement.dataset.theme = theme;
    document.getElementById('theme').textContent = theme === 'light' ? 'Dark' : 'Light';
  }
  for (const t of toggles) t.addEventListener('change', () => { showLayers(); writeFragment(); });
  button('theme', () => {
    setTheme(document.documentElement.dataset.theme === 'light' ? 'dark' : 'light');
    writeFragment();
  });
  window.addEventListener('hashchange', () => { readFragment(); showLayers(); });

  readFragment();
  showLayers();
})();
