// Writes a page's own controls (#touch-controls, made by pages/touch.js, with the palette box
// of pages/a11y.js) as HTML at build time, so the page is laid out with them from its first
// paint; in the browser the same scripts build them again and put them in the shipped ones'
// place, where they take the same room. The scripts run here over a small stand-in of the
// page that keeps what they make and ignores what they listen to.
//   node controls_html.mjs PROGRAM OUT.html SCRIPT... (explorer_keys.js first, for the explorer)
import { readFileSync, writeFileSync } from 'node:fs';
import { runInNewContext } from 'node:vm';

const [program, output, ...scripts] = process.argv.slice(2);

const VOID = new Set(['input']);
function escapeText(text) {
  return String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}
function escapeAttribute(text) {
  return escapeText(text).replace(/"/g, '&quot;');
}

class StandInStyle {
  constructor() { this.properties = []; }
  setProperty(name, value) { this.properties.push([name, value]); }
}

class StandInElement {
  constructor(tag) {
    this.tag = tag;
    this.attributes = new Map();
    this.children = [];
    this.style = new StandInStyle();
    this.dataset = {};
    this.parentElement = null;
    this.after = [];
  }
  set id(value) { this.attributes.set('id', value); }
  get id() { return this.attributes.get('id'); }
  set className(value) { this.attributes.set('class', value); }
  set type(value) { this.attributes.set('type', value); }
  set title(value) { this.attributes.set('title', value); }
  set hidden(value) { if (value) { this.attributes.set('hidden', ''); } else { this.attributes.delete('hidden'); } }
  set checked(value) { if (value) { this.attributes.set('checked', ''); } else { this.attributes.delete('checked'); } }
  set textContent(value) { this.children = [String(value)]; }
  setAttribute(name, value) { this.attributes.set(name, String(value)); }
  getAttribute(name) { return this.attributes.get(name) ?? null; }
  appendChild(child) { this.children.push(child); return child; }
  append(...children) { this.children.push(...children); }
  insertAdjacentElement(where, element) { this.after.unshift(element); return element; }
  addEventListener() {}
  matches() { return false; }
  html() {
    const attributes = [...this.attributes].map(([name, value]) =>
      (value === '' ? ` ${name}` : ` ${name}="${escapeAttribute(value)}"`)).join('');
    const style = this.style.properties.length === 0 ? ''
      : ` style="${escapeAttribute(this.style.properties.map(([n, v]) => `${n}: ${v}`).join('; '))}"`;
    const open = `<${this.tag}${attributes}${style}>`;
    if (VOID.has(this.tag)) {
      return open;
    }
    const inside = this.children.map((child) =>
      (typeof child === 'string' ? escapeText(child) : child.html())).join('');
    return `${open}${inside}</${this.tag}>`;
  }
}

function findById(elements, id) {
  for (const element of elements) {
    if (typeof element === 'string') {
      continue;
    }
    const found = element.id === id ? element : findById(element.children, id);
    if (found) {
      return found;
    }
  }
  return null;
}

const canvas = new StandInElement('canvas');
canvas.parentElement = new StandInElement('div');
const loaded = [];
const document = {
  body: { dataset: { program } },
  documentElement: { dataset: {} },
  getElementById: (id) => (id === 'canvas' ? canvas : findById(canvas.after, id)),
  querySelector: () => null,
  querySelectorAll: () => [],
  createElement: (tag) => new StandInElement(tag),
  addEventListener: (type, listener) => { if (type === 'DOMContentLoaded') { loaded.push(listener); } },
};
const noStorage = { getItem: () => null, setItem() {}, removeItem() {} };
const page = {
  document, canvas, localStorage: noStorage, sessionStorage: noStorage,
  location: { hash: '', search: '', href: 'http://localhost/' },
  Module: { preRun: [], postRun: [] },
  matchMedia: () => ({ matches: false }),
  addEventListener() {}, setTimeout() {}, setInterval() {},
  URLSearchParams,
};
page.window = page;
for (const script of scripts) {
  runInNewContext(readFileSync(script, 'utf8'), page, { filename: script });
}
loaded.forEach((listener) => listener());
const controls = canvas.after.find((element) => element.id === 'touch-controls');
if (!controls) {
  throw new Error(`${program}: the scripts made no #touch-controls`);
}
writeFileSync(output, `${controls.html()}\n`);
