// The browser build as a user meets it, in headless Chromium: the page loads without a
// console error, a click on the power key switches the instrument on, keys from the mouse
// and the PC keyboard move it on, and at each settled screen the display canvas holds the
// same picture as the headless host's shot after the same keys. The panel is the desktop's
// (drawn from the same description), at the largest whole factor that fits, with the
// desktop's caption rules; opened from a file it says what to do; the toolbar wraps on a
// phone. Its first frame and idle load are measured beside a bare canvas page.
// Usage: node web_page_test.mjs SITE_DIR VELKARO_HEADLESS OUTPUT_DIR
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdirSync, readFileSync, existsSync, rmSync, writeFileSync } from 'node:fs';
import { join, extname, dirname } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));

const [site, headless, output] = process.argv.slice(2);
if (!site || !headless || !output) {
  console.error('usage: node web_page_test.mjs SITE_DIR VELKARO_HEADLESS OUTPUT_DIR');
  process.exit(2);
}
mkdirSync(output, { recursive: true });

function findChromium() {
  if (process.env.VELKARO_CHROMIUM) return process.env.VELKARO_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      if (dir && existsSync(join(dir, name))) return join(dir, name);
    }
  }
  return null;
}

// The screens compared, each the keys from power-off and the name of its shot. The waits
// leave every screen settled, so the real clock of the page and the virtual clock of the
// headless host show the same picture.
const SETTLE_MS = 3000;
const steps = [
  { name: 'main-menu', keys: [['click', 'power']], wait: SETTLE_MS, caption: 'POWER' },
  { name: 'settings', keys: [['type', 'ArrowUp'], ['click', 'enter']], wait: 1200, caption: 'UP' },
  { name: 'help', keys: [['click', 'esc'], ['type', 'F5'], ['type', 'Enter']], wait: 1200, caption: 'F5' },
];
const headlessKey = { power: 'power', enter: 'enter', esc: 'esc', F5: 'f5', Enter: 'enter',
                      ArrowUp: 'up', ArrowDown: 'down' };

function referenceShots() {
  let script = '';
  for (const step of steps) {
    for (const [, key] of step.keys) script += `press ${headlessKey[key]}\n`;
    script += `wait ${step.wait}\nshot ${join(output, step.name + '.expected.png')}\n`;
  }
  execFileSync(headless, [], { input: script });
}

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.png': 'image/png', '.svg': 'image/svg+xml' };
function serve() {
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const folder = path.startsWith('/expected/') ? output : path.startsWith('/bare/') ? here : site;
    const file = join(folder, path.replace(/^\/(expected|bare)\//, '/').replace(/\.\./g, ''));
    if (!existsSync(file)) { response.writeHead(404); response.end(); return; }
    response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
    response.end(readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Pixels of the display canvas and of an expected shot, compared in the page.
async function differingPixels(page, name) {
  return page.evaluate(async (url) => {
    const image = new Image();
    image.src = url;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = 320; canvas.height = 240;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const expected = context.getImageData(0, 0, 320, 240).data;
    const actual = document.getElementById('display').getContext('2d').getImageData(0, 0, 320, 240).data;
    let differing = 0;
    for (let i = 0; i < expected.length; i += 4) {
      if (expected[i] !== actual[i] || expected[i + 1] !== actual[i + 1] || expected[i + 2] !== actual[i + 2]) ++differing;
    }
    return differing;
  }, `/expected/${name}.expected.png`);
}

// A movie recorded on the page comes as a download of whole 5-byte records; chosen again,
// it plays (the PLAY badge shows) until it is stopped.
async function checkMovies(page, failures) {
  page.on('dialog', (dialog) => dialog.accept());
  await page.click('#record');
  await page.waitForTimeout(1500);
  await page.keyboard.press('F12');
  await page.waitForTimeout(3000);
  await page.keyboard.press('ArrowDown');
  await page.waitForTimeout(300);
  const downloading = page.waitForEvent('download');
  await page.click('#record');
  const download = await downloading;
  const movie = join(output, 'recorded-movie.dat');
  await download.saveAs(movie);
  const size = readFileSync(movie).length;
  console.log(`recorded movie: ${size} bytes`);
  if (size === 0 || size % 5 !== 0) failures.push(`recorded movie of ${size} bytes`);
  const choosing = page.waitForEvent('filechooser');
  await page.click('#play');
  await (await choosing).setFiles(movie);
  await page.waitForTimeout(500);
  const badge = await page.textContent('#badge');
  if (badge !== 'PLAY') failures.push(`badge "${badge}" while a movie plays`);
  // The keys the movie plays are named under the panel, as typed ones are.
  const named = await page.waitForFunction(
      () => document.getElementById('caption').textContent.includes('DOWN'), null, { timeout: 12000 })
      .then(() => true, () => false);
  if (!named) failures.push('the keys the movie plays are not named under the panel');
  await page.screenshot({ path: join(output, 'page-movie-playing.png') });
  await page.click('#play');
  await page.waitForTimeout(300);
  if ((await page.textContent('#badge')) !== '') failures.push('badge stays after the movie is stopped');
}

// The USB stick of the page: a RES file of the headless host, uploaded onto the page's stick,
// comes into the instrument with GET RESULT FROM, ALL; put back with every format switched
// on, it downloads as RES (the same bytes), HTML and CSV, and no PDF (the page has none).
function headlessResultFile() {
  const stick = join(output, 'stick');
  rmSync(stick, { recursive: true, force: true });
  mkdirSync(stick, { recursive: true });
  const toStick = ['lang en', `stick ${stick}`, 'press power', 'wait 3000', 'press enter', 'wait 1000',
                   'press start', 'wait 1000', 'press start', 'wait 500', 'press f1', 'wait 500', 'press f1',
                   'wait 500', 'press 2', 'wait 1500', 'press enter', 'wait 500', 'press esc', 'wait 300',
                   'press esc', 'wait 300'];
  for (let i = 0; i < 11; ++i) toStick.push('press down', 'wait 100');
  toStick.push('press enter', 'wait 500', 'press f2', 'wait 200', 'press enter', 'wait 500', 'press f1', 'wait 1000');
  execFileSync(headless, [], { input: toStick.join('\n') + '\n' });
  return join(stick, 'VELKARO', 'RESULT', '01_A.RES');
}

async function checkStick(browser, address, failures) {
  const resultFile = headlessResultFile();
  const page = await browser.newPage({ viewport: { width: 1280, height: 900 }, acceptDownloads: true });
  await page.goto(address);
  await page.waitForFunction(() => VelkaroPage.stats().framesShown > 0, null, { timeout: 15000 });
  const key = async (name, times = 1) => {
    for (let i = 0; i < times; ++i) {
      await page.keyboard.press(name);
      await page.waitForTimeout(250);
    }
  };
  await page.keyboard.press('F12');
  await page.waitForTimeout(SETTLE_MS);
  const choosing = page.waitForEvent('filechooser');
  await page.click('#stick');
  await (await choosing).setFiles(resultFile);
  await page.waitForTimeout(300);
  await page.focus('#panel');
  await key('ArrowDown', 11);
  await key('Enter');
  await key('ArrowDown');
  await key('Enter');
  await key('F1');
  await page.waitForTimeout(500);
  await key('Escape');
  await key('ArrowUp');
  for (const format of ['F2', 'F3', 'F4', 'F5']) await key(format);
  const downloads = [];
  page.on('download', (download) => downloads.push(download));
  await key('Enter');
  await key('F1');
  await page.waitForTimeout(2000);
  await page.screenshot({ path: join(output, 'page-stick-put.png') });
  const names = downloads.map((download) => download.suggestedFilename()).sort();
  console.log(`stick downloads: ${names.join(', ')}`);
  if (names.join(',') !== '01_A.CSV,01_A.HTML,01_A.RES') failures.push(`stick downloads ${names.join(', ')}`);
  const res = downloads.find((download) => download.suggestedFilename() === '01_A.RES');
  if (res) {
    const saved = join(output, 'page-01_A.RES');
    await res.saveAs(saved);
    if (!readFileSync(saved).equals(readFileSync(resultFile))) failures.push('the RES file came back changed');
  }
  await page.close();
}

// The page's main-thread time while the instrument waits in its main menu: the browser
// build's idle load, reported, never asserted.
async function idleShare(page) {
  const session = await page.context().newCDPSession(page);
  await session.send('Performance.enable');
  const metric = async () => {
    const { metrics } = await session.send('Performance.getMetrics');
    return metrics.find((m) => m.name === 'TaskDuration').value;
  };
  const seconds = Number(process.env.VELKARO_IDLE_SECONDS || 5);
  const before = await metric();
  await page.waitForTimeout(seconds * 1000);
  const busy = (await metric()) - before;
  return 100 * busy / seconds;
}

// VELKARO_IDLE_RUNS turns (default 1), the page and the bare canvas page in turn, both open.
async function measureIdle(browser, page, bareAddress) {
  await page.keyboard.press('F12');
  await page.waitForTimeout(SETTLE_MS);
  const bare = await browser.newPage({ viewport: { width: 1280, height: 900 } });
  await bare.goto(bareAddress);
  await bare.waitForTimeout(1000);
  const runs = Number(process.env.VELKARO_IDLE_RUNS || 1);
  const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
  const shown = [], yardstick = [], ratios = [];
  for (let run = 0; run < runs; ++run) {
    shown.push(await idleShare(page));
    yardstick.push(await idleShare(bare));
    ratios.push(shown[run] / yardstick[run]);
  }
  await bare.close();
  const shownMedian = median(shown), bareMedian = median(yardstick);
  console.log(`idle in the main menu (median of ${runs}): ${shownMedian.toFixed(3)} % of the page's main thread, ` +
              `bare canvas page ${bareMedian.toFixed(3)} % (${(shownMedian / bareMedian).toFixed(2)}x; the runs' own ratios ` +
              `${ratios.map((r) => r.toFixed(2)).join(' ')})`);
}

// The first frame (the panel drawn, the display off) of the page and of the bare canvas
// page, each loaded LOADS times in a fresh page, by the pages' own clocks from navigation.
async function measureFirstFrames(browser, address, bareAddress) {
  const loads = Number(process.env.VELKARO_FIRST_FRAME_LOADS || 15);
  const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
  const times = { page: [], bare: [] };
  for (let load = 0; load < loads; ++load) {
    for (const [name, url, probe] of [['page', address, () => VelkaroPage.stats().firstFrameTime],
                                      ['bare', bareAddress, () => firstFrameTime]]) {
      const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
      await page.goto(url);
      await page.waitForFunction(probe, null, { timeout: 15000 });
      times[name].push(await page.evaluate(probe));
      await page.close();
    }
  }
  const shown = median(times.page), bare = median(times.bare);
  console.log(`first frame over ${loads} loads (median): page ${shown.toFixed(1)} ms, ` +
              `bare canvas page ${bare.toFixed(1)} ms (${(shown / bare).toFixed(2)}x)`);
}

// The panel as the desktop draws it, at a whole factor; the caption counts a key pressed
// again ("DOWN x3"); the toolbar wraps at 390 px; from a file, a notice says what to do.
async function checkPresenting(browser, address, site, failures) {
  const wide = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  await wide.goto(address);
  await wide.waitForFunction(() => VelkaroPage.stats().framesShown > 0, null, { timeout: 15000 });
  const { scale, ratio } = await wide.evaluate(() => VelkaroPage.stats());
  console.log(`1280 x 800: the display at ${(scale * ratio).toFixed(2)} device pixels a pixel`);
  if (Math.abs(scale * ratio - 2) > 1e-6) failures.push(`1280 x 800 shows the display at ${scale * ratio}x, not 2x`);
  const f1 = await wide.evaluate(() => {
    const picture = document.getElementById('panel-picture');
    const { scale, ratio } = VelkaroPage.stats();
    const at = (x, y) => Array.from(picture.getContext('2d').getImageData(Math.round(x * scale * ratio),
                                                                         Math.round(y * scale * ratio), 1, 1).data);
    return { key: at(90 + 4, 290 + 18), light: at(34, 56), strip: at(300, 345) };
  });
  if (!(f1.key[0] > 200 && f1.key[1] > 160 && f1.key[2] < 120)) failures.push(`F1 is not yellow: ${f1.key}`);
  if (!(f1.light[1] > 150 && f1.light[0] < 150)) failures.push(`no MAINS light: ${f1.light}`);
  if (!(f1.strip[0] < 60 && f1.strip[2] < 70)) failures.push(`no dark brand strip: ${f1.strip}`);
  await wide.check('#show-keys');
  await wide.keyboard.press('F12');
  await wide.waitForTimeout(SETTLE_MS);
  for (let press = 0; press < 3; ++press) {
    await wide.keyboard.press('ArrowDown');
    await wide.waitForTimeout(150);
  }
  const captions = await wide.textContent('#caption');
  if (!captions.includes('DOWN x3')) failures.push(`three DOWN presses captioned "${captions}"`);
  await wide.screenshot({ path: join(output, 'page-1280x800.png') });
  await wide.selectOption('#scaling', 'fill');
  await wide.waitForTimeout(300);
  await wide.screenshot({ path: join(output, 'page-1280x800-fill.png') });
  await wide.close();

  const phone = await browser.newPage({ viewport: { width: 390, height: 844 } });
  await phone.goto(address);
  await phone.waitForFunction(() => VelkaroPage.stats().firstFrameTime !== null);
  const cut = await phone.evaluate(() => Array.from(document.querySelectorAll('#bar > *'))
      .filter((element) => !element.hidden && element.getBoundingClientRect().right > window.innerWidth + 0.5)
      .map((element) => element.id || element.textContent.trim()));
  if (cut.length > 0) failures.push(`at 390 px the toolbar cuts ${cut.join(', ')}`);
  await phone.screenshot({ path: join(output, 'page-390.png') });
  await phone.close();

  const local = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  await local.goto(pathToFileURL(join(site, 'velkaro-demo.html')).href);
  await local.waitForTimeout(1500);
  const notice = await local.evaluate(() => {
    const element = document.getElementById('notice');
    return element && !element.hidden ? element.textContent : '';
  });
  if (!notice.includes('web server')) failures.push('opened from a file, the page says nothing');
  await local.screenshot({ path: join(output, 'page-file.png') });
  await local.close();
}

async function main() {
  const executablePath = findChromium();
  if (!executablePath) { console.log('SKIP: no chromium on PATH'); process.exit(77); }
  referenceShots();
  const server = await serve();
  const address = `http://127.0.0.1:${server.address().port}/velkaro-demo.html`;
  const browser = await chromium.launch({
    executablePath,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  const failures = [];
  try {
    const bareAddress = `http://127.0.0.1:${server.address().port}/bare/bare_canvas.html`;
    const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
    const errors = [];
    page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
    page.on('pageerror', (error) => errors.push(String(error)));
    const loadStart = Date.now();
    await page.goto(address);
    await page.waitForFunction(() => VelkaroPage.stats().framesShown > 0, null, { timeout: 15000 });
    console.log(`the program's first frame ${Date.now() - loadStart} ms after the page was asked for`);
    await page.check('#show-keys');
    await page.screenshot({ path: join(output, 'page-off.png') });
    for (const step of steps) {
      for (const [how, key] of step.keys) {
        if (how === 'click') await page.click(`button[data-key="${key}"]`);
        else await page.keyboard.press(key);
      }
      const named = await page.textContent('#caption');
      if (!named.includes(step.caption)) failures.push(`${step.name}: caption "${named}" lacks ${step.caption}`);
      await page.waitForTimeout(step.wait);
      const differing = await differingPixels(page, step.name);
      await page.screenshot({ path: join(output, `page-${step.name}.png`) });
      console.log(`${step.name}: ${differing} pixels differ from the headless host's shot`);
      if (differing !== 0) failures.push(`${step.name}: ${differing} pixels differ`);
    }
    await checkMovies(page, failures);
    await measureIdle(browser, page, bareAddress);
    await checkStick(browser, address, failures);
    await checkPresenting(browser, address, site, failures);
    await measureFirstFrames(browser, address, bareAddress);
    if (errors.length > 0) failures.push(`console errors: ${errors.join(' | ')}`);
  } finally {
    await browser.close();
    server.close();
  }
  if (failures.length > 0) {
    console.log(`FAIL: ${failures.join('; ')}`);
    process.exit(1);
  }
  console.log('the page shows the same screens as the headless host');
}

main().catch((error) => { console.log(`FAIL: ${error.stack || error}`); process.exit(1); });
