// A small static file server for the built web folder: scripts/web starts it, and so do the browser tests.
// Serves only files inside the folder (no listings), with the types browsers insist on for WebAssembly and
// web app manifests. Usage: node web-server.mjs DIR PORT ADDRESS [KEY CERT]; prints the address it serves.
import fs from "node:fs";
import http from "node:http";
import https from "node:https";
import path from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm", ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json", ".json": "application/json",
  ".png": "image/png", ".svg": "image/svg+xml", ".txt": "text/plain; charset=utf-8",
};

/** Creates (does not start) a server for `root`; `tls` holds { key, cert } for HTTPS. */
export function createServer(root, tls) {
  const base = fs.realpathSync(root);
  const handler = (request, response) => {
    let file;
    try {
      const url = new URL(request.url, "http://localhost");
      file = path.resolve(base, "." + decodeURIComponent(url.pathname));
      if (file !== base && !file.startsWith(base + path.sep)) throw new Error("outside");
      if (fs.statSync(file).isDirectory()) file = path.join(file, "index.html");
      file = fs.realpathSync(file);
      if (!file.startsWith(base + path.sep) || !fs.statSync(file).isFile()) throw new Error("not a file");
    } catch {
      response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
      return;
    }
    if (request.method !== "GET" && request.method !== "HEAD") {
      response.writeHead(405, { Allow: "GET, HEAD" }).end();
      return;
    }
    response.writeHead(200, {
      "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
      "Content-Length": fs.statSync(file).size,
      // The service worker decides what is kept; the server never lets a browser cache a stale build.
      "Cache-Control": "no-cache",
      "X-Content-Type-Options": "nosniff",
    });
    if (request.method === "HEAD") response.end();
    else fs.createReadStream(file).pipe(response);
  };
  return tls ? https.createServer(tls, handler) : http.createServer(handler);
}

/** Starts serving; resolves to the URL it serves. */
export function serve(server, port, address) {
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, address, () => {
      const scheme = server instanceof https.Server ? "https" : "http";
      const host = address.includes(":") ? `[${address}]` : address;
      resolve(`${scheme}://${host}:${server.address().port}/`);
    });
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [dir, port, address, key, cert] = process.argv.slice(2);
  const tls = key ? { key: fs.readFileSync(key), cert: fs.readFileSync(cert) } : undefined;
  serve(createServer(dir, tls), Number(port), address).then(
    (url) => console.log(`slingmerge is served at ${url} (Ctrl+C stops it)`),
    (error) => { console.error(`slingmerge: cannot serve on ${address}:${port}: ${error.message}`); process.exit(1); });
}
