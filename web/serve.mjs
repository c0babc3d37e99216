// Serves the built page on 127.0.0.1 with the headers that threads need (cross-origin isolation)
// and the compressed copies scripts/web.sh made (FILE.br, FILE.gz) to browsers that accept them.
// node web/serve.mjs SITE_FOLDER [PORT]   (PORT 0 picks a free one; the address is printed)
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { pathToFileURL } from 'node:url';

const root = process.argv[2];
const port = Number(process.argv[3] ?? 8080);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

async function firstOf(file, accepted) {
  for (const [suffix, encoding] of [['.br', 'br'], ['.gz', 'gzip']]) {
    if (!accepted.includes(encoding)) continue;
    try {
      return { body: await readFile(file + suffix), encoding };
    } catch { /* no compressed copy */ }
  }
  return { body: await readFile(file), encoding: null };
}

export function serve(folder, listenPort) {
  const server = createServer(async (req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    const file = join(folder, path.endsWith('/') ? path + 'index.html' : path);
    try {
      const { body, encoding } = await firstOf(file, String(req.headers['accept-encoding'] ?? ''));
      const headers = {
        'Content-Type': types[extname(file)] ?? 'application/octet-stream',
        'Cross-Origin-Opener-Policy': 'same-origin',
        'Cross-Origin-Embedder-Policy': 'require-corp',
        'Cache-Control': 'no-cache',
        Vary: 'Accept-Encoding',
      };
      if (encoding) headers['Content-Encoding'] = encoding;
      res.writeHead(200, headers);
      res.end(body);
      server.sentBytes += body.length;
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found\n');
    }
  });
  server.sentBytes = 0;  // bodies sent, for the browser test's figures
  return new Promise((resolve) => server.listen(listenPort, '127.0.0.1', () => resolve(server)));
}

// Run as a program (not imported by the browser test).
if (root && import.meta.url === pathToFileURL(process.argv[1]).href) {
  const server = await serve(root, port);
  console.log(`web: Quillop is served at http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`);
}
