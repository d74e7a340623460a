// The page in the player's language: ?lang=es and the browser's navigator.languages choose Spanish
// as --lang and the system's locales do on the desktop; the catalog is fetched only for the language
// chosen (never with the first download), the menu reads in Spanish and the page's lang says so.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { root, shots, launch, servedCopy, firstFrame } = require('./browser.js');

const kLandscape = { width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };
let chromium, site;

// The Spanish catalog's translation of each English text (msgcat gives one line per string).
function catalog(po) {
  const out = execFileSync('msgcat', ['--no-wrap', '--no-location', po], { encoding: 'utf8' });
  const texts = new Map();
  const unquote = (s) => JSON.parse(s);
  for (const m of out.matchAll(/^msgid (".*")\nmsgstr (".*")$/gm)) texts.set(unquote(m[1]), unquote(m[2]));
  return texts;
}

// The build ships Spanish once po/LINGUAS lists it; until then the served copy is given the catalog
// compiled from po/es.po the way the build would, so the page's own fetching is what is tested.
function withSpanish(dir) {
  const index = path.join(dir, 'index.html');
  const html = fs.readFileSync(index, 'utf8');
  const build = JSON.parse(/var newsproofBuild = (\{.*\});/.exec(html)[1]);
  if (build.languages.es) return;
  execFileSync('msgfmt', ['--check', '-o', path.join(dir, 'newsproof-es.0123456789abcdef.mo'), path.join(root, 'po/es.po')]);
  build.languages.es = { files: [{ name: 'newsproof-es.0123456789abcdef.mo', to: '/locale/es/LC_MESSAGES/newsproof.mo' }] };
  fs.writeFileSync(index, html.replace(/var newsproofBuild = \{.*\};/, () => `var newsproofBuild = ${JSON.stringify(build)};`));
}

before(async () => {
  fs.mkdirSync(shots, { recursive: true });
  chromium = await launch();
  site = await servedCopy();
  withSpanish(site.dir);
});

after(async () => {
  if (chromium) await chromium.close();
  if (site) { site.close(); site.remove(); }
});

// A fresh page (its own storage: no language remembered) whose browser prefers `languages`.
async function open(query, languages) {
  const context = await chromium.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(kLandscape);
  await page.evaluateOnNewDocument((list) => {
    Object.defineProperty(navigator, 'languages', { get: () => list });
    Object.defineProperty(navigator, 'language', { get: () => list[0] });
  }, languages);
  const fetched = [];
  page.on('request', (r) => fetched.push(new URL(r.url()).pathname));
  await page.goto(site.url + query);
  await firstFrame(page);
  return { page, context, fetched };
}

// What the screen reader hears for each of the first `count` controls the keys reach on the menu.
// The region holds what one frame said: a name said again in the frame of the next Tab comes first,
// so the newest name is what follows the previous reading.
async function controls(page, count) {
  const heard = [];
  let was = '';
  for (let i = 0; i < count; i++) {
    await page.keyboard.press('Tab');
    const handle = await page.waitForFunction((before) => {
      const t = document.getElementById('say-polite').textContent;
      return t && t !== before ? t : false;
    }, { timeout: 20000, polling: 'raf' }, was);
    const text = await handle.jsonValue();
    heard.push(was && text.startsWith(was) && text.length > was.length ? text.slice(was.length).trim() : text);
    was = text;
  }
  return heard;
}

test('?lang=es and a Spanish browser both show the menu in Spanish, fetching only the Spanish catalog', async () => {
  const spanish = catalog(path.join(root, 'po/es.po'));
  const english = await open('', ['en-GB', 'en']);
  assert.equal(await english.page.evaluate(() => document.documentElement.lang), 'en');
  const names = await controls(english.page, 4);
  assert.ok(!english.fetched.some((f) => f.endsWith('.mo')), `an English start fetched a catalog: ${english.fetched}`);
  await english.context.close();
  // Controls with words (a picture's name is no catalog text) read in Spanish.
  const wanted = names.map((n) => spanish.get(n) || n);
  assert.ok(names.some((n, i) => wanted[i] !== n), `po/es.po translates none of the menu's ${names.join(', ')}`);

  for (const [query, languages, shot] of [['?lang=es', ['en-US'], 'lang-es-query.png'], ['', ['es-MX', 'en'], 'lang-es-browser.png']]) {
    const { page, context, fetched } = await open(query, languages);
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'es', `${query || languages}: the page's lang`);
    assert.deepEqual(await controls(page, names.length), wanted, `${query || languages}: the menu's controls`);
    assert.deepEqual(fetched.filter((f) => f.endsWith('.mo')).map((f) => path.basename(f).replace(/\.[0-9a-f]{16}/, '')),
      ['newsproof-es.mo'], `${query || languages}: the catalogs fetched`);
    await page.screenshot({ path: path.join(shots, shot) });
    await context.close();
  }
});
