// The browser figures of the README, measured (never asserted): frames a second of a busy round
// (Prevent the spread, 844x390 CSS pixels) at device pixel ratios 3 and 2, and the time to the
// first menu frame on an emulated fast 4G link with the CPU slowed four times: cold (a new
// browser profile), warm (a reload) and offline (the server gone). Prints JSON.
//   NODE_PATH=build/web-deps/npm/node_modules node tests/web/measure.js [PAGE_DIR]
'use strict';
const puppeteer = require('puppeteer-core');
const { pageDir, launch, servedCopy, pause, firstFrame } = require('./browser.js');

const phone = (dpr) => ({ width: 844, height: 390, deviceScaleFactor: dpr, isMobile: true, hasTouch: true, isLandscape: true });

async function roundFps(browser, url, dpr) {
  const page = await browser.newPage();
  await page.setViewport(phone(dpr));
  // The console, not the page's log record: a page from before that record is measured too.
  const instruction = new Promise((resolve) => page.on('console', (m) => {
    if (/^\[info\] Instruction: /.test(m.text())) resolve();
  }));
  await page.goto(url + '?practice=PreventSpread&seed=3');
  await instruction;
  await pause(2500);  // the instruction, then the crowd is out
  const fps = await page.evaluate(() => new Promise((done) => {
    let frames = 0;
    const start = performance.now();
    (function tick(now) {
      frames++;
      if (now - start < 4000) requestAnimationFrame(tick);
      else done(frames * 1000 / (now - start));
    })(start);
  }));
  const canvas = await page.evaluate(() => `${Module.canvas.width}x${Module.canvas.height}`);
  await page.close();
  return { fps: Math.round(fps * 10) / 10, canvas };
}

async function slowed(browser) {
  const page = await browser.newPage();
  await page.setViewport(phone(3));
  await page.emulateNetworkConditions(puppeteer.PredefinedNetworkConditions['Fast 4G']);
  await page.emulateCPUThrottling(4);
  return page;
}

async function main() {
  const dir = process.argv[2] || pageDir;
  const site = await servedCopy(dir);
  const out = { page: dir };
  let chrome = await launch();
  try {
    out.busyRound = { ratio3: await roundFps(chrome.browser, site.url, 3), ratio2: await roundFps(chrome.browser, site.url, 2) };
    await chrome.close();
    chrome = await launch();
    const page = await slowed(chrome.browser);
    await page.goto(site.url);
    out.firstMenuFrameMs = { cold: Math.round(await firstFrame(page)) };
    await pause(4000);  // the service worker, where there is one, settles
    await page.reload();
    out.firstMenuFrameMs.warm = Math.round(await firstFrame(page));
    site.close();
    await pause(300);
    try {
      await page.reload({ timeout: 20000 });
      out.firstMenuFrameMs.offline = Math.round(await firstFrame(page, 30000));
    } catch (e) {
      out.firstMenuFrameMs.offline = 'does not start: ' + e.message.split('\n')[0];
    }
  } finally {
    await chrome.close();
    site.close();
    site.remove();
  }
  console.log(JSON.stringify(out, null, 2));
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
