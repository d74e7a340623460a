// The browser figures of the README, measured (never asserted): frames a second of a busy round
// (Prevent the spread, 844x390 CSS pixels) at device pixel ratios 3 and 2, and the time to the
// first menu frame on an emulated fast 4G link with the CPU slowed four times: cold (a new
// browser profile), warm (a reload) and offline (the server gone), with the cold start's timeline
// (each file's download, the page's own marks: compiled, unpacked, main, first frame). Prints JSON.
//   NODE_PATH=build/web-deps/npm/node_modules node tests/web/measure.js [PAGE_DIR]
// --cold N instead: only N cold starts, each in a new browser, their timelines and the medians.
// --round N DIR...: a busy round at ratio 2, N times over each page folder in turn (builds compared
// on a machine whose load drifts), the game's time per frame of each run.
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
  // Frames a second as the display shows them, and the game's own time in each frame (the
  // browser's loop calls preMainLoop before a frame's step and draw, postMainLoop after it).
  const { fps, work } = await page.evaluate(() => new Promise((done) => {
    let frames = 0, began = 0;
    const work = [];
    const post = Module.postMainLoop;
    Module.preMainLoop = () => { began = performance.now(); };
    Module.postMainLoop = function () {
      work.push(performance.now() - began);
      if (post) post.apply(this, arguments);
    };
    const start = performance.now();
    (function tick(now) {
      frames++;
      if (now - start < 4000) requestAnimationFrame(tick);
      else done({ fps: frames * 1000 / (now - start), work });
    })(start);
  }));
  const canvas = await page.evaluate(() => `${Module.canvas.width}x${Module.canvas.height}`);
  await page.close();
  work.sort((a, b) => a - b);
  const at = (q) => Math.round(work[Math.min(work.length - 1, Math.floor(q * work.length))] * 100) / 100;
  return { fps: Math.round(fps * 10) / 10, canvas, frameWorkMs: { median: at(0.5), p90: at(0.9) } };
}

async function slowed(browser) {
  const page = await browser.newPage();
  await page.setViewport(phone(3));
  await page.emulateNetworkConditions(puppeteer.PredefinedNetworkConditions['Fast 4G']);
  await page.emulateCPUThrottling(4);
  return page;
}

// Where the page's start went, in ms after navigation began: each large file's request, first
// byte and last byte, then the page's marks (web/boot.js, web/pre.js) in order.
async function timeline(page) {
  return page.evaluate(() => {
    const out = {};
    for (const r of performance.getEntriesByType('resource')) {
      const m = /newsproof\.[0-9a-f]{16}\.(wasm|data|js)$/.exec(r.name);
      if (m) out[m[1]] = [r.startTime, r.responseStart, r.responseEnd].map(Math.round).join(' / ');
    }
    for (const m of performance.getEntriesByType('mark')) {
      if (m.name.startsWith('newsproof:')) out[m.name.slice(10)] = Math.round(m.startTime);
    }
    return out;
  });
}

function median(values) {
  const v = values.slice().sort((a, b) => a - b);
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
}

async function coldStarts(dir, count) {
  const site = await servedCopy(dir);
  const runs = [];
  try {
    for (let i = 0; i < count; i++) {
      const chrome = await launch();
      try {
        const page = await slowed(chrome.browser);
        await page.goto(site.url);
        await firstFrame(page);
        runs.push(await timeline(page));
      } finally {
        await chrome.close();
      }
    }
  } finally {
    site.close();
    site.remove();
  }
  const medians = {};
  for (const key of Object.keys(runs[0])) {
    if (runs.every((r) => typeof r[key] === 'number')) medians[key] = median(runs.map((r) => r[key]));
  }
  return { page: dir, runs, medians };
}

async function alternatedRounds(dirs, count) {
  const sites = [];
  for (const dir of dirs) sites.push(await servedCopy(dir));
  const out = Object.fromEntries(dirs.map((d) => [d, []]));
  const chrome = await launch();
  try {
    for (let i = 0; i < count; i++) {
      for (let j = 0; j < dirs.length; j++) out[dirs[j]].push((await roundFps(chrome.browser, sites[j].url, 2)).frameWorkMs);
    }
  } finally {
    await chrome.close();
    for (const site of sites) { site.close(); site.remove(); }
  }
  for (const dir of dirs) {
    out[dir] = { runs: out[dir], median: median(out[dir].map((r) => r.median)), p90: median(out[dir].map((r) => r.p90)) };
  }
  return out;
}

async function main() {
  const round = process.argv.indexOf('--round');
  if (round >= 0) {
    const dirs = process.argv.slice(round + 2);
    console.log(JSON.stringify(await alternatedRounds(dirs, Number(process.argv[round + 1])), null, 2));
    return;
  }
  const cold = process.argv.indexOf('--cold');
  if (cold >= 0) {
    const count = Number(process.argv[cold + 1]);
    const rest = process.argv.slice(2).filter((a, i) => i !== cold - 2 && i !== cold - 1);
    console.log(JSON.stringify(await coldStarts(rest[0] || pageDir, count), null, 2));
    return;
  }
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
    out.coldTimeline = await timeline(page);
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
