// The site served for the browser benchmarks as ./run.sh web serves it: scripts/serve-web on a
// free port of 127.0.0.1 (compressed, the shared assets cached).
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));

async function freePort() {
  return new Promise((done) => {
    const probe = createServer();
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => done(port));
    });
  });
}

export async function serve(folder) {
  const port = await freePort();
  const server = spawn(join(here, '..', '..', 'scripts', 'serve-web'), [folder, String(port)],
                       { stdio: ['ignore', 'ignore', 'ignore'] });
  const url = `http://127.0.0.1:${port}/`;
  for (let tries = 0; tries < 100; ++tries) {
    try {
      await fetch(url);
      return { url, close: () => server.kill() };
    } catch {
      await new Promise((done) => setTimeout(done, 100));
    }
  }
  server.kill();
  throw new Error(`scripts/serve-web did not answer on ${url}`);
}
