'use strict';
// Search, sort and a count for the cards. The page shows every card without this script; once the
// page has loaded, the script takes the cards out of their lists into one list that holds only
// those on screen, so that filtering a hundred thousand cards touches a few dozen elements.
(() => {
  const groups = document.getElementById('cards');
  const list = document.createElement('ol');
  list.className = 'virtual';
  const controls = document.getElementById('controls');
  const search = document.getElementById('search');
  const sort = document.getElementById('sort');
  const count = document.getElementById('count');

  let cards = [];       // every card element, in list order
  let keys = [];        // what the search looks in: the caption as the card shows it, lower case
  const orders = {};    // card indexes per sort key, made when first asked for
  let shown = [];       // indexes of the cards that pass the search, in the chosen order
  let columns = 1;
  let rowHeight = 1;
  let range = '';
  let pending = false;
  let drift = 0;

  const numberOf = (card, name) => {
    const value = card.getAttribute(name);
    return value === null ? -1 : Number(value);
  };

  function orderFor(key) {
    if (!orders[key]) {
      const indexes = cards.map((card, i) => i);
      if (key === 'name') {
        const captions = cards.map((card) => card.firstElementChild.textContent);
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

  function measure() {
    const probe = list.firstElementChild || cards[0];
    if (!probe)
      return;
    if (probe.parentNode !== list)
      list.append(probe);
    const style = getComputedStyle(list);
    columns = Math.max(1, style.gridTemplateColumns.split(' ').length);
    rowHeight = probe.getBoundingClientRect().height + (parseFloat(style.rowGap) || 0);
    range = '';
    drift = 0;
  }

  // Puts into the list the rows of shown cards that are on screen, with a few to spare, and pads
  // the list to the height of all rows. A row of cards whose texts need more lines is higher than
  // rowHeight: drift is how far that has moved the rows on screen from where rowHeight puts them,
  // so that the first card on screen keeps its place as rows leave the list or join it above.
  function render() {
    pending = false;
    const rows = Math.ceil(shown.length / columns);
    const top = list.getBoundingClientRect().top;
    const first = Math.min(rows, Math.max(0, Math.floor((-top - drift) / rowHeight) - 2));
    const last = Math.min(rows, Math.max(first, Math.ceil((innerHeight - top - drift) / rowHeight) + 2));
    const key = first + ':' + last;
    if (key === range)
      return;
    const anchor = range && first > 0 ? [...list.children].find((card) => card.getBoundingClientRect().bottom > 0) : null;
    const anchorTop = anchor?.getBoundingClientRect().top;
    range = key;
    if (first === 0)
      drift = 0;
    list.style.paddingTop = first * rowHeight + drift + 'px';
    list.style.paddingBottom = Math.max(0, (rows - last) * rowHeight - drift) + 'px';
    list.replaceChildren(...shown.slice(first * columns, last * columns).map((i) => cards[i]));
    if (anchor?.isConnected) {
      drift = Math.max(-first * rowHeight, drift - (anchor.getBoundingClientRect().top - anchorTop));
      list.style.paddingTop = first * rowHeight + drift + 'px';
    }
  }

  function scheduleRender() {
    if (!pending) {
      pending = true;
      requestAnimationFrame(render);
    }
  }

  function update() {
    const query = search.value.trim().toLowerCase();
    const order = orderFor(sort.value);
    shown = query ? order.filter((i) => keys[i].includes(query)) : order;
    drift = 0;
    count.textContent = count.dataset.text.replace('%1', shown.length).replace('%2', cards.length);
    range = '';
    render();
  }

  function start() {
    cards = Array.from(groups.querySelectorAll(':scope > ol > li'));
    keys = cards.map((card) => card.firstElementChild.textContent.toLowerCase());
    groups.replaceChildren(list);
    measure();
    search.addEventListener('input', update);
    sort.addEventListener('change', update);
    addEventListener('scroll', scheduleRender, { passive: true });
    addEventListener('resize', () => { measure(); scheduleRender(); });
    controls.hidden = false;
    update();
  }

  if (document.readyState === 'complete')
    start();
  else
    addEventListener('load', () => setTimeout(start));
})();
