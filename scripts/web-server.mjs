// A small static file server for the built web folder: scripts/web starts it, and so do the browser tests.
// Serves only files inside the folder (no listings), with the types browsers insist on for WebAssembly and
// web app manifests. Every answer carries validators (ETag, Last-Modified), so a browser asks again cheaply
// and gets 304 for what it has; a file with a precompressed "<file>.gz" beside it is sent compressed to a
// browser that accepts gzip. A file that vanishes or cannot be read answers 404 or 500; the server goes on.
//
// Usage: node web-server.mjs DIR PORT ADDRESS [KEY CERT] [--extra URL_PATH=FILE ...]; prints the address
// it serves. --extra serves one more file outside DIR (the local certificate authority for phones).
//        node web-server.mjs --check-port PORT ADDRESS: exits 1 with one line when the port is taken.
import fs from "node:fs";
import http from "node:http";
import https from "node:https";
import net from "node:net";
import path from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm", ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json", ".json": "application/json",
  ".png": "image/png", ".svg": "image/svg+xml", ".txt": "text/plain; charset=utf-8",
  ".crt": "application/x-x509-ca-cert",
};

/** Whether an Accept-Encoding header accepts gzip (a q of 0 refuses it). */
export function AcceptsGzip(header) {
  for (const part of String(header || "").split(",")) {
    const [name, ...params] = part.trim().toLowerCase().split(";");
    if (name !== "gzip" && name !== "*") continue;
    const q = params.map((p) => p.trim()).find((p) => p.startsWith("q="));
    return !q || Number(q.slice(2)) > 0;
  }
  return false;
}

/** The file under `base` that `pathname` names, or null when it names none (outside, missing, a folder). */
function Resolve(base, pathname) {
  let file = path.resolve(base, "." + decodeURIComponent(pathname));
  if (file !== base && !file.startsWith(base + path.sep)) return null;
  if (fs.statSync(file).isDirectory()) file = path.join(file, "index.html");
  file = fs.realpathSync(file);
  return file.startsWith(base + path.sep) && fs.statSync(file).isFile() ? file : null;
}

function Validators(stat, variant) {
  // Size and modification time name a version of the file; the variant keeps the gzip answer apart.
  return { etag: `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${variant}"`,
           modified: new Date(Math.floor(stat.mtimeMs / 1000) * 1000) };
}

function NotModified(request, etag, modified) {
  const match = request.headers["if-none-match"];
  if (match !== undefined)
    return match.split(",").some((tag) => tag.trim().replace(/^W\//, "") === etag || tag.trim() === "*");
  const since = Date.parse(request.headers["if-modified-since"] || "");
  return !Number.isNaN(since) && modified.getTime() <= since;
}

/** Starts an answer; the headers stay readable on the response (getHeader) for whoever watches it. */
function Answer(response, status, headers) {
  for (const [name, value] of Object.entries(headers)) response.setHeader(name, value);
  return response.writeHead(status);
}

/** Creates (does not start) a server for `root`; `tls` holds { key, cert } for HTTPS; `extras` maps URL
 *  paths to files served beside the folder's. */
export function createServer(root, tls, extras = {}) {
  const base = fs.realpathSync(root);
  const handler = (request, response) => {
    let file;
    try {
      const url = new URL(request.url, "http://localhost");
      file = Object.hasOwn(extras, url.pathname) ? extras[url.pathname] : Resolve(base, url.pathname);
    } catch {
      file = null;
    }
    const fail = (status, text) => {
      if (!response.headersSent) response.writeHead(status, { "Content-Type": "text/plain" }).end(text + "\n");
      else response.destroy(); // half sent: cut it, so the browser sees a failed load rather than a short file
    };
    if (!file) return fail(404, "not found");
    if (request.method !== "GET" && request.method !== "HEAD") {
      response.writeHead(405, { Allow: "GET, HEAD" }).end();
      return;
    }
    const type = TYPES[path.extname(file)] || "application/octet-stream";
    let sent = file, stat, variant = "";
    const headers = { "Content-Type": type, Vary: "Accept-Encoding" };
    try {
      stat = fs.statSync(file);
      if (AcceptsGzip(request.headers["accept-encoding"])) {
        try {
          const packed = fs.statSync(file + ".gz");
          // A stale .gz (older than its file) is not sent: the file itself is.
          if (packed.isFile() && packed.mtimeMs >= stat.mtimeMs) {
            sent = file + ".gz";
            variant = "-gz";
            headers["Content-Encoding"] = "gzip";
            stat = { size: packed.size, mtimeMs: stat.mtimeMs };
          }
        } catch {}
      }
    } catch (error) {
      return fail(error.code === "ENOENT" ? 404 : 500, error.code === "ENOENT" ? "not found" : "cannot read");
    }
    const { etag, modified } = Validators(stat, variant);
    // The service worker decides what is kept; "no-cache" lets the browser keep a copy but ask again
    // (a 304 when the build did not change), so a stale build is never used.
    Object.assign(headers, { ETag: etag, "Last-Modified": modified.toUTCString(), "Cache-Control": "no-cache",
                             "X-Content-Type-Options": "nosniff" });
    if (NotModified(request, etag, modified)) {
      Answer(response, 304, headers).end();
      return;
    }
    if (request.method === "HEAD") {
      Answer(response, 200, { ...headers, "Content-Length": stat.size }).end();
      return;
    }
    // Open first, then look at what was opened: a file gone since the stat, one that cannot be read or a
    // folder in its place answers an error instead of a 200 with nothing behind it.
    fs.open(sent, "r", (error, fd) => {
      if (error) return fail(error.code === "ENOENT" ? 404 : 500, error.code === "ENOENT" ? "not found" : "cannot read");
      fs.fstat(fd, (statError, opened) => {
        if (statError || !opened.isFile()) {
          fs.close(fd, () => {});
          return fail(500, "cannot read");
        }
        const stream = fs.createReadStream(null, { fd });
        stream.once("error", () => fail(500, "cannot read"));
        response.once("close", () => stream.destroy());
        Answer(response, 200, { ...headers, "Content-Length": opened.size });
        stream.pipe(response);
      });
    });
  };
  const server = tls ? https.createServer(tls, handler) : http.createServer(handler);
  // A browser that drops a connection mid-answer is no reason to stop serving.
  server.on("clientError", (error, socket) => socket.destroy());
  return server;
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

/** Resolves when `port` can be listened on at `address`; rejects with the reason otherwise. */
export function CheckPort(port, address) {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once("error", reject);
    probe.listen(port, address, () => probe.close(resolve));
  });
}

function Reason(error) {
  return { ENOENT: "no such file", EACCES: "permission denied", EISDIR: "a folder",
           EADDRINUSE: "the port is in use", EADDRNOTAVAIL: "no such address on this machine" }[error.code] ||
         error.message;
}

function Main(args) {
  if (args[0] === "--check-port") {
    const [, port, address] = args;
    CheckPort(Number(port), address).then(() => process.exit(0), (error) => {
      console.error(`slingmerge: cannot serve on ${address}:${port}: ${Reason(error)}`);
      process.exit(1);
    });
    return;
  }
  const extras = {};
  const positional = [];
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === "--extra") {
      const [urlPath, file] = args[++i].split(/=(.*)/s);
      extras[urlPath] = path.resolve(file);
    } else positional.push(args[i]);
  }
  const [dir, port, address, key, cert] = positional;
  let tls;
  if (key) {
    const read = (what, file) => {
      try { return fs.readFileSync(file); } catch (error) {
        console.error(`slingmerge: cannot read the TLS ${what} ${file}: ${Reason(error)}`);
        process.exit(1);
      }
    };
    tls = { key: read("key", key), cert: read("certificate", cert) };
  }
  let server;
  try {
    server = createServer(dir, tls, extras);
  } catch (error) {
    console.error(`slingmerge: cannot serve ${dir}: ${Reason(error)}`);
    process.exit(1);
  }
  serve(server, Number(port), address).then(
    (url) => console.log(`slingmerge is served at ${url} (Ctrl+C stops it)`),
    (error) => { console.error(`slingmerge: cannot serve on ${address}:${port}: ${Reason(error)}`); process.exit(1); });
}

if (import.meta.url === `file://${process.argv[1]}`) Main(process.argv.slice(2));
