// The browser build in real headless Chromium, as a phone held in landscape: the
// logo and the first start, taps that read the dialogue on, two fingers at once on
// the d-pad and Attack, the pause menu, the saves kept in IndexedDB over a reload and
// over a closed tab, a storage that refuses writes, sound held until the first
// touch and the camp's songs heard after it, and portrait. Fails on a blank canvas, a console error or a lost save, and
// writes the figures (transfer size, time to first frame, pacing, wasm memory).
//
//   node tests/web/browser-test.mjs http://127.0.0.1:8080/ OUT_DIR [--pacing-seconds 60]
import fs from 'node:fs';
import path from 'node:path';
import os from 'node:os';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const url = process.argv[2];
const outDir = process.argv[3];
const pacingArg = process.argv.indexOf('--pacing-seconds');
const pacingSeconds = pacingArg > 0 ? Number(process.argv[pacingArg + 1]) : 60;
if (!url || !outDir) {
  console.error('usage: browser-test.mjs URL OUT_DIR [--pacing-seconds N]');
  process.exit(2);
}
fs.mkdirSync(outDir, {recursive: true});

const phone = {width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true};
const failures = [];
const figures = {};
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
  return ok;
}
const sleep = ms => new Promise(r => setTimeout(r, ms));
async function until(what, fn, timeoutMs = 30000, everyMs = 100) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const v = await fn();
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(everyMs);
  }
}

// ---- PNG pixels (8-bit RGB/RGBA, as Chromium writes them), for the blank-canvas check.
function decodePng(buf) {
  let pos = 8, width = 0, height = 0, channels = 4;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), type = buf.toString('ascii', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      channels = data[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') idat.push(data);
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, px = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const f = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? px[y * stride + x - channels] : 0, b = y > 0 ? px[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? px[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (f === 1) v += a;
      else if (f === 2) v += b;
      else if (f === 3) v += (a + b) >> 1;
      else if (f === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      px[y * stride + x] = v & 255;
    }
  }
  return {width, height, at: (x, y) => px.subarray(y * stride + x * channels, y * stride + x * channels + 3)};
}
// Share of lit pixels in a rectangle of a screenshot (device pixels).
function litShare(img, x0, y0, x1, y1) {
  let lit = 0, all = 0;
  for (let y = Math.max(0, y0); y < Math.min(img.height, y1); y += 3)
    for (let x = Math.max(0, x0); x < Math.min(img.width, x1); x += 3) {
      const [r, g, b] = img.at(x, y);
      all++;
      if (r + g + b > 30) lit++;
    }
  return all ? lit / all : 0;
}

// ---- the game's screen inside the viewport: 480 x 320 scaled to fit, centred.
function screenRect(vp) {
  const s = Math.min(vp.width / 480, vp.height / 320);
  return {s, x: (vp.width - 480 * s) / 2, y: (vp.height - 320 * s) / 2};
}
function toPage(vp, lx, ly) {
  const r = screenRect(vp);
  return {x: r.x + lx * r.s, y: r.y + ly * r.s};
}

// A bare-handed punch is over in 100 ms (6 frames): dumps any sparser than every
// 3 frames can fall on either side of it and see no swing at all.
const dumpEvery = 3;
function dumpArguments(lastFrame) {
  const args = ['--seed', '2'];
  for (let f = dumpEvery; f <= lastFrame; f += dumpEvery) args.push('--dump', `${f}:/tmp/dump-${f}.json`);
  return args;
}

class Tab {
  constructor(browser, page, cdp) {
    this.browser = browser;
    this.page = page;
    this.cdp = cdp;
    this.consoleLines = [];
    this.errors = [];
    this.transferred = 0;
    this.scenes = [];
    this.last = null;
    this.fresh = [];
    page.on('console', m => {
      this.consoleLines.push(m.text());
      if (m.type() === 'error') this.errors.push(`console error: ${m.text()}`);
    });
    page.on('pageerror', e => this.errors.push(`page error: ${e.message}`));
    cdp.on('Network.loadingFinished', e => { this.transferred += e.encodedDataLength; });
  }
  static async open(browser, {extraArguments = null, vp = phone, beforeLoad = null} = {}) {
    const page = await browser.newPage();
    const cdp = await page.createCDPSession();
    const tab = new Tab(browser, page, cdp);
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', {cacheDisabled: true});
    await page.setViewport(vp);
    await cdp.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
    if (extraArguments) await page.evaluateOnNewDocument(a => { window.dcExtraArguments = a; }, extraArguments);
    if (beforeLoad) await beforeLoad(tab);
    tab.vp = vp;
    return tab;
  }
  async load() {
    await this.page.goto(url, {waitUntil: 'load', timeout: 120000});
    return until('the first drawn frame', () => this.page.evaluate(() => window.dcStats().firstFrameMs), 60000);
  }
  async touch(type, points) {
    await this.cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map(p => ({...toPage(this.vp, p.x, p.y), id: p.id, radiusX: 4, radiusY: 4, force: 1}))});
  }
  async tap(lx, ly) {
    await this.touch('touchStart', [{x: lx, y: ly, id: 0}]);
    await sleep(60);
    await this.touch('touchEnd', []);
  }
  // The game's own state dump of the latest frame written (see dumpArguments). The
  // older ones are read for their scene and removed, so the page's memory stays small;
  // every dump read by this call is in this.fresh.
  async dump() {
    const texts = await this.page.evaluate(() => {
      const fs = window.Module && Module.FS;
      if (!fs) return [];
      let names;
      try { names = fs.readdir('/tmp').filter(n => /^dump-\d+\.json$/.test(n)); } catch (e) { return []; }
      names.sort((a, b) => parseInt(a.slice(5)) - parseInt(b.slice(5)));
      const out = names.map(n => new TextDecoder().decode(fs.readFile('/tmp/' + n)));
      names.slice(0, -1).forEach(n => fs.unlink('/tmp/' + n));
      return out;
    });
    this.fresh = [];
    for (const t of texts) {
      const d = JSON.parse(t);
      this.fresh.push(d);
      if (d.scene && this.scenes[this.scenes.length - 1] !== d.scene) this.scenes.push(d.scene);
      this.last = d;
    }
    return this.last;
  }
  // The first dump written since the last look that `pred` holds for.
  async dumpWhere(pred) {
    await this.dump();
    return this.fresh.find(pred) || null;
  }
  // Waits until a dump names the scene it shows: the first ones of a page are written
  // while the first start-up step still runs.
  async firstScene() {
    return until('a dump naming its scene', () => this.dumpWhere(d => !!d.scene), 30000);
  }
  async scenesSeen() {
    await this.dump();
    return this.scenes.slice();
  }
  async documents() {
    return this.page.evaluate(() => {
      const out = {};
      for (const n of Module.FS.readdir('/documents'))
        if (n !== '.' && n !== '..') out[n] = new TextDecoder().decode(Module.FS.readFile('/documents/' + n));
      return out;
    });
  }
  // Every change written through to IndexedDB, none under way.
  async documentsKept() {
    await until('the saves written through', () => this.page.evaluate(() => {
      const s = Module.documentsSync;
      return s && s.writes > 0 && !s.busy && !s.again;
    }), 20000);
  }
  async screenshot(name) {
    const file = path.join(outDir, name);
    const buf = await this.page.screenshot({path: file});
    return decodePng(Buffer.from(buf));
  }
  // How much of `ms` the game's sound is heard, read beside the page's speakers from
  // SDL's own audio node: the share of 40 ms reads that are not silent (a song plays
  // throughout, effects come and go); -1 when there is no sound at all.
  async soundHeard(ms) {
    return this.page.evaluate(async ms => {
      const sdl = window.Module && Module.SDL2, node = sdl && sdl.audio && sdl.audio.scriptProcessorNode;
      if (!node) return -1;
      const analyser = sdl.audioContext.createAnalyser();
      node.connect(analyser);
      const samples = new Float32Array(analyser.fftSize);
      let reads = 0, heard = 0;
      for (const end = performance.now() + ms; performance.now() < end; reads++) {
        analyser.getFloatTimeDomainData(samples);
        let power = 0;
        for (const v of samples) power += v * v;
        if (Math.sqrt(power / samples.length) > 0.003) heard++;
        await new Promise(r => setTimeout(r, 40));
      }
      node.disconnect(analyser);
      return reads ? heard / reads : 0;
    }, ms);
  }
  async audioState() {
    return this.page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : 'none');
  }
}

function shows(d, text) { return !!d && Array.isArray(d.texts) && d.texts.includes(text); }

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'dc-chromium-'));
const launchOptions = {
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  userDataDir: profile,
  args: ['--no-sandbox', '--autoplay-policy=user-gesture-required', '--use-angle=swiftshader',
         '--enable-unsafe-swiftshader', '--disable-background-timer-throttling',
         '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows'],
};
let browser = await puppeteer.launch(launchOptions);
const origin = new URL(url).origin;

try {
  // ---- first start, on a storage that holds nothing yet.
  const first = await Tab.open(browser, {extraArguments: dumpArguments(12000)});
  const t0 = Date.now();
  figures.firstFrameMs = Math.round(await first.load());
  figures.transferBytes = first.transferred;
  // Times are figures, written out below; they are not checks, whose outcome would
  // follow the machine's load.
  console.log(`note first frame drawn ${figures.firstFrameMs} ms after navigation (goal < 3000)`);
  check(first.transferred <= 20e6, `page transferred ${(first.transferred / 1e6).toFixed(1)} MB (goal <= 20 MB)`);

  const logo = await until('the logo', async () => { const d = await first.dump(); return d && d.scene === 'intro' && d; });
  await sleep(300);
  const logoShot = await first.screenshot('logo.png');
  const r = screenRect(phone), dpr = phone.deviceScaleFactor;
  const gx0 = Math.ceil(r.x * dpr) + 2, gx1 = Math.floor((r.x + 480 * r.s) * dpr) - 2;
  check(litShare(logoShot, gx0, 0, gx1, logoShot.height) > 0.01, 'the logo is drawn (canvas not blank)');
  check(litShare(logoShot, 0, 0, gx0 - 4, logoShot.height) === 0 &&
        litShare(logoShot, gx1 + 4, 0, logoShot.width, logoShot.height) === 0,
        'the 480 x 320 screen is letterboxed in black, filling the viewport\'s height');
  // Headless Chromium may grant sound before any gesture whatever the policy says;
  // the state is reported, and what must hold is that it runs after the first touch.
  console.log(`note sound before the first touch: ${await first.audioState()}`);

  await until('the opening cutscene', async () => (await first.dump())?.scene === 'intro2', 20000);
  await first.screenshot('opening.png');
  // Taps in the middle read the lines on, as a thumb would, until the HUD is back.
  let d = null;
  const tapsUntil = Date.now() + 150000;
  let tapped = 0;
  while (Date.now() < tapsUntil) {
    await first.tap(240, 160);
    tapped++;
    if (tapped === 1) {
      await sleep(200);
      check(await first.audioState() === 'running', 'sound runs from the first touch on');
    }
    await sleep(140);
    d = await first.dump();
    // The HUD is back for good once the faerie has given the compass.
    if (d && d.scene === 'game' && shows(d, 'Menu') && d.board?.mode === 'Action' && !shows(d, 'Violet')) {
      const player = JSON.parse((await first.documents())['PlayerData.json'] || '{}');
      if (player.CompassUnlocked === true) break;
    }
  }
  const seen = await first.scenesSeen();
  check(JSON.stringify(seen.slice(0, 3)) === JSON.stringify(['intro', 'intro2', 'game']),
        `the logo, the cutscene, then the camp, as on the desktop (${seen.join(' > ')})`);
  check(shows(d, 'Menu') && d.board?.mode === 'Action', `taps read the dialogue on to the HUD (${tapped} taps)`);
  await first.screenshot('camp.png');
  // The hero stands still: what is heard now is the camp's songs, streamed as on the desktop.
  const heard = await first.soundHeard(2000);
  check(heard > 0.9, `the camp's songs are heard (${Math.round(heard * 100)}% of 2 s)`);
  const songErrors = first.consoleLines.filter(l => l.startsWith('Audio: cannot'));
  check(songErrors.length === 0, `every sound could be played${songErrors.length ? ': ' + songErrors.join('; ') : ''}`);

  // Two fingers at once: the thumb holds the d-pad's up arrow (towards the arch), the
  // other presses Attack; both lift together.
  const before = await first.dump();
  await first.touch('touchStart', [{x: 60, y: 165, id: 1}]);
  await sleep(400);
  await first.touch('touchStart', [{x: 60, y: 165, id: 1}, {x: 387, y: 262, id: 2}]);
  // The swing must be seen in a frame where the d-pad still has its finger.
  const during = await until('the swing', () => first.dumpWhere(x =>
    (x.hero?.Attacking === true || (x.hitBoxes || []).length > 0) && x.dpad?.finger === true), 3000).catch(() => null);
  await first.touch('touchEnd', []);
  await sleep(300);
  const after = await first.dump();
  check(after.hero && before.hero && after.hero.y < before.hero.y - 10,
        `the held d-pad walked the hero up (y ${before.hero?.y} -> ${after.hero?.y})`);
  check(!!during, `Attack pressed while the d-pad was held swings (${during ? 'frame ' + during.frame : 'no swing seen'})`);

  // The pause menu opens and closes.
  await first.tap(205, 280);
  const open = await until('the menu', () => first.dumpWhere(x => x.board?.mode === 'Pause' && shows(x, 'Health:  Normal')),
    5000).catch(() => null);
  check(!!open, 'the pause menu opens');
  await first.screenshot('menu.png');
  await sleep(400);
  await first.tap(59, 290);
  const closed = await until('the menu closed', async () => (await first.dump())?.board?.mode === 'Action', 5000)
    .catch(() => false);
  check(!!closed, 'the pause menu closes');

  await first.documentsKept();
  const saved = await first.documents();
  const player = JSON.parse(saved['PlayerData.json'] || '{}');
  check(player.Gold === 3 && (saved['defaults'] || '').includes('Intro Seen=true'), 'the first start saved the gift and the intro seen');
  check(!Object.keys(saved).some(n => n.includes('.tmp-')), 'no temporary left in the documents');
  failures.push(...first.errors);

  // ---- a reload: the same saves, read back from IndexedDB, and no intro.
  first.scenes = [];
  first.last = null;
  await first.page.reload({waitUntil: 'load'});
  await until('the first frame after the reload', () => first.page.evaluate(() => window.dcStats().firstFrameMs), 60000);
  await first.firstScene();
  await sleep(1500);
  const reloaded = await first.documents();
  const reloadScenes = await first.scenesSeen();
  check(!reloadScenes.includes('intro') && reloadScenes[0] === 'game', `after a reload the game starts in the camp (${reloadScenes.join(' > ')})`);
  check(JSON.parse(reloaded['PlayerData.json'] || '{}').Gold === 3, 'after a reload the saves are there');
  failures.push(...first.errors.filter(e => !failures.includes(e)));
  await first.page.close();

  // ---- the tab closed and the browser quit, then opened again on the same profile.
  await browser.close();
  browser = await puppeteer.launch(launchOptions);
  const again = await Tab.open(browser, {extraArguments: dumpArguments(240)});
  await again.load();
  await again.firstScene();
  await sleep(1000);
  const againScenes = await again.scenesSeen();
  check(againScenes[0] === 'game' && !againScenes.includes('intro'), `a tab opened again starts where the player left (${againScenes.join(' > ')})`);
  check(JSON.parse((await again.documents())['PlayerData.json'] || '{}').Gold === 3, 'the saves outlast the closed tab');
  failures.push(...again.errors);

  // ---- a minute of play: the page's own frame callback times every frame (the
  // dumps above ended at frame 240, so none is written while it is timed).
  await sleep(3000);
  await again.page.evaluate(() => window.dcStats(true));
  const playEnd = Date.now() + pacingSeconds * 1000;
  const arrows = [{x: 115, y: 220}, {x: 60, y: 275}, {x: 5, y: 220}, {x: 60, y: 165}];
  for (let i = 0; Date.now() < playEnd; i++) {
    const a = arrows[i % arrows.length];
    await again.touch('touchStart', [{...a, id: 1}]);
    await sleep(700);
    await again.touch('touchStart', [{...a, id: 1}, {x: 387, y: 262, id: 2}]);
    await sleep(100);
    await again.touch('touchEnd', [{...a, id: 1}]);
    await sleep(500);
    await again.touch('touchEnd', []);
    await sleep(200);
  }
  const stats = await again.page.evaluate(() => window.dcStats());
  const times = stats.frameTimes.slice().sort((a, b) => a - b);
  const pct = p => times[Math.min(times.length - 1, Math.floor(p * times.length))];
  figures.pacing = {seconds: pacingSeconds, frames: times.length, p50Ms: +pct(0.5).toFixed(2), p99Ms: +pct(0.99).toFixed(2)};
  figures.wasmMemoryBytes = stats.wasmBytes;
  // That the page drew all through the minute is checked; how evenly is a figure.
  check(times.length > pacingSeconds, `${times.length} frames in ${pacingSeconds} s of play`);
  await again.page.close();

  // ---- a storage that refuses every write: logged, and the game goes on.
  const full = await Tab.open(browser, {
    extraArguments: dumpArguments(1200),
    beforeLoad: async tab => {
      await tab.cdp.send('Storage.clearDataForOrigin', {origin, storageTypes: 'indexeddb'});
      await tab.page.evaluateOnNewDocument(() => {
        const refuse = function() { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
        IDBObjectStore.prototype.put = refuse;
      });
    }});
  await full.load();
  await until('the refused write logged', () => full.consoleLines.some(l => l.includes('the browser refused to keep the saved files')), 30000)
    .catch(() => null);
  check(full.consoleLines.some(l => l.includes('the browser refused to keep the saved files')), 'a refused write is logged');
  const f1 = (await full.dump())?.frame ?? 0;
  await sleep(1500);
  const f2 = (await full.dump())?.frame ?? 0;
  check(f2 > f1, `the game goes on after the refused write (frame ${f1} -> ${f2})`);
  failures.push(...full.errors);
  await full.page.close();

  // ---- portrait: the page asks to turn the phone.
  const portrait = await Tab.open(browser, {vp: {...phone, width: 390, height: 844, isLandscape: false}});
  await portrait.load();
  const turn = await portrait.page.evaluate(() => {
    const e = document.getElementById('turn');
    return getComputedStyle(e).display !== 'none' && e.textContent;
  });
  check(!!turn, `in portrait the page says: "${turn}"`);
  await portrait.screenshot('portrait.png');
  failures.push(...portrait.errors);
  figures.elapsedSeconds = Math.round((Date.now() - t0) / 1000);
} catch (e) {
  failures.push(`stopped: ${e.stack || e}`);
} finally {
  await browser.close().catch(() => {});
  fs.rmSync(profile, {recursive: true, force: true});
}

fs.writeFileSync(path.join(outDir, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
console.log('figures: ' + JSON.stringify(figures));
for (const f of failures) console.log(`FAIL ${f}`);
process.exit(failures.length ? 1 : 0);
