// The host's page only: the tooltip tells a planet's nearest homeworld (each race of a tie)
// and the distance to it, from the owners the page was written with.
(function () {
  'use strict';
  const races = JSON.parse(document.getElementById('races-data').textContent);
  window.zvPage = window.zvPage || {};
  window.zvPage.tipLines = function (el) {
    let html = '';
    if (el.dataset.race) {
      html += '<br>homeworld of ' + el.dataset.race.split(' ').map((r) => races[r].name).join(' and ');
    }
    const owners = (el.dataset.owners || '').split(' ').filter(Boolean);
    if (owners.length && !el.dataset.race) {
      const x = Number(el.getAttribute('cx')), y = Number(el.getAttribute('cy'));
      const first = races[owners[0]];
      const d = Math.hypot(first.x - x, first.y - y);
      const names = owners.map((r) => races[r].name).join(owners.length > 1 ? ' = ' : '');
      html += `<br>nearest homeworld: ${names}, ${d.toFixed(2)} away`;
    }
    return html;
  };
})();
