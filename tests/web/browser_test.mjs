// The web build in a real browser (headless Chromium, a touch phone):
//  - first visit through our server: the service worker fetches the page once, the hub shows;
//  - Balloon opened with a touch, ten seconds of drags, back to the hub; coins and the best score
//    survive a reload, and so do the level meter and the coins when the page is reloaded at once;
//  - no installability errors; the console holds no log chatter;
//  - window shapes from landscape to portrait: the picture whole and centred, and a tap lands;
//  - a new build is picked up on the next start; the page starts with the server gone;
//  - a plain static server (no headers): the page isolates itself through its service worker, and
//    where it cannot (no service worker, or one that cannot install), it says that the server
//    lacks the headers.
// App state comes from the script driver's paths (window.quillop.query). Writes pictures, the
// console and figures.json to OUT.
//   node tests/web/browser_test.mjs SITE OUT
import { createRequire } from 'node:module';
import { spawn, spawnSync } from 'node:child_process';
import { cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from '../../web/serve.mjs';
import { decodePng } from './png.mjs';

// puppeteer-core is installed outside the tree (scripts/web_test.sh), in QL_NPM_DIR.
const puppeteer = createRequire(join(process.env.QL_NPM_DIR ?? '.', 'package.json'))('puppeteer-core');
const [builtSite, out] = process.argv.slice(2);
mkdirSync(out, { recursive: true });
const figures = {};
let failures = 0;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
  return ok;
}

// The test changes the site (a new build), so it serves a copy.
const scratch = mkdtempSync(join(tmpdir(), 'quillop-web-'));
const site = join(scratch, 'site');
cpSync(builtSite, site, { recursive: true });
let server = await serve(site, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'],
});
const phone = { width: 412, height: 892, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
const userAgent = 'Mozilla/5.0 (Linux; Android 14) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120 Mobile Safari/537.36';
const logs = [];

async function newPage(context, viewport = phone) {
  const page = await context.newPage();
  page.on('console', (m) => logs.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => logs.push('page error: ' + e.message));
  await page.emulate({ viewport, userAgent });
  return page;
}

let page = await newPage(browser.defaultBrowserContext());
const query = (path) => page.evaluate((p) => window.quillop.query(p), path);
async function value(path) {
  const r = await query(path);
  if (r.error) throw new Error(`${path}: ${r.error}`);
  return r.value;
}
async function waitFor(what, fn, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    try { if (await fn()) return true; } catch { /* not ready yet */ }
    if (Date.now() > until) { check(false, `${what} (waited ${seconds} s)`); return false; }
    await sleep(50);
  }
}
async function tapControl(name) {
  const at = await page.evaluate((n) => window.quillop.control(n), name);
  if (!at) throw new Error(`no live control ${name}`);
  await page.touchscreen.tap(at[0], at[1]);
  return at;
}
// Navigates (or reloads) and waits for the hub; the time is from navigation to the hub.
async function openHub(how = () => page.goto(url, { waitUntil: 'load' })) {
  const t0 = Date.now();
  await how();
  await waitFor('the hub (scene 1)', async () => (await value('scene')) === 1, 120);
  return Date.now() - t0;
}
const reload = () => openHub(() => page.reload({ waitUntil: 'load' }));

// The picture in a screenshot: where the lit columns are, and how much of the box is lit.
function pictureIn(png, box) {
  const { width, height, rgba } = decodePng(png);
  const lit = (x, y) => { const i = (y * width + x) * 4; return rgba[i] + rgba[i + 1] + rgba[i + 2] > 24; };
  let inside = 0, insideAll = 0, outside = 0, outsideAll = 0, left = width, right = -1;
  for (let y = 0; y < height; y += 4) {
    for (let x = 0; x < width; x++) {
      const inBox = x >= box.x && x < box.x + box.width;
      if (inBox) { insideAll++; if (lit(x, y)) inside++; } else { outsideAll++; if (lit(x, y)) outside++; }
      if (lit(x, y)) { left = Math.min(left, x); right = Math.max(right, x); }
    }
  }
  return { left, right, insideLit: inside / insideAll, outsideLit: outsideAll ? outside / outsideAll : 0 };
}

try {
  // --- first visit: installed through the service worker, then the hub -----------------------
  server.sentBytes = 0;
  figures.firstVisitToHubMs = await openHub();
  figures.firstVisitBytes = server.sentBytes;
  check(await page.evaluate(() => self.crossOriginIsolated && !!navigator.serviceWorker.controller),
    `first visit: hub after ${figures.firstVisitToHubMs} ms, ${figures.firstVisitBytes} bytes from the server, the page isolated and under its service worker`);
  await sleep(1500);
  await page.screenshot({ path: join(out, 'hub.png') });

  await tapControl('Menu.Balloon');
  check(await waitFor('Balloon (scene 2) after a touch on its button', async () => (await value('scene')) === 2, 20),
    'a touch on the Balloon button opens Balloon');
  await sleep(500);
  await tapControl('Balloon.TapToStart');
  const f0 = await value('web.frames'), ms0 = await value('web.frameMs');
  // Ten seconds of play: the finger drags the balloon from side to side.
  const start = Date.now();
  const y = 700;
  await page.touchscreen.touchStart(206, y);
  let x = 206, dir = 1, shot = false;
  while (Date.now() - start < 10000) {
    if (!shot && Date.now() - start > 1200) {
      shot = true;
      await page.screenshot({ path: join(out, 'balloon-play.png') });
    }
    x += dir * 12;
    if (x > 360 || x < 50) dir = -dir;
    await page.touchscreen.touchMove(x, y);
    await sleep(16);
  }
  await page.touchscreen.touchEnd();
  const f1 = await value('web.frames'), ms1 = await value('web.frameMs');
  figures.balloonFrames = f1 - f0;
  figures.webFrameMs = Number(((ms1 - ms0) / Math.max(1, f1 - f0)).toFixed(3));
  check(f1 - f0 > 100, `Balloon ran ${f1 - f0} frames in ten seconds`);
  await page.screenshot({ path: join(out, 'balloon.png') });
  const score = await value('Balloon.score');
  check(score > 0, `the round scored ${score}`);

  // Back navigation is the back key: the round ends and pays, the hub comes back.
  for (let k = 0; k < 3 && (await value('scene')) !== 1; k++) {
    await page.goBack();
    await sleep(1500);
  }
  check(await waitFor('the hub after back', async () => (await value('scene')) === 1, 10), 'back goes to the hub');
  const coins = await value('prefs.Coin');
  const best = await value('prefs.balloonbest');
  check(best > 0, `a best score was stored (${best}; coins ${coins})`);

  await sleep(300);
  server.sentBytes = 0;
  figures.secondVisitToHubMs = await reload();
  figures.secondVisitBytes = server.sentBytes;
  check((await value('prefs.Coin')) === coins, `coins kept over a reload (${await value('prefs.Coin')})`);
  check((await value('prefs.balloonbest')) === best, `best score kept over a reload (${await value('prefs.balloonbest')})`);
  check((await value('GameManager.Coin')) === coins, 'the hub shows the stored coins');

  // The level meter is saved only when the app pauses or quits, which a reload does at once: it
  // must survive although the copy to IndexedDB cannot finish before the page goes.
  await sleep(2000);
  const level = await value('GameManager.Level'), wallet = await value('GameManager.Coin');
  await reload();
  const levelAfter = await value('prefs.Level');
  check(level > 0.02 && levelAfter >= level && levelAfter - level < 0.02,
    `the level meter kept over an immediate reload (${level} before, ${levelAfter} after)`);
  check((await value('prefs.Coin')) === wallet && (await value('GameManager.Coin')) === wallet,
    `the coins kept over an immediate reload (${wallet} before, ${await value('prefs.Coin')} after)`);

  // A kept copy older than what IndexedDB holds (a tab that came back and saved again) loses.
  // (Put in place as the next page starts, after this one has kept its own copy on the way out.)
  const stale = await page.evaluateOnNewDocument(() => localStorage.setItem('quillop.store',
    JSON.stringify({ stamp: 1, files: { '/data/prefs.db': btoa('not a store') } })));
  await reload();
  await page.removeScriptToEvaluateOnNewDocument(stale.identifier);
  await sleep(500);
  check((await value('prefs.Coin')) === wallet && (await page.evaluate(() => localStorage.getItem('quillop.store'))) === null,
    `an older kept copy is dropped, not restored (coins ${await value('prefs.Coin')})`);

  // A page that goes away while it is still reading the store leaves no copy of the half-read
  // folder behind for the next start. (The store's read is held back for the test.)
  const slowRead = await page.evaluateOnNewDocument(() => {
    const open = IDBFactory.prototype.open;
    IDBFactory.prototype.open = function (...args) {
      const request = open.apply(this, args);
      let handler = null;
      Object.defineProperty(request, 'onsuccess', { get: () => handler, set: (h) => { handler = h; } });
      request.addEventListener('success', (e) => setTimeout(() => handler && handler.call(request, e), 5000));
      return request;
    };
  });
  await page.reload({ waitUntil: 'load' });
  await waitFor('the store folder mounted', () => page.evaluate(() => typeof FS !== 'undefined' && FS.analyzePath('/data').exists), 30);
  await page.removeScriptToEvaluateOnNewDocument(slowRead.identifier);
  await reload();
  check((await value('prefs.balloonbest')) === best,
    `a reload while the store is read loses nothing (best ${await value('prefs.balloonbest')})`);

  // Installable: Chromium's own list of what keeps it from installing the page.
  const cdp = await page.target().createCDPSession();
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  check(installabilityErrors.length === 0,
    `no installability errors${installabilityErrors.length ? ': ' + JSON.stringify(installabilityErrors) : ''}`);
  const manifest = await cdp.send('Page.getAppManifest');
  check(manifest.errors.length === 0, `the manifest reads without errors ${JSON.stringify(manifest.errors)}`);

  // The console: the app's chatter (contacts, vibration, advert events) stays in its log.
  const chatter = logs.filter((l) => /device: vibrate|ball hit|touched '|event received|bridge: /.test(l));
  check(chatter.length === 0, `no log chatter in the console (${chatter.slice(0, 3).join(' | ')})`);
  check((await value('web.log')).length > 0, 'the app\'s log is kept in the app (web.log)');
} catch (e) {
  check(false, `browser test: ${e.message}`);
}

// --- window shapes: the portrait picture whole and centred with bars, taps land ---------------
// The picture's widest shape is the desktop window's (450 × 975).
for (const [w, h] of [[915, 412], [1280, 800], [768, 1024], [412, 915]]) {
  const shape = `${w}x${h}`;
  try {
    const p = await newPage(browser.defaultBrowserContext(), { width: w, height: h, deviceScaleFactor: 1, isMobile: w < h, hasTouch: true });
    page = p;
    await openHub();
    await sleep(1000);
    const png = await page.screenshot({ path: join(out, `hub-${shape}.png`) });
    const pw = Math.min(w, Math.floor((h * 450) / 975)), box = { x: Math.floor((w - pw) / 2), width: pw };
    const seen = pictureIn(png, box);
    check(Math.abs(seen.left - box.x) <= 2 && Math.abs(seen.right - (box.x + box.width - 1)) <= 2 && seen.insideLit > 0.9 &&
      seen.outsideLit < 0.01,
    `${shape}: the picture fills columns ${box.x}..${box.x + box.width - 1} (seen ${seen.left}..${seen.right}, ` +
      `${(100 * seen.insideLit).toFixed(0)}% lit inside, ${(100 * seen.outsideLit).toFixed(1)}% outside)`);
    const at = await tapControl('Menu.Balloon');
    check(await waitFor(`${shape}: Balloon after a tap on its button at ${at}`, async () => (await value('scene')) === 2, 10),
      `${shape}: a tap on the Balloon button (${at}) opens Balloon`);
    await p.close();
  } catch (e) {
    check(false, `${shape}: ${e.message}`);
  }
}

// --- a new build, then no server --------------------------------------------------------------
try {
  page = await newPage(browser.defaultBrowserContext());
  await openHub();
  // What a new build changes: its files and so its service worker's cache name. (The server
  // prefers a compressed copy, which would still be the old file.)
  const rewrite = (name, change) => {
    writeFileSync(join(site, name), change(readFileSync(join(site, name), 'utf8')));
    for (const suffix of ['.br', '.gz']) rmSync(join(site, name + suffix), { force: true });
  };
  rewrite('sw.js', (text) => text.replace(/const BUILD = '[^']*'/, "const BUILD = 'next-build'"));
  rewrite('boot.js', (text) => text + "\nwindow.quillopBuild = 'next';\n");
  await reload();
  check(await page.evaluate(() => window.quillopBuild === undefined), 'the start that finds a new build runs the old one');
  await waitFor('the new build\'s cache in place of the old',
    () => page.evaluate(async () => (await caches.keys()).join() === 'quillop-next-build'), 60);
  await reload();
  check(await page.evaluate(() => window.quillopBuild === 'next'), 'the next start runs the new build');

  server.closeAllConnections();
  await new Promise((r) => server.close(r));
  server = null;
  await page.setOfflineMode(true);
  const ms = await reload();
  check(await page.evaluate(() => self.crossOriginIsolated), `offline, with no server: the hub after ${ms} ms`);
  await page.setOfflineMode(false);
} catch (e) {
  check(false, `new build / offline: ${e.message}`);
}

// --- a plain static server: no special headers, no compression -------------------------------
async function plainServer(folder) {
  const child = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', folder],
    { stdio: ['ignore', 'pipe', 'ignore'] });
  const port = await new Promise((resolve, reject) => {
    child.stdout.on('data', (d) => { const m = /port (\d+)/.exec(String(d)); if (m) resolve(Number(m[1])); });
    child.on('exit', () => reject(new Error('python3 -m http.server did not start')));
  });
  return { child, url: `http://127.0.0.1:${port}/` };
}
const plain = await plainServer(builtSite);
try {
  const context = await browser.createBrowserContext();
  page = await newPage(context);
  const ms = await openHub(() => page.goto(plain.url, { waitUntil: 'load' }));
  check(await page.evaluate(() => self.crossOriginIsolated),
    `a plain static server: the page isolates itself through its service worker, hub after ${ms} ms`);
  await context.close();

  // A browser where the page cannot use a service worker: the message names the server.
  const bare = await browser.createBrowserContext();
  page = await newPage(bare);
  await page.evaluateOnNewDocument(() => Object.defineProperty(navigator, 'serviceWorker', { value: undefined }));
  await page.goto(plain.url, { waitUntil: 'load' });
  await sleep(500);
  const said = await page.evaluate(() => document.getElementById('status').textContent);
  check(/^This server sends Quillop without the headers/.test(said) && !/browser cannot/.test(said),
    `without a service worker, the page says the server lacks the headers ("${said.slice(0, 80)}…")`);
  await bare.close();
} catch (e) {
  check(false, `plain static server: ${e.message}`);
}
plain.child.kill();

// A site missing one of its files: the worker cannot install, and the page says so.
const broken = join(scratch, 'broken');
cpSync(builtSite, broken, { recursive: true });
rmSync(join(broken, 'quillop.worker.js'));
const plainBroken = await plainServer(broken);
try {
  const context = await browser.createBrowserContext();
  page = await newPage(context);
  await page.goto(plainBroken.url, { waitUntil: 'load' });
  let said = '';
  await waitFor('the message of a failed install', async () => {
    said = await page.evaluate(() => document.getElementById('status').textContent);
    return /could not install its service worker/.test(said);
  }, 20);
  check(/^This server sends Quillop without the headers/.test(said), `a failed install is told: "${said.slice(-60)}"`);
  await context.close();
} catch (e) {
  check(false, `a failed install: ${e.message}`);
}
plainBroken.child.kill();

// The native headless build in the same run: Balloon played by the seeded soak player for ten
// simulated minutes, less a run of no minutes, per frame (a process start is noise beside it).
const native = process.env.QL_NATIVE_QUILLOP;
if (native && existsSync(native)) {
  const play = (seconds) => {
    const script = `launch\ncall preloader.loadScene\nframes 2\nsoak 2 ${seconds}\n`;
    const t = process.hrtime.bigint();
    const r = spawnSync(native, ['--headless', '--script', '-'], { input: script });
    return { ms: Number(process.hrtime.bigint() - t) / 1e6, code: r.status };
  };
  const short = play(0), long = play(600);
  figures.nativeFrameMs = Number(((long.ms - short.ms) / 36000).toFixed(4));
  check(long.code === 0, 'the native headless build played Balloon for ten simulated minutes');
}
writeFileSync(join(out, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
writeFileSync(join(out, 'console.log'), logs.join('\n') + '\n');
console.log('figures: ' + JSON.stringify(figures));
await browser.close();
if (server) server.close();
rmSync(scratch, { recursive: true, force: true });
if (failures) {
  console.log(`browser test: ${failures} failed; the page's console is in ${join(out, 'console.log')}`);
  process.exit(1);
}
console.log('browser test: all passed');
