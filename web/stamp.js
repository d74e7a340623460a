// Makes the built page installable and cacheable, after emcc has written newsproof.js, .wasm and
// .data into the page folder:
// - copies of the page's large files named by their content's hash (newsproof.<hash>.wasm, ...),
//   with gzipped twins, so a server may keep them for a year and a service worker caches each build
//   once; older hashed copies are removed;
// - the app icons at 192 and 512 pixels and a maskable one (the icon inside the safe circle, on
//   the icon's own sky), rendered from packaging/newsproof.svg with rsvg-convert;
// - index.html, sw.js and the manifest from web/, told the hashed names, their sizes and the
//   build's version (a hash of everything the page loads); web/boot.js goes into index.html;
// - each language's catalog (LOCALE_DIR/<code>/LC_MESSAGES/newsproof.mo) and its script's cut fonts
//   (FONT_DIR/<script>.ttf and <script>-Bold.ttf, where present) as hashed files of their own, which
//   the page fetches only when that language is chosen (web/pre.js).
//   node web/stamp.js WEB_SOURCE_DIR ICON_SVG PAGE_DIR [LOCALE_DIR [FONT_DIR]]
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { execFileSync } = require('child_process');

function hashOf(bytes) { return crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 16); }

function hashedName(name, hash) {
  const ext = path.extname(name);
  return name.slice(0, -ext.length) + '.' + hash + ext;
}

// Removes FILE's older hashed copies: name.<16 hex>.ext other than keep.
function removeStale(page, name, keep) {
  const ext = path.extname(name);
  const pattern = new RegExp('^' + name.slice(0, -ext.length).replace(/\./g, '\\.') + '\\.[0-9a-f]{16}\\' + ext + '(\\.gz)?$');
  for (const file of fs.readdirSync(page)) {
    if (pattern.test(file) && file !== keep && file !== keep + '.gz') fs.unlinkSync(path.join(page, file));
  }
}

function stampFile(page, from, name) {
  const bytes = fs.readFileSync(from);
  const hashed = hashedName(name, hashOf(bytes));
  const target = path.join(page, hashed);
  if (!fs.existsSync(target) || fs.statSync(target).size !== bytes.length) fs.writeFileSync(target, bytes);
  if (bytes.length > 1024 && !fs.existsSync(target + '.gz')) {
    fs.writeFileSync(target + '.gz', zlib.gzipSync(bytes, { level: 9 }));
  }
  removeStale(page, name, hashed);
  return { name: hashed, bytes: bytes.length };
}

// The script each language needs a font of its own for (the DejaVu faces cover the others).
const kScripts = { ar: 'arabic', hi: 'devanagari', zh_CN: 'cjk' };

// { code: { files: [{ name, bytes, to }] } }: the page's name of each file and where it goes.
function stampLanguages(page, localeDir, fontDir) {
  const languages = {};
  if (!localeDir || !fs.existsSync(localeDir)) return languages;
  for (const code of fs.readdirSync(localeDir).sort()) {
    const mo = path.join(localeDir, code, 'LC_MESSAGES', 'newsproof.mo');
    if (!/^[a-z]{2,3}(_[A-Z]{2})?$/.test(code) || !fs.existsSync(mo)) continue;
    const files = [{ ...stampFile(page, mo, `newsproof-${code}.mo`), to: `/locale/${code}/LC_MESSAGES/newsproof.mo` }];
    const script = kScripts[code] || kScripts[code.split('_')[0]];
    for (const face of script && fontDir ? [`${script}.ttf`, `${script}-Bold.ttf`] : []) {
      const from = path.join(fontDir, face);
      if (fs.existsSync(from)) files.push({ ...stampFile(page, from, face), to: `/fonts/${face}` });
    }
    languages[code] = { files };
  }
  return languages;
}

function renderIcons(svgFile, page) {
  const svg = fs.readFileSync(svgFile, 'utf8');
  const out = {};
  for (const size of [192, 512]) {
    const file = `icon-${size}.png`;
    execFileSync('rsvg-convert', ['-w', String(size), '-h', String(size), '-o', path.join(page, file), svgFile]);
    out[size] = file;
  }
  // Maskable: a launcher may cut anything outside the middle 80 % circle, so the icon goes into it
  // whole, on a full square of its own sky colour.
  const inner = svg.replace(/^[\s\S]*?<svg[^>]*>/, '').replace(/<\/svg>\s*$/, '');
  const maskable = '<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">' +
    '<rect width="512" height="512" fill="#8ECAE6"/>' +
    '<svg x="76" y="76" width="360" height="360" viewBox="0 0 512 512">' + inner + '</svg></svg>';
  const maskableSvg = path.join(page, 'icon-maskable.svg');
  fs.writeFileSync(maskableSvg, maskable);
  execFileSync('rsvg-convert', ['-w', '512', '-h', '512', '-o', path.join(page, 'icon-maskable-512.png'), maskableSvg]);
  fs.unlinkSync(maskableSvg);
  out.maskable = 'icon-maskable-512.png';
  return out;
}

function main() {
  const [source, iconSvg, page, localeDir, fontDir] = process.argv.slice(2);
  if (!source || !iconSvg || !page || !fs.existsSync(path.join(page, 'newsproof.wasm'))) {
    console.error('usage: node web/stamp.js WEB_SOURCE_DIR ICON_SVG PAGE_DIR  (the page folder must hold the built newsproof.wasm)');
    process.exit(2);
  }
  const build = {
    js: stampFile(page, path.join(page, 'newsproof.js'), 'newsproof.js'),
    wasm: stampFile(page, path.join(page, 'newsproof.wasm'), 'newsproof.wasm'),
    data: stampFile(page, path.join(page, 'newsproof.data'), 'newsproof.data'),
    languages: stampLanguages(page, localeDir, fontDir),
  };
  const icons = renderIcons(iconSvg, page);
  const manifest = fs.readFileSync(path.join(source, 'manifest.webmanifest'));
  // The page's own script goes inside it (one request less before the downloads begin); the game's
  // script is fetched beside the wasm and the data, to run the moment they are in.
  const boot = fs.readFileSync(path.join(source, 'boot.js'), 'utf8');
  const html = fs.readFileSync(path.join(source, 'index.html'), 'utf8')
    .replace('@JS@', build.js.name)
    .replace('@WASM@', build.wasm.name)
    .replace('@DATA@', build.data.name)
    .replace('@BOOT@', () => boot);
  build.version = hashOf(Buffer.concat([Buffer.from(html), manifest,
    Buffer.from(JSON.stringify(build))]));
  const index = html.replace('@BUILD@', JSON.stringify(build));
  fs.writeFileSync(path.join(page, 'index.html'), index);
  fs.writeFileSync(path.join(page, 'manifest.webmanifest'), manifest);
  // Everything a start needs, cached by the service worker at install.
  const files = ['./', 'manifest.webmanifest', icons[192], icons[512], icons.maskable,
    build.js.name, build.wasm.name, build.data.name];
  const worker = fs.readFileSync(path.join(source, 'sw.js'), 'utf8')
    .replace('@BUILD@', JSON.stringify({ version: build.version, files }));
  fs.writeFileSync(path.join(page, 'sw.js'), worker);
  console.log(`page stamped: version ${build.version}, ${build.wasm.name} ${build.wasm.bytes} bytes, ${build.data.name} ${build.data.bytes} bytes, ` +
    `languages fetched when chosen: ${Object.keys(build.languages).join(' ') || 'none'}`);
}

main();
