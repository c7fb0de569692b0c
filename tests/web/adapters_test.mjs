// Drives adapters_page.html (tests/web/adapters) in headless Chromium against two local
// origins: downloads and their cross-origin rules, the new tab, the clipboard, and the
// save kept in IndexedDB across reloads with one tab saving at a time.
//   node adapters_test.mjs <web build folder>
import path from 'node:path';

import { launch, PageLog, serve } from './lib.mjs';

const siteDir = path.resolve(process.argv[2] || '');
const hung = [];

// The other origin: one answer open to every page, one for its own pages only.
const other = await serve(siteDir, {
  routes(req, res) {
    const url = new URL(req.url, 'http://127.0.0.1');
    if (url.pathname === '/open') res.writeHead(200, { 'Access-Control-Allow-Origin': '*' }).end('open to all');
    else if (url.pathname === '/closed') res.writeHead(200).end('for its own pages');
    else if (url.pathname === '/opened') res.writeHead(200, { 'Content-Type': 'text/html' }).end('<p>a new tab</p>');
    else return false;
    return true;
  },
});
const site = await serve(siteDir, {
  index: 'adapters_page.html',
  routes(req, res, body) {
    const url = new URL(req.url, 'http://127.0.0.1');
    const answer = (status, text, headers = {}) => res.writeHead(status, headers).end(text);
    switch (url.pathname) {
      case '/ok': answer(200, 'hello'); return true;
      case '/cookie': answer(200, req.headers.cookie ? 'cookie ' + req.headers.cookie : 'no cookie'); return true;
      case '/big': answer(200, Buffer.alloc(2 << 20, 120)); return true;
      case '/hang': hung.push(res); return true;
      case '/echo': answer(200, `${body} as ${req.headers['content-type']}`); return true;
      case '/moved': answer(303, '', { Location: '/ok' }); return true;
      case '/adapters_page.html':
        // The page holds a cookie of its own origin, which downloads must not carry.
        res.setHeader('Set-Cookie', 'session=secret; SameSite=Lax; Path=/');
        return false;
      default: return false;
    }
  },
});

const browser = await launch();
let failures = 0;
const check = (ok, what) => {
  console.log(`adapters test: ${ok ? 'ok' : 'FAIL'}: ${what}`);
  if (!ok) failures++;
};
const pageUrl = `${site.base}adapters_page.html?other=${other.address().port}`;
const savePath = '/home/web_user/.local/share/truckgame/adapters.json';

try {
  const context = await browser.newContext({ hasTouch: true, isMobile: true, viewport: { width: 390, height: 844 } });
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: site.base.replace(/\/$/, '') });

  // Runs the page's checks once; answers the run number it read and saved.
  async function runPage(page, log) {
    const found = Number((await log.waitFor(/^adapters: found run \d+/, 60, 0)).match(/\d+/)[0]);
    await log.waitFor(/^adapters: waiting for a tap/, 60, 0);
    const tab = context.waitForEvent('page', { timeout: 20000 }).catch(() => null);
    await page.touchscreen.tap(100, 100);
    const opened = await tab;
    if (opened) {
      await opened.waitForLoadState();
      check(opened.url() === `${other.base}opened`, 'the link opened in a new tab: ' + opened.url());
      check(await opened.evaluate(() => window.opener === null), 'the new tab has no handle on the game');
      await opened.close();
      // The game's frames wait while its tab is behind another.
      await page.bringToFront();
    } else {
      check(false, 'no new tab was opened');
    }
    await log.waitFor(/^adapters: done/, 60, 0);
    for (const line of log.lines.filter((l) => /^check /.test(l))) check(/: ok$/.test(line), line);
    return found;
  }
  // The stored record of the save, once the page's commit has reached IndexedDB.
  async function stored(page, runs) {
    const read = ([key, runs]) => new Promise((resolve) => {
      const req = indexedDB.open('truckgame-saves', 1);
      req.onsuccess = () => {
        let get;
        try {
          get = req.result.transaction('files').objectStore('files').get(key);
        } catch {
          resolve(false);
          return;
        }
        get.onsuccess = () => {
          try {
            resolve(JSON.parse(new TextDecoder().decode(get.result)).values.runs.int === runs);
          } catch {
            resolve(false);
          }
        };
        get.onerror = () => resolve(false);
      };
      req.onerror = () => resolve(false);
    });
    for (let tries = 0; tries < 40; tries++) {
      if (await page.evaluate(read, [savePath, runs])) return true;
      await page.waitForTimeout(250);
    }
    return false;
  }

  const first = await context.newPage();
  let log = new PageLog(first);
  await first.goto(pageUrl);
  check((await runPage(first, log)) === 0, 'a fresh browser starts without a save');
  check(await first.evaluate(() => navigator.clipboard.readText()) === 'a copied link', 'the clipboard holds the copied text');
  check(await stored(first, 1), 'the save reached IndexedDB');

  // A second tab reads the save but leaves it to the first.
  const second = await context.newPage();
  const secondLog = new PageLog(second);
  await second.goto(pageUrl);
  check((await runPage(second, secondLog)) === 1, 'a second tab reads the save');
  await secondLog.waitFor(/^notice: The game is open in another tab/, 20, 0)
    .then(() => check(true, 'the second tab says it does not save'), (e) => check(false, e.message));
  await second.close();
  check(await stored(first, 1), 'the second tab left the save alone');

  // The first tab reloads: it reads what it saved and saves again.
  log = new PageLog(first);
  await first.reload();
  check((await runPage(first, log)) === 1, 'the save survives a reload');
  check(await stored(first, 2), 'the next save replaced it');
  log = new PageLog(first);
  await first.reload();
  check(Number((await log.waitFor(/^adapters: found run \d+/, 60, 0)).match(/\d+/)[0]) === 2, 'and that one survives too');
  await context.close();
} catch (e) {
  check(false, e.message);
} finally {
  for (const res of hung) res.destroy();
  await browser.close();
  site.close();
  other.close();
}
console.log(failures ? `adapters test: ${failures} failed` : 'adapters test: ok');
process.exitCode = failures ? 1 : 0;
