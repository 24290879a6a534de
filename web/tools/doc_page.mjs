// Writes a page of the handbook (docs/*.md) as an HTML page of the site, so that the pages can
// link to its explanations and the link works offline, served with the rest. The Markdown the
// handbook uses: headings (with the anchors a link to them names), paragraphs, lists, tables,
// fenced code, `code`, **bold**, *emphasis*, links and pictures; links to handbook pages the
// site does not hold keep their text.
//   node doc_page.mjs IN.md OUT.html TITLE
import { readFileSync, writeFileSync } from 'node:fs';

const [input, output, title] = process.argv.slice(2);

function escape(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

// The anchor of a heading, as links to it are written: lower case, punctuation dropped,
// spaces as hyphens.
export function anchorOf(heading) {
  return heading.toLowerCase().replace(/[`*]/g, '').replace(/[^\p{L}\p{N} _-]/gu, '')
    .replace(/ /g, '-');
}

function inline(text) {
  const parts = [];
  // Code first, so that nothing inside it is read as markup.
  text.split(/(`[^`]*`)/).forEach((piece, i) => {
    if (i % 2 === 1) {
      parts.push(`<code>${escape(piece.slice(1, -1))}</code>`);
      return;
    }
    let html = escape(piece);
    html = html.replace(/!\[([^\]]*)\]\(([^)\s]+)\)/g, '<img src="$2" alt="$1">');
    html = html.replace(/\[([^\]]+)\]\(([^)\s]+)\)/g, (all, label, target) =>
      (/^(#|https?:)/.test(target) ? `<a href="${target}">${label}</a>` : label));
    html = html.replace(/\*\*([^*]+)\*\*/g, '<strong>$1</strong>');
    html = html.replace(/(^|[^\w*])\*([^*\s][^*]*)\*(?!\w)/g, '$1<em>$2</em>');
    parts.push(html);
  });
  return parts.join('');
}

function cells(row) {
  return row.trim().replace(/^\|/, '').replace(/\|$/, '').split(/(?<!\\)\|/)
    .map((cell) => inline(cell.trim().replace(/\\\|/g, '|')));
}

const lines = readFileSync(input, 'utf8').replace(/<!--[\s\S]*?-->\n?/g, '').split('\n');
const out = [];
for (let i = 0; i < lines.length;) {
  const line = lines[i];
  if (line.startsWith('```')) {
    const code = [];
    for (++i; i < lines.length && !lines[i].startsWith('```'); ++i) {
      code.push(lines[i]);
    }
    ++i;
    out.push(`<pre><code>${escape(code.join('\n'))}</code></pre>`);
  } else if (/^#{1,4} /.test(line)) {
    const level = line.indexOf(' ');
    const text = line.slice(level + 1);
    out.push(`<h${level} id="${anchorOf(text)}">${inline(text)}</h${level}>`);
    ++i;
  } else if (line.startsWith('|')) {
    const rows = [];
    for (; i < lines.length && lines[i].startsWith('|'); ++i) {
      rows.push(lines[i]);
    }
    const body = rows.slice(2).map((row) => `<tr>${cells(row).map((c) => `<td>${c}</td>`).join('')}</tr>`);
    out.push(`<table><tr>${cells(rows[0]).map((c) => `<th>${c}</th>`).join('')}</tr>${body.join('')}</table>`);
  } else if (/^- /.test(line)) {
    const items = [];
    for (; i < lines.length && /^(- |  \S)/.test(lines[i]); ++i) {
      if (lines[i].startsWith('- ')) {
        items.push(lines[i].slice(2));
      } else {
        items[items.length - 1] += ` ${lines[i].trim()}`;
      }
    }
    out.push(`<ul>${items.map((item) => `<li>${inline(item)}</li>`).join('')}</ul>`);
  } else if (line.trim() === '') {
    ++i;
  } else {
    const paragraph = [];
    for (; i < lines.length && lines[i].trim() !== '' && !/^(#{1,4} |```|\||- )/.test(lines[i]); ++i) {
      paragraph.push(lines[i]);
    }
    out.push(`<p>${inline(paragraph.join(' '))}</p>`);
  }
}

writeFileSync(output, `<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>${escape(title)}</title>
<link rel="stylesheet" href="../style.css">
<link rel="icon" href="data:,">
</head>
<body class="handbook">
<header><a href="../index.html">Pathfinding demonstrations</a> · <a href="../search_explorer.html">the explorer's page</a></header>
<main class="index">
${out.join('\n')}
</main>
</body>
</html>
`);
