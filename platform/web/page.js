// zenovar's page: checks what the browser offers, holds the game folder for one tab (Web
// Locks), reads the folder in from the browser's storage before main starts, writes it back
// whenever a file in it changed, and offers its files: open, drop, download, zip, empty.
'use strict';
/* global ZvScreen, fflate */

const ZvFolder = '/game';
const ZvMaxUpload = 4 * 1024 * 1024;
// The files the program reads or writes: the host game's files, the planet names, map files.
const ZvFolderFiles = /^(xyplan\.dat|homewrld\.ini|pmaster\.cfg|wormhole\.txt|planet\.nm|[^/]+\.zvr)$/i;

const zvElement = (id) => document.getElementById(id);
// The module's file system, once it has started.
const zvFs = () => window.Module.FS;

class ZvPage {
  constructor() {
    this.output = [];        // what the program wrote to its standard output
    this.saving = false;
    this.saveAgain = false;
    this.changed = false;
    this.running = false;
    this.saveTimer = null;
  }

  notice(html) {
    const notice = zvElement('notice');
    notice.innerHTML = '';
    notice.append(...html);
    notice.hidden = false;
  }

  text(tag, content) {
    const element = document.createElement(tag);
    element.textContent = content;
    return element;
  }

  message(text) { zvElement('folder-message').textContent = text; }

  // --- start-up ---

  start() {
    if (typeof WebAssembly !== 'object' || !window.indexedDB) {
      this.notice([this.text('p', 'zenovar needs a browser with WebAssembly and IndexedDB ' +
        '(for the game folder). This one offers ' +
        (typeof WebAssembly !== 'object' ? 'no WebAssembly.' : 'no IndexedDB (a private window may turn it off).'))]);
      return;
    }
    if (window.matchMedia('(pointer: coarse)').matches && !window.matchMedia('(pointer: fine)').matches)
      zvElement('keyboard-note').hidden = false;
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
    this.wireFolderControls();
    if (!navigator.locks) {
      this.load();
      return;
    }
    this.takeFolder(0);
  }

  // Two tabs would overwrite each other's files: the first holds the folder while it is open.
  // A page just reloaded may find the lock of the page it replaces not yet given back.
  takeFolder(attempt) {
    navigator.locks.request('zenovar-game-folder', { ifAvailable: true }, (lock) => {
      if (!lock && attempt < 4) {
        setTimeout(() => this.takeFolder(attempt + 1), 250);
        return undefined;
      }
      if (!lock) {
        this.notice([this.text('p', 'zenovar is open in another tab of this browser. ' +
          'Close that tab (or use it): two tabs would overwrite each other\'s files.')]);
        this.disableFolderControls();
        return undefined;
      }
      this.load();
      return new Promise(() => {});  // held until the tab closes
    });
  }

  load() {
    const params = new URLSearchParams(location.search);
    const seed = params.get('seed');
    const screen = new ZvScreen(zvElement('screen'));
    window.zvScreen = screen;
    const page = this;
    window.Module = {
      zvScreen: screen,
      zvPage: this,
      print: (line) => page.output.push(line),
      printErr: (line) => console.warn(line),
      preRun: [() => { if (seed !== null) window.Module.ENV.ZENOVAR_SEED = seed; }],
      onRuntimeInitialized: () => page.openFolder(),
      onAbort: (what) => page.failed('zenovar stopped: ' + what),
    };
    const script = document.createElement('script');
    script.src = 'zenovar.js';
    script.onerror = () => this.failed('zenovar.js could not be loaded.');
    document.body.append(script);
    zvElement('screen').focus();
  }

  // main starts only once the folder is read in from the browser's storage.
  openFolder() {
    const { FS, IDBFS } = window.Module;
    FS.mkdir(ZvFolder);
    FS.mount(IDBFS, {}, ZvFolder);
    FS.syncfs(true, (error) => {
      if (error) console.warn('the game folder could not be read in: ' + error);
      this.watchFolder(FS);
      document.addEventListener('visibilitychange', () => { if (document.hidden) this.save(); });
      window.addEventListener('pagehide', () => this.save());
      this.showFiles();
      this.running = true;
      window.zvFolderReady = true;
      window.Module.callMain([ZvFolder + '/']);
    });
  }

  // Every change of a file goes through these three (a save writes a temporary file and
  // renames it over the old one).
  watchFolder(FS) {
    const mark = (path) => { if (typeof path === 'string' && path.startsWith(ZvFolder + '/')) this.folderChanged(); };
    const { write, rename, unlink } = FS;
    FS.write = function (stream, ...rest) { mark(stream.path); return write.call(this, stream, ...rest); };
    FS.rename = function (from, to) { const r = rename.call(this, from, to); mark(to); return r; };
    FS.unlink = function (path) { mark(path); return unlink.call(this, path); };
  }

  failed(text) {
    this.running = false;
    this.notice([this.text('p', text)]);
  }

  // The program has returned from main.
  ended(code) {
    this.running = false;
    this.save();
    window.zvEnded = code;
    const again = document.createElement('button');
    again.type = 'button';
    again.textContent = 'Start again';
    again.addEventListener('click', () => location.reload());
    const parts = [];
    if (code === 0) {
      parts.push(this.text('p', 'zenovar has ended. The game folder keeps its files.'));
    } else {
      // What the program said instead of starting (a bad ?seed=, ...), without its banner.
      const said = this.output.filter((line) => line && !/^zenovar |^Copyright /.test(line));
      parts.push(this.text('pre', said.join('\n') || 'zenovar ended with exit code ' + code + '.'));
    }
    parts.push(again);
    this.notice(parts);
  }

  runLine(line) {
    zvElement('recipe-line').textContent = line;
    zvElement('recipe').hidden = false;
  }

  // --- the folder in the browser's storage ---

  folderChanged() {
    this.changed = true;
    // Written back soon after the change: the program gives the browser a turn at least at
    // every wait, so this runs at the latest when it is back at the menu.
    if (this.saveTimer === null) this.saveTimer = setTimeout(() => { this.saveTimer = null; this.save(); }, 50);
  }

  save() {
    if (!window.zvFolderReady) return;
    if (this.saving) {
      this.saveAgain = true;
      return;
    }
    this.saving = true;
    this.changed = false;
    zvFs().syncfs(false, (error) => {
      this.saving = false;
      if (error) this.message('The game folder could not be written to the browser\'s storage: ' + error);
      window.zvSaves = (window.zvSaves || 0) + 1;
      this.showFiles();
      if (this.saveAgain || this.changed) {
        this.saveAgain = false;
        this.save();
      }
    });
  }

  files() {
    return zvFs().readdir(ZvFolder)
      .filter((name) => name !== '.' && name !== '..' && zvFs().isFile(zvFs().stat(ZvFolder + '/' + name).mode))
      .sort((a, b) => a.localeCompare(b));
  }

  showFiles() {
    const list = zvElement('files');
    list.innerHTML = '';
    const names = this.files();
    for (const name of names) {
      const item = document.createElement('li');
      const link = document.createElement('a');
      link.href = '#';
      link.textContent = name;
      link.title = 'Download ' + name;
      link.addEventListener('click', (e) => {
        e.preventDefault();
        this.download(name, zvFs().readFile(ZvFolder + '/' + name));
      });
      item.append(link, this.text('span', zvFs().stat(ZvFolder + '/' + name).size + ' B'));
      list.append(item);
    }
    if (!names.length) list.append(this.text('li', '(empty: zenovar starts with the standard map)'));
  }

  download(name, bytes) {
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  downloadAll() {
    const names = this.files();
    if (!names.length) {
      this.message('The game folder is empty.');
      return;
    }
    const entries = {};
    for (const name of names) entries[name] = zvFs().readFile(ZvFolder + '/' + name);
    this.download('zenovar-game.zip', fflate.zipSync(entries, { level: 6 }));
  }

  // Copies host files, PLANET.NM and .ZVR files in; each replaces a file of the same name in
  // any letter case, since the program finds its files in any case.
  async addFiles(fileList) {
    if (!window.zvFolderReady) return;
    const said = [];
    for (const file of fileList) {
      if (!ZvFolderFiles.test(file.name) || file.name.startsWith('.')) {
        said.push(file.name + ': not a file of the game folder (host files, PLANET.NM, .ZVR)');
        continue;
      }
      if (file.size > ZvMaxUpload) {
        said.push(file.name + ': larger than 4 MiB, not copied');
        continue;
      }
      const bytes = new Uint8Array(await file.arrayBuffer());
      for (const name of this.files())
        if (name.toLowerCase() === file.name.toLowerCase()) zvFs().unlink(ZvFolder + '/' + name);
      zvFs().writeFile(ZvFolder + '/' + file.name, bytes);
      said.push(file.name + ': copied');
    }
    this.message(said.join('; '));
    this.showFiles();
    this.save();
  }

  emptyFolder() {
    for (const name of this.files()) zvFs().unlink(ZvFolder + '/' + name);
    this.message('The game folder is empty.');
    this.showFiles();
    this.save();
  }

  wireFolderControls() {
    const input = zvElement('file-input');
    zvElement('open-files').addEventListener('click', () => input.click());
    input.addEventListener('change', () => { this.addFiles([...input.files]); input.value = ''; });
    zvElement('download-all').addEventListener('click', () => this.downloadAll());
    zvElement('empty-folder').addEventListener('click', () => { zvElement('empty-confirm').hidden = false; });
    zvElement('empty-no').addEventListener('click', () => { zvElement('empty-confirm').hidden = true; });
    zvElement('empty-yes').addEventListener('click', () => {
      zvElement('empty-confirm').hidden = true;
      this.emptyFolder();
    });
    zvElement('copy-recipe').addEventListener('click', () => {
      const line = zvElement('recipe-line').textContent;
      if (navigator.clipboard) navigator.clipboard.writeText(line).catch(() => {});
    });
    document.addEventListener('dragover', (e) => { e.preventDefault(); document.body.classList.add('dragging'); });
    document.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
    document.addEventListener('drop', (e) => {
      e.preventDefault();
      document.body.classList.remove('dragging');
      if (e.dataTransfer && e.dataTransfer.files.length) this.addFiles([...e.dataTransfer.files]);
    });
  }

  disableFolderControls() {
    for (const button of document.querySelectorAll('#folder button')) button.disabled = true;
  }
}

window.zvPage = new ZvPage();
window.zvPage.start();
