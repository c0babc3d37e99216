// Writes FILE.br and FILE.gz beside each of the page's files that compresses well, for servers
// that send a compressed copy when the browser accepts one (web/serve.mjs).
//   node web/compress.mjs SITE_FOLDER
import { readdirSync, readFileSync, writeFileSync, unlinkSync } from 'node:fs';
import { join, extname } from 'node:path';
import { brotliCompressSync, gzipSync, constants } from 'node:zlib';

const site = process.argv[2];
const kinds = new Set(['.html', '.js', '.wasm', '.data', '.svg', '.webmanifest']);
for (const name of readdirSync(site)) {
  if (name.endsWith('.br') || name.endsWith('.gz')) { unlinkSync(join(site, name)); continue; }
}
for (const name of readdirSync(site)) {
  if (!kinds.has(extname(name))) continue;
  const body = readFileSync(join(site, name));
  if (body.length < 1024) continue;
  writeFileSync(join(site, name + '.gz'), gzipSync(body, { level: 9 }));
  writeFileSync(join(site, name + '.br'), brotliCompressSync(body, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: body.length },
  }));
}
