'use strict';
// Search, sort, a count and a viewer for the cards. Every card stays in the document, in the lists
// the page was written with, which the browser lays out only near the screen; so printing, finding
// in the page and scrolling meet every card, each row as high as its own cards. A search or a sort
// refills the lists with the cards it shows, in its order: at once those near the screen, the
// others a few at a time between frames, so that a key press touches a few lists, not every card.
(() => {
  const holder = document.getElementById('cards');
  const groups = Array.from(holder.children);
  const groupSize = groups.length ? groups[0].children.length : 0;
  const controls = document.getElementById('controls');
  const search = document.getElementById('search');
  const sort = document.getElementById('sort');
  const count = document.getElementById('count');

  let cards = [];       // every card element, in list order
  const made = [];      // what the search looks in, per card, lower case; made after the load
  const orders = {};    // card indexes per sort key, made when first asked for
  let shown = null;     // indexes of the cards that pass the search, in the chosen order
  let filled = [];      // per list, whether it holds what shown gives it
  const near = new Set(); // the lists near the screen
  let fillTimer = 0;
  // Work left for when the browser has nothing else to do.
  const later = (task) => (window.requestIdleCallback ? requestIdleCallback(task, { timeout: 200 }) : setTimeout(task));
  const cancelLater = (id) => (window.cancelIdleCallback ? cancelIdleCallback(id) : clearTimeout(id));
  const workUntil = (deadline) => performance.now() + (deadline && deadline.timeRemaining ? Math.max(8, deadline.timeRemaining()) : 8);

  const numberOf = (card, name) => {
    const value = card.getAttribute(name);
    return value === null ? -1 : Number(value);
  };
  const linkOf = (card) => card.firstElementChild;
  const captionOf = (card) => {
    const link = linkOf(card);
    const folder = link.querySelector('small');
    return folder ? link.textContent.slice(0, -folder.textContent.length) : link.textContent;
  };
  // The kind, as the card's line of facts shows it after a bold word of a card that cannot be opened.
  const kindOf = (card) => {
    const facts = card.lastElementChild;
    const first = facts.firstChild;
    const kind = first && first.nodeType === Node.ELEMENT_NODE ? facts.childNodes[2] : first;
    return kind ? kind.textContent : '';
  };
  // The file's own name with its extension, as the end of its link reads.
  const fileNameOf = (card) => {
    const href = linkOf(card).getAttribute('href');
    const name = href.slice(href.lastIndexOf('/') + 1);
    try {
      return decodeURIComponent(name);
    } catch (e) {
      return name; // bytes that are not UTF-8
    }
  };
  const keyOf = (card) => (linkOf(card).textContent + '\n' + kindOf(card) + '\n' + fileNameOf(card)).toLowerCase();

  function orderFor(key) {
    if (!orders[key]) {
      const indexes = cards.map((card, i) => i);
      if (key === 'name') {
        const captions = cards.map(captionOf);
        const collator = new Intl.Collator(undefined, { numeric: true, sensitivity: 'base' });
        indexes.sort((a, b) => collator.compare(captions[a], captions[b]) || a - b);
      } else if (key === 'size' || key === 'date') {
        const values = cards.map((card) => numberOf(card, key === 'size' ? 'data-s' : 'data-t'));
        indexes.sort((a, b) => values[b] - values[a] || a - b);
      }
      orders[key] = indexes;
    }
    return orders[key];
  }

  // Puts into list g the cards shown gives it; a list with none is hidden.
  function fill(g) {
    filled[g] = true;
    const part = shown.slice(g * groupSize, (g + 1) * groupSize);
    groups[g].hidden = part.length === 0;
    if (part.length)
      groups[g].replaceChildren(...part.map((i) => cards[i]));
  }

  function fillSome(deadline) {
    fillTimer = 0;
    const end = workUntil(deadline);
    let g = filled.indexOf(false);
    for (; g >= 0 && performance.now() < end; g = filled.indexOf(false, g + 1))
      fill(g);
    if (g >= 0)
      fillTimer = later(fillSome);
  }

  function update() {
    const query = search.value.trim().toLowerCase();
    const order = orderFor(sort.value);
    // Until every card's key is made, a search shows what the keys made so far find, the cards are
    // busy, and the search is made again once the keys are whole: a key press does not wait for
    // every card of a large page to be read.
    const known = made.length;
    shown = query ? order.filter((i) => i < known && made[i].includes(query)) : order;
    holder.setAttribute('aria-busy', String(Boolean(query) && known < cards.length));
    count.textContent = count.dataset.text.replace('%1', shown.length).replace('%2', cards.length);
    // Lists past the last shown card are hidden at once; the rest are refilled, those on screen first.
    const used = Math.ceil(shown.length / groupSize);
    filled = groups.map((group, g) => g >= used);
    for (let g = used; g < groups.length; ++g)
      groups[g].hidden = true;
    for (const g of [0, ...near])
      if (!filled[g])
        fill(g);
    cancelLater(fillTimer);
    fillTimer = later(fillSome);
  }

  // A list skipped off screen is taken to be as high as the first one, which is laid out.
  function measure() {
    if (groups.length)
      holder.style.setProperty('--group-height', groups[0].getBoundingClientRect().height + 'px');
  }

  function watchScreen() {
    const watcher = new IntersectionObserver((entries) => {
      for (const entry of entries) {
        const g = groups.indexOf(entry.target);
        if (entry.isIntersecting) {
          near.add(g);
          if (shown && !filled[g])
            fill(g);
        } else {
          near.delete(g);
        }
      }
    }, { rootMargin: '100% 0px' });
    groups.forEach((group) => watcher.observe(group));
  }

  // Printing shows the whole search as it stands.
  function fillAll() {
    if (!shown)
      return;
    cancelLater(fillTimer);
    filled.forEach((done, g) => done || fill(g));
  }

  // The viewer: a picture, a video or a sound of a card shown large over the page, in the browser's
  // own element, with the cards the search shows before and after it a key press or a swipe away.
  function startViewer() {
    const template = document.getElementById('viewer-template');
    const dialog = template.content.firstElementChild.cloneNode(true);
    document.body.append(dialog);
    const name = dialog.querySelector('h2');
    const stage = dialog.querySelector('.stage');
    const open = dialog.querySelector('.open');
    let card = null;

    const viewable = (c) => c.hasAttribute('data-k') && !c.classList.contains('m');

    function show(next) {
      card = next;
      const link = linkOf(card);
      const kind = card.getAttribute('data-k');
      const media = document.createElement(kind === 'image' ? 'img' : kind);
      if (kind === 'image')
        media.alt = '';
      else
        media.controls = true;
      media.src = link.href;
      name.textContent = captionOf(card);
      open.href = link.href;
      stage.replaceChildren(media);
      if (!dialog.open)
        dialog.showModal();
    }

    // The next viewable card the search shows, step cards on (or back), if any.
    function step(by) {
      const list = shown || orderFor('list');
      let at = list.indexOf(cards.indexOf(card));
      for (at += by; at >= 0 && at < list.length; at += by) {
        if (viewable(cards[list[at]])) {
          show(cards[list[at]]);
          return;
        }
      }
    }

    dialog.querySelector('.previous').addEventListener('click', () => step(-1));
    dialog.querySelector('.next').addEventListener('click', () => step(1));
    dialog.querySelector('.close').addEventListener('click', () => dialog.close());
    dialog.addEventListener('keydown', (event) => {
      if (event.key === 'ArrowLeft' || event.key === 'ArrowRight') {
        if (event.target.localName === 'video' || event.target.localName === 'audio')
          return; // they seek
        event.preventDefault();
        step(event.key === 'ArrowLeft' ? -1 : 1);
      }
    });
    // A click beside the file, on the dark around it, closes the viewer.
    dialog.addEventListener('click', (event) => {
      if (event.target === dialog || event.target === stage)
        dialog.close();
    });
    let touch = null;
    dialog.addEventListener('touchstart', (event) => { touch = event.touches[0]; }, { passive: true });
    dialog.addEventListener('touchend', (event) => {
      const end = event.changedTouches[0];
      const dx = touch ? end.clientX - touch.clientX : 0;
      const dy = touch ? end.clientY - touch.clientY : 0;
      if (Math.abs(dx) > 50 && Math.abs(dx) > 2 * Math.abs(dy))
        step(dx < 0 ? 1 : -1);
      touch = null;
    });
    dialog.addEventListener('close', () => {
      stage.replaceChildren(); // stops a video or a sound
      if (card && card.isConnected)
        linkOf(card).focus();
      card = null;
    });

    // The thumbnail opens the viewer; the caption, the rest of the link, opens the file itself.
    holder.addEventListener('click', (event) => {
      const target = event.target;
      const item = target.closest && target.closest('li');
      if (!item || !viewable(item) || event.button !== 0 || event.ctrlKey || event.metaKey || event.shiftKey)
        return;
      if (target.parentNode === linkOf(item) && (target.localName === 'img' || target.localName === 'svg')) {
        event.preventDefault();
        show(item);
      }
    });
    // So does the space bar on a card's link, which the browser leaves to scrolling otherwise.
    holder.addEventListener('keydown', (event) => {
      const item = event.target.parentNode;
      if (event.key === ' ' && item.localName === 'li' && viewable(item) && event.target === linkOf(item)) {
        event.preventDefault();
        show(item);
      }
    });
  }

  function start() {
    cards = Array.from(holder.querySelectorAll(':scope > ol > li'));
    measure();
    watchScreen();
    startViewer();
    search.addEventListener('input', update);
    sort.addEventListener('change', update);
    addEventListener('resize', measure);
    addEventListener('beforeprint', fillAll);
    controls.hidden = false;
    count.textContent = count.dataset.text.replace('%1', cards.length).replace('%2', cards.length);
    // The search keys are made while the reader looks at the first cards.
    const makeKeys = (deadline) => {
      const end = workUntil(deadline);
      while (made.length < cards.length && performance.now() < end) {
        for (const stop = Math.min(cards.length, made.length + 256); made.length < stop;)
          made.push(keyOf(cards[made.length]));
      }
      if (made.length < cards.length)
        later(makeKeys);
      else if (holder.getAttribute('aria-busy') === 'true')
        update(); // the search looked in part of the cards
    };
    makeKeys();
  }

  if (document.readyState === 'complete')
    start();
  else
    addEventListener('load', () => setTimeout(start));
})();
