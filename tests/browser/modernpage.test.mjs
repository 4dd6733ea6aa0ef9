// The modern page in the system's Chromium, driven with real key presses at phone and desktop
// widths, with and without JavaScript, light and dark, and checked by the HTML checker vnu and by
// axe-core; its cards' texts are checked at a phone's width in Firefox too, through WebDriver BiDi.
// MODERN_PAGE_FIXTURE names the program that makes the files and pages; without FIREFOX_EXECUTABLE
// the checks in Firefox are skipped, and said to be.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');
const puppeteer = require('puppeteer-core');
const axeSource = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const vnuJar = require('vnu-jar');

let folder;
let fixture;
let browser;
let firefox;
const firefoxPath = process.env.FIREFOX_EXECUTABLE;

before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'listweave-modern-'));
  fixture = JSON.parse(execFileSync(process.env.MODERN_PAGE_FIXTURE, [folder], { encoding: 'utf8' }));
  browser = await chromium.launch({
    executablePath: process.env.CHROMIUM_EXECUTABLE || '/usr/bin/chromium',
    args: ['--no-sandbox', '--allow-file-access-from-files'],
  });
  if (firefoxPath)
    firefox = await puppeteer.launch({ browser: 'firefox', executablePath: firefoxPath, headless: true });
});

after(async () => {
  await browser?.close();
  await firefox?.close();
  // Names that are not UTF-8 are removed by their bytes.
  rmSync(Buffer.from(folder), { recursive: true, force: true });
});

// The window is tall enough for every card of a fixture page to be on screen, and so in the page.
// What the page's content security policy refuses is kept in window.refused, as directive and
// address, from before the page's first element on.
async function open(page, options = {}) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 8000 }, ...options });
  await context.addInitScript(() => {
    window.refused = [];
    addEventListener('securitypolicyviolation',
                     (event) => window.refused.push(`${event.effectiveDirective} ${event.blockedURI}`));
  });
  const tab = await context.newPage();
  const errors = [];
  const messages = [];
  tab.on('pageerror', (error) => errors.push(error.message));
  tab.on('console', (message) => messages.push(message.text()));
  await tab.goto(pathToFileURL(page).href, { waitUntil: 'load' });
  if (options.javaScriptEnabled !== false)
    await tab.waitForSelector('#controls:not([hidden])');
  return { tab, context, errors, messages };
}

const captionsShown = (tab) => tab.$$eval('#cards > ol:not([hidden]) > li > a', (links) => links.map((a) => a.textContent));
const cardsPerFirstRow = (tab) => tab.$$eval('#cards li', (cards) =>
  cards.filter((card) => card.getBoundingClientRect().top === cards[0].getBoundingClientRect().top).length);

test('three cards a row on a wide screen, fewer on a phone without scrolling sideways', async () => {
  const { tab, context, errors } = await open(fixture.pages.gallery, { viewport: { width: 1280, height: 800 } });
  assert.equal(await cardsPerFirstRow(tab), 3);
  // Every card is in the page, off screen too.
  assert.deepEqual(await captionsShown(tab), fixture.captions);
  await tab.setViewportSize({ width: 360, height: 740 });
  await tab.waitForTimeout(100);
  const perRow = await cardsPerFirstRow(tab);
  assert.ok(perRow >= 1 && perRow < 3, `${perRow} cards a row at 360 px`);
  assert.ok(await tab.evaluate(() => document.documentElement.scrollWidth <= innerWidth), 'scrolls sideways');
  assert.deepEqual(errors, []);
  await context.close();
});

test('typing in the search box filters on what the captions show, case-insensitively', async () => {
  const { tab, context } = await open(fixture.pages.gallery);
  const all = fixture.captions.length;
  assert.match(await tab.textContent('#count'), new RegExp(`${all}.*${all}`));
  await tab.click('#search');
  await tab.keyboard.type('NOTE ODD');
  const odd = fixture.captions.filter((caption) => caption.includes('note odd'));
  assert.deepEqual((await captionsShown(tab)).sort(), [...odd].sort());
  assert.match(await tab.textContent('#count'), new RegExp(`${odd.length}.*${all}`));
  // The folder's name is in every path and in no caption: the page does not search what it hides.
  await tab.fill('#search', 'FILES/');
  assert.equal((await captionsShown(tab)).length, 0);
  // The file's own name, extension and all, and its kind as the card shows it.
  await tab.fill('#search', '.TXT');
  assert.deepEqual(await captionsShown(tab), fixture.captions.filter((caption) => caption !== 'photo'));
  await tab.fill('#search', 'photo.png');
  assert.deepEqual(await captionsShown(tab), ['photo']);
  await tab.fill('#search', 'png image');
  assert.deepEqual(await captionsShown(tab), ['photo']);
  await context.close();
});

// A first card far higher than the others, at a phone's width and a wide screen's: scrolled through
// from top to bottom, every card is seen and no screen is empty.
for (const width of [360, 1280]) {
  test(`at ${width} px every card of a page is seen on scrolling through it, each row as high as its cards`, async () => {
    const { tab, context } = await open(fixture.pages.longFirst, { viewport: { width, height: 740 } });
    const seen = new Set();
    let empty = 0;
    for (let y = 0; ; y += 300) {
      const found = await tab.evaluate((to) => new Promise((resolve) => {
        scrollTo(0, to);
        requestAnimationFrame(() => requestAnimationFrame(() => {
          const captions = [];
          for (let x = 5; x < innerWidth; x += 40)
            for (let top = 5; top < innerHeight; top += 40) {
              const card = document.elementFromPoint(x, top)?.closest('#cards li');
              if (card)
                captions.push(card.firstElementChild.textContent);
            }
          resolve({ captions, end: scrollY + innerHeight >= document.documentElement.scrollHeight - 1 });
        }));
      }), y);
      found.captions.forEach((caption) => seen.add(caption));
      if (found.captions.length === 0)
        ++empty;
      if (found.end)
        break;
    }
    assert.deepEqual(fixture.longFirstCaptions.filter((caption) => !seen.has(caption)), []);
    assert.equal(empty, 0);
    await context.close();
  });
}

test('printed, every card is on paper with its thumbnail, and the controls are not', async () => {
  const pdf = join(folder, 'printed.pdf');
  const textOf = (page) => {
    execFileSync(process.env.CHROMIUM_EXECUTABLE || '/usr/bin/chromium',
                 ['--headless', '--no-sandbox', '--disable-gpu', `--print-to-pdf=${pdf}`, '--no-pdf-header-footer',
                  pathToFileURL(page).href], { stdio: 'ignore' });
    return execFileSync('pdftotext', [pdf, '-'], { encoding: 'utf8' }).replace(/\s+/g, ' ');
  };
  const text = textOf(fixture.pages.longFirst);
  assert.deepEqual(fixture.longFirstCaptions.filter((caption) => !text.includes(caption)), []);
  assert.equal(text.includes(fixture.longFirstCaptions[0] + ' ' + fixture.longFirstCaptions[0].split(' ')[0]), false,
               'the caption is printed twice');
  const { tab, context } = await open(fixture.pages.longFirst);
  const search = await tab.$eval('label', (label) => label.textContent.trim());
  await context.close();
  assert.equal(text.includes(search), false, 'the controls are printed');
  textOf(fixture.pages.photos);
  const images = execFileSync('pdfimages', ['-list', pdf], { encoding: 'utf8' }).trim().split('\n').slice(2);
  assert.ok(images.length >= 3, `${images.length} pictures printed`);
});

// On a slow machine the search keys of every card are not made yet when the first key is pressed:
// the cards the keys made so far find are shown at once, the list is busy, and the search is whole
// once every key is made. A slow machine is made by a clock on which each reading takes 10 ms,
// and the search is typed as soon as the controls show, before the browser has time to spare.
test('a search typed before every card is read finds every card in the end', async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  await context.addInitScript(() => {
    const now = performance.now.bind(performance);
    let late = 0;
    performance.now = () => now() + (late += 10);
    new MutationObserver((changes, watcher) => {
      const controls = document.getElementById('controls');
      if (!controls || controls.hidden)
        return;
      watcher.disconnect();
      const search = document.getElementById('search');
      search.value = 'CARD 49';
      search.dispatchEvent(new Event('input'));
      window.busyAtFirst = document.getElementById('cards').getAttribute('aria-busy');
    }).observe(document, { subtree: true, attributes: true, attributeFilter: ['hidden'] });
  });
  const tab = await context.newPage();
  await tab.goto(pathToFileURL(fixture.pages.longFirst).href, { waitUntil: 'load' });
  await tab.waitForFunction(() => document.getElementById('cards').getAttribute('aria-busy') === 'false');
  assert.equal(await tab.evaluate(() => window.busyAtFirst), 'true');
  const found = fixture.longFirstCaptions.filter((caption) => caption.includes('card 49'));
  assert.equal(found.length, 10);
  assert.deepEqual(await captionsShown(tab), found);
  assert.match(await tab.textContent('#count'), new RegExp(`^\\D*10\\D.*${fixture.longFirstCaptions.length}`));
  await context.close();
});

test('find in the page finds the last card', async () => {
  const { tab, context } = await open(fixture.pages.longFirst, { viewport: { width: 1280, height: 800 } });
  const last = fixture.longFirstCaptions.at(-1);
  assert.equal(await tab.evaluate((caption) => window.find(caption) &&
      getSelection().anchorNode.parentElement.closest('#cards li') === [...document.querySelectorAll('#cards li')].at(-1), last),
    true);
  await context.close();
});

// The photos page holds three pictures with a text file between the second and the third.
test('a thumbnail opens its picture in the viewer, the arrow keys go through the pictures shown, Esc closes it', async () => {
  const { tab, context, errors } = await open(fixture.pages.photos, { viewport: { width: 1280, height: 800 } });
  const viewer = () => tab.evaluate(() => {
    const dialog = document.querySelector('dialog');
    const picture = dialog?.querySelector('.stage > img');
    return dialog && {
      open: dialog.open,
      name: document.getElementById(dialog.getAttribute('aria-labelledby'))?.textContent,
      shown: picture && picture.complete && picture.naturalWidth > 0 && decodeURIComponent(picture.src.split('/').at(-1)),
    };
  });
  const captions = await captionsShown(tab);
  await tab.click('#cards li:first-child a > img');
  await tab.waitForFunction(() => document.querySelector('dialog .stage > img')?.complete);
  assert.deepEqual(await viewer(), { open: true, name: captions[0], shown: `${captions[0]}.png` });
  await tab.evaluate(axeSource);
  const results = await tab.evaluate(() => window.axe.run(document));
  assert.deepEqual(results.violations.map((v) => ({ id: v.id, nodes: v.nodes.map((n) => n.target) })), []);
  await tab.keyboard.press('ArrowRight');
  await tab.waitForFunction(() => document.querySelector('dialog .stage > img')?.complete);
  assert.deepEqual(await viewer(), { open: true, name: captions[1], shown: `${captions[1]}.png` });
  await tab.keyboard.press('ArrowRight'); // past the text file
  await tab.waitForFunction(() => document.querySelector('dialog .stage > img')?.complete);
  assert.equal((await viewer()).name, captions[3]);
  await tab.keyboard.press('ArrowLeft');
  await tab.waitForFunction(() => document.querySelector('dialog .stage > img')?.complete);
  assert.equal((await viewer()).name, captions[1]);
  await tab.keyboard.press('Escape');
  assert.equal((await viewer()).open, false);
  // Focus comes back with the dialog's close event, a task after Esc.
  await tab.waitForFunction((caption) => document.activeElement.textContent === caption, captions[1]);
  assert.deepEqual(await tab.evaluate(() => window.refused), []);
  assert.deepEqual(errors, []);
  // The caption opens the file itself.
  const target = await tab.$eval('#cards li a', (a) => a.href);
  await tab.click('#cards li:first-child a', { position: { x: 20, y: (await tab.$eval('#cards li a', (a) => a.offsetHeight)) - 8 } });
  await tab.waitForURL(target);
  await context.close();
});

test('the sort control orders by name, size and date through the keyboard', async () => {
  const { tab, context } = await open(fixture.pages.gallery);
  assert.deepEqual(await captionsShown(tab), fixture.captions);
  await tab.focus('#sort');
  const orders = {};
  for (const name of ['name', 'size', 'date']) {
    await tab.keyboard.press('ArrowDown');
    assert.equal(await tab.$eval('#sort', (select) => select.value), name);
    orders[name] = await captionsShown(tab);
  }
  const texts = fixture.captions.slice(0, 24);
  assert.deepEqual(orders.name.filter((caption) => texts.includes(caption)), [...texts].reverse());
  // Sizes grow down the list, so the largest comes first.
  assert.deepEqual(orders.size.slice(0, 3), [texts[23], texts[22], texts[21]]);
  // Modified (i * 7) % 24 days after the first: of the text files i = 17 is newest, i = 0 oldest.
  const datedTexts = orders.date.filter((caption) => texts.includes(caption));
  assert.equal(datedTexts[0], texts[17]);
  assert.equal(datedTexts[23], texts[0]);
  await context.close();
});

test('without JavaScript every card and link is there and the controls are not', async () => {
  const { tab, context } = await open(fixture.pages.gallery, { javaScriptEnabled: false });
  assert.deepEqual(await captionsShown(tab), fixture.captions);
  assert.equal(await tab.isVisible('#controls'), false);
  assert.equal(await tab.$$eval('#cards li a > img', (images) => images.length), 1);
  assert.equal(await tab.$$eval('#cards li.m', (cards) => cards.length), 1);
  const target = await tab.$eval('#cards li a', (a) => a.href);
  await tab.click('#cards li a');
  await tab.waitForURL(target);
  await context.close();
});

for (const page of ['linksAutoInside', 'linksAutoOutside', 'linksBeside', 'linksRelative', 'linksAbsolute']) {
  test(`every link of ${page} fetches its own file`, async () => {
    // The page's policy lets none of its scripts make requests; these stand in for a click on each link.
    const { tab, context } = await open(fixture.pages[page], { bypassCSP: true });
    const fetched = await tab.$$eval('#cards li > a', (links) => links.map((a) => {
      try {
        const request = new XMLHttpRequest();
        request.open('GET', a.href, false);
        request.send();
        return request.responseText;
      } catch (e) {
        return '<none>';
      }
    }));
    assert.deepEqual(fetched, fixture.contents);
    const hrefs = await tab.$$eval('#cards li > a', (links) => links.map((a) => a.getAttribute('href')));
    const absolute = hrefs.filter((href) => href.startsWith('file://')).length;
    const expectAbsolute = page === 'linksAutoOutside' || page === 'linksAbsolute';
    assert.equal(absolute, expectAbsolute ? hrefs.length : 0);
    await context.close();
  });
}

test('the HTML checker reports no error', () => {
  const pages = [fixture.pages.gallery, fixture.pages.linksAutoInside, fixture.pages.linksAbsolute,
                 fixture.pages.bidi];
  let report;
  try {
    report = execFileSync('java', ['-jar', vnuJar, '--errors-only', '--format', 'json', ...pages],
                          { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
  } catch (failure) {
    report = failure.stderr || failure.stdout;
  }
  const messages = report.trim() ? JSON.parse(report).messages : [];
  assert.deepEqual(messages, []);
});

for (const colorScheme of ['light', 'dark']) {
  test(`axe-core finds no violation in the page's own look, ${colorScheme}`, async () => {
    for (const page of [fixture.pages.gallery, fixture.pages.linksAutoInside, fixture.pages.namesakes, fixture.pages.photos]) {
      const { tab, context } = await open(page, { colorScheme });
      await tab.evaluate(axeSource); // as the test's own script: the page's policy refuses any added to it
      const results = await tab.evaluate(() => window.axe.run(document));
      assert.deepEqual(results.violations.map((v) => ({ id: v.id, nodes: v.nodes.map((n) => n.target) })), []);
      // Dark is dark: light text on a dark page, and the other way round.
      const [ground, text] = await tab.evaluate(() => [document.body, document.querySelector('#cards a')].map((element) => {
        const [r, g, b] = getComputedStyle(element)[element === document.body ? 'backgroundColor' : 'color']
          .match(/\d+/g).map(Number);
        return 0.2126 * r + 0.7152 * g + 0.0722 * b;
      }));
      assert.equal(ground < text, colorScheme === 'dark', `page ${ground}, text ${text}`);
      await context.close();
    }
  });
}

// The colour the page's settings give its background, the colour of the page's own look, and the
// one the browser paints.
const backgrounds = (tab) => tab.evaluate(() => {
  const [r, g, b] = JSON.parse(document.getElementById('listweave-settings').textContent).pageBackground
    .match(/[0-9A-F]{2}/g).map((pair) => parseInt(pair, 16));
  const probe = document.createElement('i');
  probe.style.color = getComputedStyle(document.documentElement).getPropertyValue('--page-background');
  document.body.append(probe);
  const ownLook = getComputedStyle(probe).color;
  probe.remove();
  return { settings: `rgb(${r}, ${g}, ${b})`, ownLook, painted: getComputedStyle(document.body).backgroundColor };
});

const policyMessages = (messages) => messages.filter((text) => /Content.Security.Policy/i.test(text));

// The gallery has the colours and fonts every run starts with, so it wears the page's own look;
// the styled page has colours of its own.
for (const page of ['gallery', 'styled']) {
  test(`${page}: under its content security policy the page's own style, script, thumbnails and icons work`, async () => {
    const { tab, context, errors, messages } = await open(fixture.pages[page]);
    const { settings, ownLook, painted } = await backgrounds(tab);
    assert.equal(painted, page === 'gallery' ? ownLook : settings);
    assert.notEqual(painted, 'rgba(0, 0, 0, 0)');
    const cards = await tab.$$eval('#cards li', (items) => items.map((card) => {
      const image = card.querySelector(':scope > a > img');
      const icon = card.querySelector(':scope > a > svg use');
      return image ? image.src.startsWith('data:') && image.complete && image.naturalWidth > 0
                   : icon !== null && icon.getBBox().width > 0;
    }));
    assert.ok(cards.length > 0 && cards.every((shown) => shown), `thumbnails and icons: ${cards}`);
    const first = (await captionsShown(tab))[0];
    await tab.click('#search');
    await tab.keyboard.type(first);
    assert.deepEqual(await captionsShown(tab), [first]);
    assert.match(await tab.textContent('#count'), new RegExp(`^\\D*1\\D+${cards.length}\\D*$`));
    await tab.selectOption('#sort', 'size');
    assert.deepEqual(await captionsShown(tab), [first]);
    assert.deepEqual(await tab.evaluate(() => window.refused), []);
    assert.deepEqual(policyMessages(messages), []);
    assert.deepEqual(errors, []);
    // The policy is in force: a script that is not the page's own does not run.
    assert.equal(await tab.evaluate(() => {
      const script = document.createElement('script');
      script.textContent = 'window.ran = true';
      document.body.append(script);
      return window.ran === true;
    }), false);
    await context.close();
  });
}

// Markup that a page's text might smuggle in, where the cards are, and whether it had its way.
const injections = {
  'an inline script': {
    html: '<script>window.injected = true</script>', refused: 'script-src-elem',
    hadItsWay: (tab) => tab.evaluate(() => window.injected === true),
  },
  'an event handler': {
    html: '<img src="data:," alt="" onerror="window.injected = true">', refused: 'script-src-attr',
    hadItsWay: (tab) => tab.evaluate(() => window.injected === true),
  },
  'a script from elsewhere': {
    html: '<script src="http://127.0.0.1:9/injected.js"></script>', refused: 'script-src-elem',
    hadItsWay: () => false, // nothing listens there: the refusal is the proof
  },
  'a style element': {
    html: '<style>body { background: rgb(1, 2, 3) !important }</style>', refused: 'style-src-elem',
    hadItsWay: async (tab) => (await backgrounds(tab)).painted === 'rgb(1, 2, 3)',
  },
  'a style attribute': {
    html: '<p id="injected" style="display: none">x</p>', refused: 'style-src-attr',
    hadItsWay: (tab) => tab.$eval('#injected', (p) => getComputedStyle(p).display === 'none'),
  },
  'a style sheet from elsewhere': {
    html: '<link rel="stylesheet" href="http://127.0.0.1:9/injected.css">', refused: 'style-src-elem',
    hadItsWay: () => false,
  },
  'a base address': {
    html: '<base href="http://127.0.0.1:9/">', refused: 'base-uri',
    hadItsWay: (tab) => tab.evaluate(() => document.baseURI.startsWith('http:')),
  },
  'an image from elsewhere': {
    html: '<img src="http://127.0.0.1:9/injected.png" alt="">', refused: 'img-src',
    hadItsWay: () => false,
  },
};

for (const [name, injection] of Object.entries(injections)) {
  test(`${name} added to the page is refused`, async () => {
    const bytes = readFileSync(fixture.pages.gallery, 'utf8');
    const injected = join(folder, 'injected.html');
    writeFileSync(injected, bytes.replace('</main>', `${injection.html}</main>`));
    const { tab, context, messages } = await open(injected);
    const refused = await tab.evaluate(() => window.refused);
    assert.ok(refused.some((refusal) => refusal.startsWith(`${injection.refused} `)), `refused: ${refused}`);
    assert.equal(refused.length, 1, `refused: ${refused}`);
    assert.equal(policyMessages(messages).length, 1, messages.join('\n'));
    assert.equal(await injection.hadItsWay(tab), false);
    await context.close();
  });
}

// Each name holds one control between "invoice" and "gnp.exe"; the last is a Hebrew name.
test('a caption shows the characters of its name in their true order', async () => {
  const { tab, context } = await open(fixture.pages.bidi);
  // Each caption's text as a reader sees it, and where each of its characters is drawn.
  const captions = await tab.$$eval('#cards li > a', (links) => links.map((link) => {
    const range = document.createRange();
    const boxes = [];
    const texts = document.createTreeWalker(link, NodeFilter.SHOW_TEXT);
    for (let node = texts.nextNode(); node; node = texts.nextNode()) {
      for (let i = 0; i < node.length; ++i) {
        range.setStart(node, i);
        range.setEnd(node, i + 1);
        const box = range.getBoundingClientRect();
        boxes.push({ left: box.left, right: box.right, top: box.top });
      }
    }
    return { text: link.innerText, boxes };
  }));
  const names = fixture.bidiNames;
  assert.equal(captions.length, names.length);
  names.slice(0, -1).forEach((name, i) => {
    const control = name.codePointAt('invoice'.length).toString(16).toUpperCase().padStart(4, '0');
    // Left to right, line by line, in the order of the name.
    captions[i].boxes.slice(1).forEach((box, k) => {
      const before = captions[i].boxes[k];
      assert.ok(box.top > before.top || (box.top === before.top && box.left >= before.right - 0.5),
                `U+${control}: character ${k + 1} is drawn before character ${k}`);
    });
    assert.equal(captions[i].text, `invoice\u27E8U+${control}\u27E9gnp`);
  });
  // "שלום notes" reads from the right as a whole: its first letter rightmost, "notes" left of the
  // Hebrew word rather than after it as in a line of left-to-right text.
  const hebrew = captions.at(-1);
  assert.equal(hebrew.text, names.at(-1).split('.')[0]);
  const rightmost = Math.max(...hebrew.boxes.map((box) => box.right));
  assert.equal(hebrew.boxes[0].right, rightmost);
  assert.ok(hebrew.boxes[5].right <= hebrew.boxes[3].left + 0.5, '"notes" is drawn right of the Hebrew word');
  await context.close();
});

// Run in the page: what of each card's text overflows the card or is clipped, and where a line
// breaks inside a word. Each text node's characters are placed by Range.getClientRects; a line
// breaks inside a node where a character is drawn below the one before it, which is allowed after a
// blank or next to a Chinese character. Between nodes, where the page writes <wbr>, <br> or
// elements, lines may break.
function cardTextFaults() {
  const faults = [];
  const blank = /[ \t\n]/;
  const chinese = /[\p{Script=Han}\u3000-\u303F\uFF00-\uFFEF]/u;
  const range = document.createRange();
  for (const card of document.querySelectorAll('#cards li')) {
    const clips = [card];
    for (const element of card.querySelectorAll('*')) {
      if (getComputedStyle(element).overflow !== 'visible')
        clips.push(element);
    }
    const texts = document.createTreeWalker(card, NodeFilter.SHOW_TEXT);
    for (let node = texts.nextNode(); node; node = texts.nextNode()) {
      const text = node.textContent;
      let before = null;
      for (let i = 0; i < text.length; ++i) {
        range.setStart(node, i);
        range.setEnd(node, i + 1);
        const box = [...range.getClientRects()].find((rect) => rect.width > 0);
        if (!box)
          continue;
        for (const clip of clips.filter((element) => element.contains(node))) {
          const area = clip.getBoundingClientRect();
          if (box.left < area.left - 0.5 || box.right > area.right + 0.5 || box.top < area.top - 0.5
              || box.bottom > area.bottom + 0.5)
            faults.push(`"${text}" at ${i} ("${text[i]}") lies outside ${clip.localName}`);
        }
        if (before && box.top > before.box.bottom - 1) {
          const previous = text[i - 1];
          const allowed = blank.test(previous) || blank.test(text[i]) || chinese.test(previous) || chinese.test(text[i]);
          if (!allowed)
            faults.push(`"${text}" breaks between "${text.slice(0, i)}" and "${text.slice(i)}"`);
        }
        before = { box };
      }
    }
  }
  return { faults, cards: document.querySelectorAll('#cards li').length };
}

const fitPages = ['gallery', 'namesakes', 'bidi'];

for (const colorScheme of ['light', 'dark']) {
  test(`at 360 px in Chromium, ${colorScheme}, every card shows its texts whole, broken only where words or parts end`, async () => {
    for (const page of fitPages) {
      const { tab, context } = await open(fixture.pages[page], { viewport: { width: 360, height: 8000 }, colorScheme });
      const { faults, cards } = await tab.evaluate(cardTextFaults);
      assert.ok(cards > 0);
      assert.deepEqual(faults, [], page);
      assert.ok(await tab.evaluate(() => document.documentElement.scrollWidth <= innerWidth), `${page} scrolls sideways`);
      await context.close();
    }
  });
}

test('at 360 px in Firefox every card shows its texts whole, broken only where words or parts end',
     { skip: !firefoxPath && 'FIREFOX_EXECUTABLE is not set' }, async () => {
  for (const page of fitPages) {
    const tab = await firefox.newPage();
    await tab.setViewport({ width: 360, height: 8000 });
    await tab.goto(pathToFileURL(fixture.pages[page]).href, { waitUntil: 'load' });
    await tab.waitForSelector('#controls:not([hidden])');
    const { faults, cards } = await tab.evaluate(cardTextFaults);
    assert.ok(cards > 0);
    assert.deepEqual(faults, [], page);
    assert.ok(await tab.evaluate(() => document.documentElement.scrollWidth <= innerWidth), `${page} scrolls sideways`);
    await tab.close();
  }
});

test('the thumbnail leads to the file too, and the Tab key stops once a card', async () => {
  const { tab, context } = await open(fixture.pages.gallery);
  await tab.focus('#sort');
  const stops = [];
  for (let i = 0; i < 4; ++i) {
    await tab.keyboard.press('Tab');
    stops.push(await tab.evaluate(() => {
      const card = document.activeElement.closest('#cards li');
      return card && [...card.parentNode.children].indexOf(card);
    }));
  }
  assert.deepEqual(stops, [0, 1, 2, 3]);
  const target = await tab.$eval('#cards li a', (a) => a.href);
  await tab.click('#cards li a > svg');
  await tab.waitForURL(target);
  await context.close();
});

test('cards of the same caption show the end of their folders, which the search finds', async () => {
  const { tab, context } = await open(fixture.pages.namesakes);
  // The caption, and the folder on a line of its own below it.
  const shown = await tab.$$eval('#cards li > a', (links) => links.map((a) => {
    const folder = a.querySelector('small');
    if (!folder)
      return [a.textContent];
    const caption = document.createRange();
    caption.selectNodeContents(a);
    caption.setEndBefore(folder);
    const below = folder.getBoundingClientRect().top >= caption.getBoundingClientRect().bottom - 1;
    return [a.textContent.slice(0, -folder.textContent.length), below ? folder.textContent : 'beside'];
  }));
  assert.deepEqual(shown.slice(0, 4), [['a', '2023/'], ['a', '2024/'], ['b', 'x/same/'], ['b', 'y/same/']]);
  assert.ok(shown.slice(4).every((lines) => lines.length === 1), JSON.stringify(shown));
  await tab.click('#search');
  await tab.keyboard.type('2024/');
  assert.deepEqual(await captionsShown(tab), ['a2024/']);
  await context.close();
});

// The long names make their row higher than the others: as it leaves the list above the screen and
// comes back, the cards on screen stay where they are.
test('cards keep their places while rows of different heights scroll past', async () => {
  const { tab, context } = await open(fixture.pages.namesakes, { viewport: { width: 360, height: 740 } });
  const cardAt = () => tab.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => {
    const card = document.elementFromPoint(100, 400)?.closest('#cards li');
    resolve(card && { caption: card.querySelector('a').textContent, top: card.getBoundingClientRect().top });
  }))));
  const height = await tab.evaluate(() => document.documentElement.scrollHeight - innerHeight);
  const steps = [];
  for (let y = 0; y <= height; y += 40)
    steps.push(y);
  let before = null;
  let passed = 0;
  for (const y of [...steps, ...steps.reverse()]) {
    const scrolled = await tab.evaluate((to) => { const from = scrollY; scrollTo(0, to); return scrollY - from; }, y);
    const now = await cardAt();
    if (before && now && now.caption === before.caption) {
      assert.ok(Math.abs(now.top - (before.top - scrolled)) < 1, `${now.caption} moved from ${before.top} to ${now.top} by a scroll of ${scrolled}`);
      ++passed;
    }
    before = now;
  }
  assert.ok(passed > steps.length, `${passed} steps compared`);
  assert.equal(await tab.$eval('#cards li a', (a) => a.textContent), 'a2023/');
  await context.close();
});
