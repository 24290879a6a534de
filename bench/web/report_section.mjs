// A section of a benchmark report ("## Name" to the next "## "), replaced by the lines a run
// measured, or added at the end; the rest of the report stays as it is.
import { readFile, writeFile } from 'node:fs/promises';

export async function replaceSection(report, section, lines) {
  let text = '';
  try {
    text = await readFile(report, 'utf8');
  } catch {
    text = '# Web edition: performance\n\n';
  }
  const start = text.indexOf(section);
  if (start >= 0) {
    const next = text.indexOf('\n## ', start + section.length);
    text = text.slice(0, start) + (next >= 0 ? text.slice(next + 1) : '');
  }
  await writeFile(report, `${text.trimEnd()}\n\n${lines.join('\n')}`);
}
