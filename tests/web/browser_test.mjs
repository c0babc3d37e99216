// The web build in a real browser: headless Chromium loads the page, waits for the hub, opens
// Balloon with a touch on its button, plays ten seconds with drags, goes back to the hub, reloads
// and finds the coins and the best score as they were. App state comes from the script driver's
// paths (window.quillop.query). Writes hub.png, balloon-play.png, balloon.png (the end) and the figures to OUT/figures.json.
//   node tests/web/browser_test.mjs SITE OUT
import { createRequire } from 'node:module';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, writeFileSync, statSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { serve } from '../../web/serve.mjs';

// puppeteer-core is installed outside the tree (scripts/web_test.sh), in QL_NPM_DIR.
const puppeteer = createRequire(join(process.env.QL_NPM_DIR ?? '.', 'package.json'))('puppeteer-core');
const [site, out] = process.argv.slice(2);
mkdirSync(out, { recursive: true });
const figures = {};
let failures = 0;

function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}

const server = await serve(site, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'],
});
const page = await browser.newPage();
const logs = [];
page.on('console', (m) => logs.push(m.text()));
page.on('pageerror', (e) => logs.push('page error: ' + e.message));
await page.emulate({
  viewport: { width: 412, height: 892, deviceScaleFactor: 1, isMobile: true, hasTouch: true },
  userAgent: 'Mozilla/5.0 (Linux; Android 14) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120 Mobile Safari/537.36',
});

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
    await new Promise((r) => setTimeout(r, 100));
  }
}
async function tapControl(name) {
  const at = await page.evaluate((n) => window.quillop.control(n), name);
  if (!at) throw new Error(`no live control ${name}`);
  await page.touchscreen.tap(at[0], at[1]);
}
async function openHub() {
  const t0 = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  await waitFor('the first frame', () => page.evaluate(() => window.quillopReady !== undefined), 120);
  const ready = await page.evaluate(() => window.quillopReady);
  await waitFor('the hub (scene 1)', async () => (await value('scene')) === 1, 60);
  return { firstFrameMs: Math.round(ready), hubMs: Date.now() - t0 };
}

try {
  const first = await openHub();
  figures.firstFrameMs = first.firstFrameMs;
  figures.pageToHubMs = first.hubMs;
  check(true, `hub after ${first.hubMs} ms (first frame ${first.firstFrameMs} ms after the page started)`);
  await new Promise((r) => setTimeout(r, 1500));
  await page.screenshot({ path: join(out, 'hub.png') });

  await tapControl('Menu.Balloon');
  check(await waitFor('Balloon (scene 2) after a touch on its button', async () => (await value('scene')) === 2, 20),
    'a touch on the Balloon button opens Balloon');
  await new Promise((r) => setTimeout(r, 500));
  await tapControl('Balloon.TapToStart');
  await page.evaluate(() => window.quillop.query('web.frames'));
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
    await new Promise((r) => setTimeout(r, 16));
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
    await new Promise((r) => setTimeout(r, 1500));
  }
  check(await waitFor('the hub after back', async () => (await value('scene')) === 1, 10), 'back goes to the hub');
  const coins = await value('prefs.Coin');
  const best = await value('prefs.balloonbest');
  check(best > 0, `a best score was stored (${best}; coins ${coins})`);

  await new Promise((r) => setTimeout(r, 300));
  await openHub();
  check((await value('prefs.Coin')) === coins, `coins kept over a reload (${await value('prefs.Coin')})`);
  check((await value('prefs.balloonbest')) === best, `best score kept over a reload (${await value('prefs.balloonbest')})`);
  check((await value('GameManager.Coin')) === coins, 'the hub shows the stored coins');
} catch (e) {
  check(false, `browser test: ${e.message}`);
}

// The download: every file of the page.
figures.downloadBytes = readdirSync(site).reduce((n, f) => n + statSync(join(site, f)).size, 0);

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
server.close();
if (failures) {
  console.log(`browser test: ${failures} failed; the page's console is in ${join(out, 'console.log')}`);
  process.exit(1);
}
console.log('browser test: all passed');
