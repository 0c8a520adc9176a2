// A static server on 127.0.0.1 for the browser build: the page from build-web/site, and the input
// scripts of tests/e2e and tests/web under /scripts/.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { dirname, extname, join, normalize } from "node:path";
import { fileURLToPath } from "node:url";

export const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const site = join(root, "build-web", "site");
const scriptFolders = [join(root, "tests", "e2e"), join(root, "tests", "web")];
const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".txt": "text/plain; charset=utf-8",
};

async function answer(request, response) {
  const path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
  let files;
  if (path.startsWith("/scripts/")) {
    const name = path.slice("/scripts/".length);
    files = /^[A-Za-z0-9_-]+\.txt$/.test(name) ? scriptFolders.map((f) => join(f, name)) : [];
  } else {
    const relative = normalize(path === "/" ? "/index.html" : path);
    files = relative.includes("..") ? [] : [join(site, relative)];
  }
  for (const file of files) {
    try {
      const body = await readFile(file);
      response.writeHead(200, { "content-type": types[extname(file)] || "application/octet-stream" });
      response.end(body);
      return;
    } catch {}
  }
  response.writeHead(404);
  response.end();
}

export function serve() {
  return new Promise((resolve) => {
    const server = createServer((req, res) => answer(req, res));
    server.listen(0, "127.0.0.1", () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}`,
        close: () => new Promise((done) => server.close(done)),
      });
    });
  });
}
