// Plays the web build in headless Chromium at phone sizes: the menu comes up, a tap
// on play opens the showroom, a save made in the page survives a reload, and level 1
// completes under the autopilot. Screenshots and timings go to the output folder.
//   node browser_test.mjs <web build folder> <output folder>
// CHROMIUM names the browser (else `chromium` on PATH).
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { launch, PageLog, serve } from './lib.mjs';

const [siteDir, outDir] = process.argv.slice(2).map((p) => p && path.resolve(p));
if (!siteDir || !outDir) {
  console.error('usage: node browser_test.mjs <web build folder> <output folder>');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
const assetDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../assets');

const PORTRAIT = { width: 390, height: 844 };
const LANDSCAPE = { width: 844, height: 390 };
// The autopilot steps the game at a fixed 60 Hz per drawn frame, so level 1 (65 s of game
// time) takes as long as SwiftShader needs for ~3900 frames at the phone's full resolution.
const LEVEL_SECONDS = 900;

function fail(message) {
  console.error('browser test: FAIL: ' + message);
  process.exitCode = 1;
  throw new Error(message);
}

// --- where the game's canvases put a centred element, from the scene file itself ---
// As the engine scales a canvas: its reference size, blending width and height by its
// match in log space, following the width alone on a screen taller than wide.
function findNode(nodes, name, chain = []) {
  for (const n of nodes || []) {
    const here = [...chain, n];
    if (n.name === name) return here;
    const found = findNode(n.children, name, here);
    if (found) return found;
  }
  return null;
}
function uiPoint(sceneFile, name, view) {
  const scene = JSON.parse(fs.readFileSync(path.join(assetDir, 'scenes', sceneFile), 'utf8'));
  const chain = findNode(scene.objects, name);
  if (!chain) fail(`no object "${name}" in ${sceneFile}`);
  let x = 0, y = 0, canvas = null;
  for (const node of chain) {
    canvas = canvas || (node.components || []).find((c) => c.type === 'Canvas');
    const rect = (node.components || []).find((c) => c.type === 'RectTransform');
    if (!rect) continue;
    const is = (k, v) => !rect[k] || (rect[k][0] === v && rect[k][1] === v);
    const zero = (k) => !rect[k] || (rect[k][0] === 0 && rect[k][1] === 0);
    const centred = is('anchorMin', 0.5) && is('anchorMax', 0.5);
    const fullScreen = is('anchorMin', 0) && is('anchorMax', 1) && zero('sizeDelta') && zero('anchoredPosition');
    if (!centred && !fullScreen) fail(`${sceneFile}: "${node.name}" is neither centred nor full-screen; the test cannot place the tap`);
    x += (rect.anchoredPosition || [0, 0])[0];
    y += (rect.anchoredPosition || [0, 0])[1];
  }
  if (!canvas || !canvas.referenceResolution) fail(`${sceneFile}: "${name}" is on no canvas with a reference size`);
  const [refW, refH] = canvas.referenceResolution;
  const match = view.height > view.width ? 0 : Math.min(Math.max(canvas.matchWidthOrHeight ?? 0, 0), 1);
  const lw = Math.log2(view.width / refW), lh = Math.log2(view.height / refH);
  const scale = 2 ** (lw + (lh - lw) * match);
  return { x: view.width / 2 + x * scale, y: view.height / 2 - y * scale };
}

// --- timing hooks placed in the page before the game's script runs: the first draw,
// each frame's start and how long the game's own frame callback worked ---
function pageProbe() {
  const probe = { firstDraw: 0, frames: [], work: [], frameCalls: 0 };
  window.__probe = probe;
  const proto = WebGL2RenderingContext.prototype;
  for (const name of ['drawElements', 'drawArrays']) {
    const original = proto[name];
    proto[name] = function (...args) {
      if (!probe.firstDraw) probe.firstDraw = performance.now();
      return original.apply(this, args);
    };
  }
  const keep = (list, value) => {
    list.push(value);
    if (list.length > 4000) list.splice(0, 2000);
  };
  const request = window.requestAnimationFrame.bind(window);
  const tick = (t) => {
    keep(probe.frames, t);
    request(tick);
  };
  window.requestAnimationFrame = (callback) => request((t) => {
    const begin = performance.now();
    callback(t);
    probe.frameCalls++;
    keep(probe.work, performance.now() - begin);
  });
  request(tick);
}

class GamePage extends PageLog {
  async shot(name) {
    const file = path.join(outDir, name + '.png');
    await this.page.screenshot({ path: file });
    console.log('browser test: screenshot ' + file);
  }
  async tap(point) { await this.page.touchscreen.tap(point.x, point.y); }
  async frames(count) {
    const from = await this.page.evaluate(() => window.__probe.frameCalls);
    await this.page.waitForFunction((n) => window.__probe.frameCalls >= n, from + count, { timeout: 600000, polling: 500 });
  }
  // Over the next `seconds`: the time between frames and the game's work in each (ms).
  async frameTimes(seconds) {
    const from = await this.page.evaluate(() => [window.__probe.frames.length, window.__probe.work.length]);
    await this.page.waitForTimeout(seconds * 1000);
    const [frames, work] = await this.page.evaluate(([f, w]) => [window.__probe.frames.slice(f), window.__probe.work.slice(w)], from);
    const gaps = frames.slice(1).map((t, i) => t - frames[i]);
    if (!gaps.length || !work.length) fail('no frames were drawn while driving');
    const stats = (list) => {
      const sorted = [...list].sort((a, b) => a - b);
      const round = (v) => Math.round(v * 100) / 100;
      return { mean: round(list.reduce((a, b) => a + b, 0) / list.length), median: round(sorted[sorted.length >> 1]),
               p95: round(sorted[Math.floor(sorted.length * 0.95)]), count: list.length };
    };
    return { interval: stats(gaps), work: stats(work) };
  }
}

const server = await serve(siteDir, { index: 'truckgame.html' });
const base = server.base;
const browser = await launch();
const figures = {};
let game = null;
try {
  const context = await browser.newContext({ viewport: PORTRAIT, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await context.addInitScript(pageProbe);
  game = new GamePage(await context.newPage());

  // First start: the loading bar, then the menu under the welcome gift.
  const started = Date.now();
  await game.page.goto(base);
  await game.waitFor(/Give welcome gift/, 180);
  await game.page.waitForFunction(() => window.__probe.firstDraw > 0, null, { timeout: 60000 });
  figures.firstFrameMs = Math.round(await game.page.evaluate(() => window.__probe.firstDraw));
  figures.loadWallMs = Date.now() - started;
  await game.page.waitForTimeout(1500);
  await game.shot('gift-390x844');
  let mark = game.lines.length;
  await game.tap(uiPoint('Boot.json', 'ClaimBtn', PORTRAIT));
  await game.waitFor(/menu: MenuPage opens/, 60, mark);
  await game.page.waitForTimeout(1500);
  await game.shot('menu-390x844');
  await game.page.setViewportSize(LANDSCAPE);
  await game.page.waitForTimeout(1500);
  await game.shot('menu-844x390');
  await game.page.setViewportSize(PORTRAIT);
  await game.page.waitForTimeout(1000);

  mark = game.lines.length;
  await game.tap(uiPoint('UI.json', 'PlayButton', PORTRAIT));
  await game.waitFor(/menu: UpgradePage opens/, 30, mark);
  await game.page.waitForTimeout(1000);
  await game.shot('showroom-390x844');
  console.log('browser test: the menu came up and play opened the showroom');

  // The gift is kept: after a reload the game goes straight to the menu.
  mark = game.lines.length;
  await game.page.reload();
  const after = await game.waitFor(/OpenMenuScene|Give welcome gift/, 180, mark);
  if (/welcome gift/.test(after)) fail('the welcome gift came again after a reload: the save was lost');
  console.log('browser test: the save survived a reload');

  // Level 1 under the autopilot, in the page; the coins the gift paid are the start.
  mark = game.lines.length;
  await game.page.goto(base + '?level=1&autopilot');
  await game.waitFor(/scene loaded: theme_/, 180, mark);
  // The driving HUD opens once the crane has loaded the truck.
  await game.waitFor(/menu: IngameUI opens/, 120, mark);
  // The autopilot's clock is one 60 Hz step a frame: 20 s of driving puts the truck on the road.
  await game.frames(20 * 60);
  await game.shot('drive-390x844');
  figures.driving = await game.frameTimes(5);
  await game.page.setViewportSize(LANDSCAPE);
  await game.page.waitForTimeout(2000);
  await game.shot('drive-844x390');
  const result = await game.waitFor(/^autopilot: level 1 /, LEVEL_SECONDS, mark);
  console.log('browser test: ' + result);
  const m = result.match(/^autopilot: level 1 complete coins (-?\d+) -> (-?\d+)/);
  if (!m) fail('level 1 did not complete: ' + result);
  if (Number(m[1]) !== 500) fail(`the level started with ${m[1]} coins, not the 500 the kept gift paid`);
  if (!(Number(m[2]) > Number(m[1]))) fail('the level paid no coins');
  // The game's own account of its frames, logged as the run ends.
  figures.gameFrames = (await game.waitFor(/frames: \d+ frames/, 30, mark)).replace(/^.*frames: /, '');
  await context.close();
} catch (e) {
  if (!process.exitCode) {
    console.error('browser test: FAIL: ' + e.message);
    process.exitCode = 1;
  }
} finally {
  if (game) fs.writeFileSync(path.join(outDir, 'page.log'), game.lines.join('\n') + '\n');
  await browser.close();
  server.close();
}

figures.bytes = server.bytes;
// The game's own account of each scene's wait, from the start of its load to its first frame.
if (game) figures.sceneFirstFrames = game.lines.filter((l) => /first frame: /.test(l)).map((l) => l.replace(/^.*first frame: /, ''));
fs.writeFileSync(path.join(outDir, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
console.log('browser test: figures ' + JSON.stringify(figures));
if (!process.exitCode) console.log('browser test: ok');
