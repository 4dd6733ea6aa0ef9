// Prints the browser figures for 100,000 entries (or ENTRIES), the modern page and the design's
// page side by side in one headless Chromium: load event, first cards shown, and (modern page) the
// time from a key press in the search box to the updated cards on screen, and, for the first key
// pressed as soon as the search box shows, to the search made over every card.
// Usage: node bench/browserbench.mjs BUILD_DIR [ENTRIES]   (after npm ci in tests/browser)
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const require = createRequire(new URL('../tests/browser/package.json', import.meta.url));
const { chromium } = require('playwright-core');

const buildDir = process.argv[2] || 'build';
const entries = process.argv[3] || '100000';
// A page of a million cards takes the browser minutes to load whole.
const loadTimeout = 600000;
const folder = mkdtempSync(join(tmpdir(), 'listweave-browserbench-'));
try {
  execFileSync(join(buildDir, 'bench', 'modernbench'), ['--pages', folder, entries]);
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
  const figures = {};
  // The design's table of more than this many rows takes Chromium many minutes and gigabytes to lay
  // out, so beyond it the modern page is measured alone.
  const designRows = 100000;
  const pages = [['modern', 'modern.html', '#cards li'], ['design', 'design.htm', 'td a']];
  for (const [name, file, firstCard] of Number(entries) > designRows ? pages.slice(0, 1) : pages) {
    const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
    // Records when the first card's text is painted, from the paints the browser reports.
    await page.addInitScript(() => {
      window.firstCardPaint = null;
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) {
          if (window.firstCardPaint === null && entry.name === 'first-contentful-paint')
            window.firstCardPaint = entry.startTime;
        }
      }).observe({ type: 'paint', buffered: true });
    });
    await page.goto(pathToFileURL(join(folder, file)).href, { waitUntil: 'load', timeout: loadTimeout });
    const timing = await page.evaluate(() => {
      const navigation = performance.getEntriesByType('navigation')[0];
      return { load: navigation.loadEventStart, paint: window.firstCardPaint };
    });
    await page.waitForSelector(firstCard);
    figures[name] = timing;
    if (name === 'modern') {
      await page.waitForSelector('#controls:not([hidden])', { timeout: loadTimeout });
      await page.focus('#search');
      // A key press is timed from its keydown to the first frame after the count changed.
      await page.evaluate(() => {
        const search = document.getElementById('search');
        search.addEventListener('keydown', () => { window.keyTime = performance.now(); window.shownAt = null; });
        new MutationObserver(() => requestAnimationFrame(() => { window.shownAt = performance.now(); }))
          .observe(document.getElementById('count'), { childList: true, characterData: true, subtree: true });
      });
      const times = [];
      // Each key is pressed once the search before it is whole.
      const searchWhole = () => page.waitForFunction(() => document.getElementById('cards').getAttribute('aria-busy') !== 'true',
                                                     null, { timeout: loadTimeout, polling: 10 });
      for (const key of ['1', '2', '3', 'Backspace', 'Backspace']) {
        await page.keyboard.press(key);
        await page.waitForFunction(() => window.shownAt !== null, null, { timeout: loadTimeout });
        times.push(await page.evaluate(() => window.shownAt - window.keyTime));
        await searchWhole();
        if (figures.wholeSearch === undefined)
          figures.wholeSearch = await page.evaluate(() => performance.now() - window.keyTime);
      }
      figures.keystroke = Math.max(...times);
    }
    await page.close();
  }
  await browser.close();
  const ms = (value) => (value === null || value === undefined ? 'none' : value.toFixed(0));
  console.log(`browser entries=${entries} modern_load_ms=${ms(figures.modern.load)} design_load_ms=${ms(figures.design?.load)} ` +
              `modern_first_cards_ms=${ms(figures.modern.paint)} design_first_cards_ms=${ms(figures.design?.paint)} ` +
              `keystroke_ms=${ms(figures.keystroke)} first_search_whole_ms=${ms(figures.wholeSearch)}`);
} finally {
  rmSync(folder, { recursive: true, force: true });
}
