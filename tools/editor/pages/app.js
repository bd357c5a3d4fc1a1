// The editor's page: one script, no libraries. Every text that comes from the design goes into
// the page through textContent or an attribute, never as markup.
'use strict';

const token = new URLSearchParams(location.search).get('token');

// ---- small helpers ------------------------------------------------------------------------

function $(id) { return document.getElementById(id); }

// el('td', {class: 'x', dataset: {pin: 'clk'}}, 'text', childNode): children that are strings
// become text nodes.
function el(tag, attrs, ...children) {
  const node = document.createElement(tag);
  for (const [key, value] of Object.entries(attrs || {})) {
    if (value === undefined || value === null || value === false) continue;
    if (key === 'dataset') Object.assign(node.dataset, value);
    else if (key === 'onclick' || key === 'onchange' || key === 'oninput' || key === 'onkeydown'
             || key === 'onsubmit') node[key] = value;
    else if (key === 'value') node.value = value;
    else node.setAttribute(key, value === true ? '' : String(value));
  }
  for (const child of children.flat()) {
    if (child === undefined || child === null || child === false) continue;
    node.append(typeof child === 'string' || typeof child === 'number' ? String(child) : child);
  }
  return node;
}

function clear(node) { node.replaceChildren(); return node; }

function debounce(fn, ms) {
  let timer = null;
  return (...args) => { clearTimeout(timer); timer = setTimeout(() => fn(...args), ms); };
}

// Answers {status, data}; data is the parsed JSON body or {error} when it could not be read.
async function api(method, path, body) {
  const init = { method, headers: {}, credentials: 'same-origin' };
  if (token) init.headers['X-Vorpal-Token'] = token;
  if (body !== undefined) {
    init.headers['Content-Type'] = 'application/json';
    init.body = JSON.stringify(body);
  }
  let response;
  try {
    response = await fetch(path, init);
  } catch (e) {
    return { status: 0, data: { error: 'the editor cannot reach vorpal serve: ' + e.message } };
  }
  let data;
  try {
    data = await response.json();
  } catch (e) {
    data = { error: 'answer ' + response.status + ' is not JSON' };
  }
  return { status: response.status, data };
}

async function getJson(path) {
  const { status, data } = await api('GET', path);
  if (status !== 200) throw new Error(data.error || ('answer ' + status));
  return data;
}

function query(path, params) {
  const search = new URLSearchParams();
  for (const [key, value] of Object.entries(params)) if (value) search.set(key, value);
  const text = search.toString();
  return text ? path + '?' + text : path;
}

function showStatus(text, isError) {
  const status = $('status');
  status.textContent = text;
  status.title = text;
  status.classList.toggle('error', !!isError);
}

// A value of an editing line: bare when it has no blank or quote, else quoted with the quote
// kind it does not contain.
function quoteValue(value) {
  if (value !== '' && !/[\s"']/.test(value)) return value;
  if (!value.includes('"')) return '"' + value + '"';
  return "'" + value + "'";
}

// Runs one editing line; answers null on success, else the host's message.
async function edit(line) {
  const { status, data } = await api('POST', '/api/edit', { line });
  if (status === 200 && data.ok) {
    showStatus((data.notes && data.notes.length) ? data.notes.join('; ') : 'Done: ' + line);
    await refreshDesign();
    api('GET', '/api/problems').then(({ status, data }) => { if (status === 200) countProblems(data); });
    return null;
  }
  return data.error || ('the edit failed (answer ' + status + ')');
}

function place(file, line) {
  if (file === null || file === undefined) return 'netlist';
  return line ? file + ':' + line : file;
}

// ---- header and tabs ----------------------------------------------------------------------

const loaders = {};
let current = 'pins';
let designFiles = [];

async function refreshDesign() {
  try {
    const design = await getJson('/api/design');
    $('netlist').textContent = design.netlist;
    $('modified').hidden = !design.modified;
    const modifiedFiles = design.files.filter((f) => f.modified).map((f) => f.file);
    $('modified').title = modifiedFiles.length ? 'Unsaved: ' + modifiedFiles.join(', ') : '';
    designFiles = design.files.map((f) => f.file);
    fillFileFilter();
  } catch (e) {
    showStatus(e.message, true);
  }
}

function showTab(name) {
  if (name !== current) window.scrollTo(0, 0);
  current = name;
  for (const tab of document.querySelectorAll('[role="tab"]')) {
    const selected = tab.dataset.tab === name;
    tab.setAttribute('aria-selected', selected ? 'true' : 'false');
    tab.tabIndex = selected ? 0 : -1;
    $('panel-' + tab.dataset.tab).hidden = !selected;
  }
  if (location.hash !== '#' + name) history.replaceState(null, '', location.pathname + location.search + '#' + name);
  return reload();
}

// The panel's data-state is "ready" once its latest load has finished, which the tests wait for.
let loads = 0;

async function reload() {
  const panel = $('panel-' + current);
  const mine = ++loads;
  panel.dataset.state = 'loading';
  try {
    await loaders[current]();
  } catch (e) {
    showStatus(e.message, true);
  } finally {
    if (mine === loads) panel.dataset.state = 'ready';
  }
}

function setUpTabs() {
  const tabs = [...document.querySelectorAll('[role="tab"]')];
  tabs.forEach((tab, i) => {
    tab.onclick = () => showTab(tab.dataset.tab);
    tab.onkeydown = (event) => {
      const step = event.key === 'ArrowRight' ? 1 : event.key === 'ArrowLeft' ? -1 : 0;
      if (!step) return;
      const next = tabs[(i + step + tabs.length) % tabs.length];
      next.focus();
      showTab(next.dataset.tab);
    };
  });
}

// ---- Pins ---------------------------------------------------------------------------------

let pins = [];

loaders.pins = async () => {
  pins = (await getJson('/api/pins')).pins;
  renderPins();
};

function renderPins() {
  const filter = $('pin-filter').value.trim().toLowerCase();
  const body = clear($('pins-body'));
  for (const pin of pins) {
    if (filter && !pin.name.toLowerCase().includes(filter)) continue;
    body.append(el('tr', { dataset: { pin: pin.name } },
      el('td', { class: 'mono' }, pin.name),
      el('td', {}, pin.direction),
      pinCell(pin, 'LOC', pin.loc),
      pinCell(pin, 'IOSTANDARD', pin.iostandard),
      el('td', {}, pin.attributes.map((a) => el('span', {
        class: 'attr mono', title: place(a.file, a.line),
      }, a.value === '' || a.value === null ? a.key : a.key + '=' + a.value)))));
  }
}

// A cell whose value is edited in place: Enter applies it, Escape puts the old value back; a
// refusal is shown under the field.
function pinCell(pin, key, attribute) {
  const old = attribute ? attribute.value : '';
  const input = el('input', {
    class: 'cell', type: 'text', value: old, 'aria-label': key + ' of ' + pin.name,
    dataset: { field: key }, spellcheck: 'false', autocomplete: 'off',
  });
  const message = el('span', { class: 'cell-error', role: 'alert', dataset: { testid: 'cell-error' } });
  const source = el('span', { class: 'source' }, attribute ? place(attribute.file, attribute.line) : '');
  let busy = false;
  async function apply() {
    const value = input.value.trim();
    if (busy || value === old) return;
    busy = true;
    const name = quoteValue(pin.name);
    const line = value === '' ? 'unset net=' + name + ' attr=' + key
                              : 'set net=' + name + ' ' + key + '=' + quoteValue(value);
    const error = await edit(line);
    busy = false;
    if (error) {
      message.textContent = error;
      input.setAttribute('aria-invalid', 'true');
      return;
    }
    await reload();
  }
  input.onkeydown = (event) => {
    if (event.key === 'Enter') { event.preventDefault(); apply(); }
    if (event.key === 'Escape') {
      input.value = old;
      message.textContent = '';
      input.removeAttribute('aria-invalid');
    }
  };
  input.oninput = () => { message.textContent = ''; input.removeAttribute('aria-invalid'); };
  return el('td', {}, input, source, message);
}

// ---- Timing -------------------------------------------------------------------------------

let commands = null;

// The timing views: which constraints each shows, and the commands its forms are made from.
const timingGroups = [
  { title: 'Clocks (PERIOD)', kinds: ['PERIOD'], commands: ['period'] },
  { title: 'Input and output offsets (OFFSET IN / OUT)', kinds: ['OFFSET'], commands: ['offset-in', 'offset-out'] },
  { title: 'Paths (FROM:TO)', kinds: ['MAXDELAY'], commands: ['from-to'], paths: true },
  { title: 'Timing ignores (TIG)', kinds: ['TIG'], commands: ['tig'] },
];

loaders.timing = async () => {
  if (!commands) commands = (await getJson('/api/commands')).commands;
  const lists = clear($('timing-lists'));
  for (const group of timingGroups) {
    let rows = [];
    for (const kind of group.kinds) rows = rows.concat((await getJson(query('/api/constraints', { kind }))).constraints);
    lists.append(el('h2', {}, group.title));
    if (!rows.length) {
      lists.append(el('p', { class: 'hint' }, 'None.'));
      continue;
    }
    lists.append(el('table', { class: 'grid', dataset: { testid: 'timing-' + group.kinds[0] } },
      el('thead', {}, el('tr', {}, ['Place', 'Target', 'Values', 'Statement'].map((h) => el('th', { scope: 'col' }, h)))),
      el('tbody', {}, rows.map((c) => el('tr', { class: c.enabled ? '' : 'disabled' },
        el('td', { class: 'place' }, place(c.file, c.line)),
        el('td', { class: 'mono' }, targetText(c.target)),
        el('td', { class: 'mono' }, attributesText(c.attributes)),
        el('td', { class: 'stmt' }, c.text))))));
  }
  const forms = $('timing-forms');
  if (!forms.childElementCount) {
    const wanted = timingGroups.flatMap((g) => g.commands);
    const shown = wanted.map((n) => commands.find((c) => c.name === n)).filter((c) => c);
    // Any other timing command the host offers gets a form too, after the usual ones.
    for (const c of commands) if (!wanted.includes(c.name) && /offset|period|tig|delay|skew/.test(c.name)) shown.push(c);
    for (const command of shown) forms.append(commandForm(command));
  }
};

function targetText(target) {
  if (!target) return '(global)';
  return target.type + ' ' + target.name;
}

// A timing constraint's value already begins with its keyword ("PERIOD "clk_grp" 10 ns").
function attributesText(attributes) {
  return Object.entries(attributes || {})
    .map(([k, v]) => (v === '' ? k : v.startsWith(k + ' ') ? v : k + ' = ' + v)).join(' | ');
}

// The unit choices of a key, when it takes a unit: the words its description lists after
// "unit" (for example "ns, ps, us, ms").
const knownUnits = ['ps', 'ns', 'us', 'ms', 'MHz', 'kHz', 'GHz', '%', 'mV', 'V', 'C', 'F', 'K'];

function unitChoices(key) {
  if (!/unit/.test(key.name)) return null;
  const words = (key.takes || '').split(/[\s,;|()]+/).filter((w) => knownUnits.includes(w));
  return words.length ? [...new Set(words)] : null;
}

function defaultUnit(key) {
  const m = /default (\S+)/.exec(key.takes || '');
  return m ? m[1] : '';
}

function commandForm(command) {
  const form = el('form', { class: 'command', dataset: { testid: 'form-' + command.name, command: command.name },
                            'aria-label': command.name });
  form.append(el('h3', {}, command.name));
  if (command.description) form.append(el('p', { class: 'description' }, command.description));
  const fields = [];
  for (const key of command.keys) {
    const id = 'f-' + command.name + '-' + key.name.replace(/[^a-z0-9]+/gi, '-');
    const units = unitChoices(key);
    let control;
    if (key.name === 'file' && designFiles.length > 1) {
      control = el('select', { id, dataset: { key: key.name } },
        el('option', { value: '' }, 'default: ' + designFiles[0]), ...designFiles.map((f) => el('option', { value: f }, f)));
    } else if (units) {
      control = el('select', { id, dataset: { key: key.name } },
        el('option', { value: '' }, defaultUnit(key) ? 'default: ' + defaultUnit(key) : '(default)'), units.map((u) => el('option', { value: u }, u)));
    } else {
      control = el('input', { id, type: 'text', dataset: { key: key.name }, placeholder: key.takes || '',
                              required: key.required, 'aria-required': key.required ? 'true' : null,
                              title: key.takes || '', autocomplete: 'off', spellcheck: 'false' });
    }
    fields.push(control);
    form.append(el('div', { class: 'field' },
      el('label', { for: id, title: key.takes || '' }, key.name, key.required ? el('span', { class: 'req', 'aria-hidden': 'true' }, ' *') : ''),
      control));
  }
  const message = el('p', { class: 'error', role: 'alert', dataset: { testid: 'form-error' } });
  const done = el('span', { class: 'hint', role: 'status', dataset: { testid: 'form-done' } });
  form.append(el('div', { class: 'buttons' }, el('button', { type: 'submit', class: 'primary' }, 'Add'), done), message);
  form.onsubmit = async (event) => {
    event.preventDefault();
    message.textContent = '';
    done.textContent = '';
    const words = [command.name];
    for (const control of fields) {
      const value = control.value.trim();
      // A key like "net|inst|pin" is written as the one its value names ("inst=u1").
      if (value !== '') words.push(control.dataset.key.includes('|') ? value : control.dataset.key + '=' + quoteValue(value));
    }
    const error = await edit(words.join(' '));
    if (error) {
      message.textContent = error;
      return;
    }
    done.textContent = 'Done';
    await reload();
  };
  return form;
}

// ---- Constraints --------------------------------------------------------------------------

let highlight = null;  // {file, line} picked on the Problems tab

function fillFileFilter() {
  const select = $('filter-file');
  const chosen = select.value;
  const have = [...select.options].slice(1).map((o) => o.value);
  if (have.join('\n') === designFiles.join('\n')) return;
  select.replaceChildren(el('option', { value: '' }, 'all'), ...designFiles.map((f) => el('option', { value: f }, f)));
  select.value = designFiles.includes(chosen) ? chosen : '';
}

let allKinds = [];

loaders.constraints = async () => {
  const file = $('filter-file').value;
  const kind = $('filter-kind').value;
  const target = $('filter-target').value.trim();
  const list = (await getJson(query('/api/constraints', { file, kind, target }))).constraints;
  if (!file && !kind && !target) {
    allKinds = [...new Set(list.map((c) => c.kind))].sort();
  } else if (!allKinds.length) {
    allKinds = [...new Set((await getJson('/api/constraints')).constraints.map((c) => c.kind))].sort();
  }
  const kinds = $('filter-kind');
  if ([...kinds.options].slice(1).map((o) => o.value).join('\n') !== allKinds.join('\n')) {
    kinds.replaceChildren(el('option', { value: '' }, 'all'), ...allKinds.map((k) => el('option', { value: k }, k)));
    kinds.value = allKinds.includes(kind) ? kind : '';
  }
  $('constraints-count').textContent = list.length + (list.length === 1 ? ' statement' : ' statements');
  const body = clear($('constraints-body'));
  let marked = null;
  for (const c of list) {
    const row = el('tr', { class: c.enabled ? '' : 'disabled', dataset: { file: c.file || '', line: c.line || '' } },
      el('td', { class: 'place' }, place(c.file, c.line)),
      el('td', {}, c.kind),
      el('td', { class: 'mono' }, c.target ? c.target.name : ''),
      el('td', { class: 'stmt' }, c.text),
      el('td', { class: 'actions' }, constraintButtons(c)));
    if (highlight && c.file === highlight.file && c.line === highlight.line) {
      row.classList.add('highlight');
      row.dataset.testid = 'highlighted';
      marked = marked || row;
    }
    body.append(row);
  }
  if (marked) marked.scrollIntoView({ block: 'nearest' });
};

function constraintButtons(c) {
  if (c.file === null || c.file === undefined) return [];  // the netlist's own: nothing to edit
  const text = quoteValue(c.text);
  const act = (verb) => async () => {
    $('constraints-error').textContent = '';
    const error = await edit(verb + ' text=' + text);
    if (error) $('constraints-error').textContent = error;
    await reload();
  };
  return [
    c.enabled ? el('button', { type: 'button', onclick: act('disable'), 'aria-label': 'Disable ' + c.text, dataset: { action: 'disable' } }, 'Disable')
              : el('button', { type: 'button', onclick: act('enable'), 'aria-label': 'Enable ' + c.text, dataset: { action: 'enable' } }, 'Enable'),
    el('button', { type: 'button', class: 'danger', onclick: act('delete'), 'aria-label': 'Delete ' + c.text, dataset: { action: 'delete' } }, 'Delete'),
  ];
}

function setUpConstraintFilters() {
  const changed = () => { highlight = null; reload(); };
  $('filter-file').onchange = changed;
  $('filter-kind').onchange = changed;
  $('filter-target').oninput = debounce(changed, 250);
}

// ---- Design -------------------------------------------------------------------------------

// A search text without wildcards looks for names that contain it.
function searchPattern(text) {
  text = text.trim();
  if (!text) return '*';
  return /[*?]/.test(text) ? text : '*' + text + '*';
}

async function fillNames(path, text, list, summary) {
  const answer = await getJson(query(path, { pattern: searchPattern(text), limit: '200' }));
  list.replaceChildren(...answer.names.map((n) => el('li', {}, n)));
  summary.textContent = answer.total === answer.names.length
    ? answer.total + (answer.total === 1 ? ' name' : ' names')
    : 'the first ' + answer.names.length + ' of ' + answer.total + ' names';
}

const searchNets = () => fillNames('/api/nets', $('net-search').value, $('net-names'), $('net-summary'));
const searchBlocks = () => fillNames('/api/blocks', $('block-search').value, $('block-names'), $('block-summary'));

async function showMatches() {
  const pattern = $('match-pattern').value.trim();
  const list = $('match-names');
  const summary = $('match-summary');
  if (!pattern) {
    clear(list);
    summary.textContent = 'Type a pattern (with * and ?) to see the names it reaches.';
    return;
  }
  const { status, data } = await api('GET', query('/api/matches', { kind: $('match-kind').value, pattern }));
  if (status !== 200) {
    clear(list);
    summary.textContent = data.error || ('answer ' + status);
    summary.classList.add('error');
    return;
  }
  summary.classList.remove('error');
  const count = data.count !== undefined ? data.count : data.names.length;
  summary.textContent = data.pattern + ' reaches ' + count + (count === 1 ? ' ' : ' ')
    + (data.kind === 'inst' ? (count === 1 ? 'block' : 'blocks') : (count === 1 ? 'net' : 'nets'));
  list.replaceChildren(...data.names.slice(0, 500).map((n) => el('li', {}, n)));
}

loaders.design = async () => {
  await Promise.all([searchNets(), searchBlocks(), showMatches()]);
};

function setUpDesign() {
  const guard = (fn) => () => fn().catch((e) => showStatus(e.message, true));
  $('net-search').oninput = debounce(guard(searchNets), 250);
  $('block-search').oninput = debounce(guard(searchBlocks), 250);
  $('match-pattern').oninput = debounce(guard(showMatches), 250);
  $('match-kind').onchange = guard(showMatches);
}

// ---- Problems -----------------------------------------------------------------------------

function countProblems(answer) {
  const errors = answer.diagnostics.filter((d) => d.severity === 'error').length;
  const badge = $('problem-count');
  badge.textContent = answer.diagnostics.length ? String(answer.diagnostics.length) : '';
  badge.classList.toggle('has-errors', errors > 0);
}

loaders.problems = async () => {
  const answer = await getJson('/api/problems');
  countProblems(answer);
  $('problems-summary').textContent = answer.summary;
  const body = clear($('problems-body'));
  if (!answer.diagnostics.length) {
    body.append(el('tr', {}, el('td', { colspan: 4, class: 'hint' }, 'No problems.')));
    return;
  }
  for (const d of answer.diagnostics) {
    const where = d.file ? d.file + (d.line ? ':' + d.line + (d.column ? ':' + d.column : '') : '') : '';
    const canShow = !!(d.file && d.line);
    const go = () => showStatement(d.file, d.line);
    const row = el('tr', { class: canShow ? 'clickable' : '', dataset: { severity: d.severity } },
      el('td', { class: 'sev-' + d.severity }, d.severity),
      el('td', { class: 'place' }, canShow
        ? el('a', { href: '#constraints', class: 'place-link', onclick: (e) => { e.preventDefault(); go(); } }, where)
        : where),
      el('td', { class: 'mono' }, d.code || ''),
      el('td', {}, d.message));
    if (canShow) row.onclick = go;
    body.append(row);
  }
};

// Shows the statement a diagnostic points at: the Constraints tab, filtered to its file, with
// the statement of that line marked.
function showStatement(file, line) {
  highlight = { file, line };
  if (designFiles.includes(file)) $('filter-file').value = file;
  $('filter-kind').value = '';
  $('filter-target').value = '';
  return showTab('constraints');
}

// ---- Changes ------------------------------------------------------------------------------

loaders.changes = async () => {
  const answer = await getJson('/api/changes');
  const body = clear($('changes-body'));
  if (!answer.files.length) {
    body.append(el('p', { class: 'hint', dataset: { testid: 'changes-empty' } }, 'No unsaved changes: the files on disk are what the editor has.'));
  }
  for (const f of answer.files) {
    const lines = f.diff.replace(/\n$/, '').split('\n').map((line) => {
      let kind = '';
      if (line.startsWith('+++') || line.startsWith('---')) kind = 'head';
      else if (line.startsWith('@@')) kind = 'hunk';
      else if (line.startsWith('+')) kind = 'add';
      else if (line.startsWith('-')) kind = 'del';
      return el('span', { class: kind }, line === '' ? ' ' : line);
    });
    body.append(el('section', { class: 'file-diff', dataset: { file: f.file, testid: 'diff' } },
      el('h2', {}, f.file), el('pre', { class: 'diff' }, lines)));
  }
  $('save').disabled = !answer.files.length;
  $('revert').disabled = !answer.files.length;
};

async function save() {
  $('changes-error').textContent = '';
  const { status, data } = await api('POST', '/api/save');
  if (status === 200 && data.ok) {
    $('changes-message').textContent = data.saved.length ? 'Saved ' + data.saved.join(', ') : 'Nothing to save';
  } else {
    $('changes-error').textContent = data.error || ('the save failed (answer ' + status + ')');
  }
  await refreshDesign();
  await reload();
}

async function revert() {
  if (!confirm('Drop every unsaved change and read the files from disk again?')) return;
  $('changes-error').textContent = '';
  const { status, data } = await api('POST', '/api/revert');
  if (status === 200 && data.ok) $('changes-message').textContent = 'Reverted to the files on disk';
  else $('changes-error').textContent = data.error || ('the revert failed (answer ' + status + ')');
  await refreshDesign();
  await reload();
}

// ---- Quit ---------------------------------------------------------------------------------

async function quit() {
  let { status, data } = await api('POST', '/api/quit', { force: false });
  if (status === 409) {
    const files = (data.files || []).join(', ');
    if (!confirm('There are unsaved changes' + (files ? ' in ' + files : '') + '. Quit and lose them?')) return;
    ({ status, data } = await api('POST', '/api/quit', { force: true }));
  }
  if (status !== 200) {
    showStatus(data.error || ('quit failed (answer ' + status + ')'), true);
    return;
  }
  document.body.replaceChildren(el('p', { class: 'stopped', dataset: { testid: 'stopped' } },
    'The editor has stopped. You can close this tab.'));
}

// ---- start --------------------------------------------------------------------------------

document.addEventListener('DOMContentLoaded', async () => {
  setUpTabs();
  setUpConstraintFilters();
  setUpDesign();
  $('pin-filter').oninput = renderPins;
  $('save').onclick = save;
  $('revert').onclick = revert;
  $('quit').onclick = quit;
  await refreshDesign();
  api('GET', '/api/problems').then(({ status, data }) => { if (status === 200) countProblems(data); });
  const start = location.hash.slice(1);
  await showTab(loaders[start] ? start : 'pins');
});
