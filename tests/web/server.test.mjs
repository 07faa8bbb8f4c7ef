// The web server of scripts/web (scripts/web-server.mjs) and its certificates (scripts/web-tls), with
// node's test runner: node --test tests/web/
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import zlib from "node:zlib";
import { AcceptsGzip, createServer, serve } from "../../scripts/web-server.mjs";

const repo = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../..");
const serverScript = path.join(repo, "scripts/web-server.mjs");

function Get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers }, (response) => {
      const chunks = [];
      response.on("data", (c) => chunks.push(c));
      response.on("end", () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
      response.on("aborted", () => reject(new Error("aborted")));
      response.on("error", reject);
    }).on("error", reject);
  });
}

/** A small site: a page, a script with its .gz, a picture and a folder. */
function MakeSite() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "slingmerge-site-"));
  fs.writeFileSync(path.join(dir, "index.html"), "<!doctype html><title>t</title>");
  const script = "console.log('slingmerge');\n".repeat(50);
  fs.writeFileSync(path.join(dir, "game.js"), script);
  fs.writeFileSync(path.join(dir, "game.js.gz"), zlib.gzipSync(script));
  fs.writeFileSync(path.join(dir, "icon.png"), Buffer.from([0x89, 0x50, 0x4e, 0x47]));
  fs.mkdirSync(path.join(dir, "icons"));
  return { dir, script };
}

describe("the web server", () => {
  let site, server, url;
  before(async () => {
    site = MakeSite();
    server = createServer(site.dir);
    url = await serve(server, 0, "127.0.0.1");
  });
  after(() => server.close());

  test("answers with validators and 304 to a browser that has the file", async () => {
    const first = await Get(url + "game.js");
    assert.equal(first.status, 200);
    assert.equal(first.body.toString(), site.script);
    assert.match(first.headers.etag, /^"[0-9a-f]+-[0-9a-f]+"$/);
    assert.ok(first.headers["last-modified"]);
    assert.equal(first.headers["cache-control"], "no-cache");
    const cases = [
      { headers: { "If-None-Match": first.headers.etag }, status: 304 },
      { headers: { "If-None-Match": `W/${first.headers.etag}` }, status: 304 },
      { headers: { "If-None-Match": '"other", ' + first.headers.etag }, status: 304 },
      { headers: { "If-None-Match": '"other"' }, status: 200 },
      { headers: { "If-Modified-Since": first.headers["last-modified"] }, status: 304 },
      { headers: { "If-Modified-Since": new Date(Date.parse(first.headers["last-modified"]) - 5000).toUTCString() }, status: 200 },
      // If-None-Match wins over a date that would match.
      { headers: { "If-None-Match": '"other"', "If-Modified-Since": first.headers["last-modified"] }, status: 200 },
    ];
    for (const { headers, status } of cases) {
      const answer = await Get(url + "game.js", headers);
      assert.equal(answer.status, status, JSON.stringify(headers));
      if (status === 304) assert.equal(answer.body.length, 0);
    }
  });

  test("sends the precompressed file to browsers that accept gzip, and only to them", async () => {
    const packed = await Get(url + "game.js", { "Accept-Encoding": "gzip, deflate, br" });
    assert.equal(packed.headers["content-encoding"], "gzip");
    assert.equal(packed.headers.vary, "Accept-Encoding");
    assert.equal(Number(packed.headers["content-length"]), fs.statSync(path.join(site.dir, "game.js.gz")).size);
    assert.equal(zlib.gunzipSync(packed.body).toString(), site.script);
    const plain = await Get(url + "game.js", { "Accept-Encoding": "gzip;q=0, identity" });
    assert.equal(plain.headers["content-encoding"], undefined);
    assert.equal(plain.body.toString(), site.script);
    // The two answers are different bytes: their validators differ too.
    assert.notEqual(packed.headers.etag, plain.headers.etag);
    // A file without a .gz beside it is sent as it is.
    const picture = await Get(url + "icon.png", { "Accept-Encoding": "gzip" });
    assert.equal(picture.headers["content-encoding"], undefined);
    assert.equal(picture.headers["content-type"], "image/png");
  });

  test("reads Accept-Encoding as browsers write it", () => {
    const table = [["gzip", true], ["deflate, gzip;q=1.0", true], ["br;q=1, gzip;q=0", false], ["*", true],
                   ["identity", false], ["", false], [undefined, false], ["GZIP", true]];
    for (const [header, accepts] of table) assert.equal(AcceptsGzip(header), accepts, String(header));
  });

  test("a file that vanishes or cannot be read answers an error, and the server goes on", async (t) => {
    const victim = path.join(site.dir, "victim.js");
    const open = fs.open;
    const cases = [
      // Gone between the server's look at it and its read.
      { name: "vanished", status: 404, arrange: () => {
        fs.writeFileSync(victim, "x");
        t.mock.method(fs, "open", (file, ...rest) => { if (file === victim) fs.rmSync(victim); return open(file, ...rest); });
      } },
      // Unreadable (mode 000 does not stop root, so the refusal is the operating system's answer itself).
      { name: "permission denied", status: 500, arrange: () => {
        fs.writeFileSync(victim, "x");
        t.mock.method(fs, "open", (file, ...rest) => {
          if (file !== victim) return open(file, ...rest);
          const callback = rest[rest.length - 1];
          process.nextTick(callback, Object.assign(new Error("EACCES: permission denied"), { code: "EACCES" }));
        });
      } },
      // A folder put where the file was after the look: it opens, but it is no file to send.
      { name: "a folder", status: 500, arrange: () => {
        fs.writeFileSync(victim, "x");
        t.mock.method(fs, "open", (file, ...rest) => {
          if (file === victim) { fs.rmSync(victim); fs.mkdirSync(victim); }
          return open(file, ...rest);
        });
      } },
    ];
    for (const { name, status, arrange } of cases) {
      arrange();
      const answer = await Get(url + "victim.js");
      t.mock.restoreAll();
      fs.rmSync(victim, { recursive: true, force: true });
      assert.equal(answer.status, status, name);
      assert.equal((await Get(url + "index.html")).status, 200, `serving on after ${name}`);
    }
    if (process.getuid && process.getuid() !== 0) {
      fs.writeFileSync(victim, "x");
      fs.chmodSync(victim, 0);
      assert.equal((await Get(url + "victim.js")).status, 500, "a mode-000 file");
      fs.rmSync(victim);
    }
  });

  test("a read that fails after the answer began cuts the answer, and the server goes on", async (t) => {
    const read = fs.read;
    t.mock.method(fs, "read", (fd, ...rest) => {
      const callback = rest[rest.length - 1];
      process.nextTick(callback, Object.assign(new Error("EIO: i/o error"), { code: "EIO" }));
    });
    await assert.rejects(Get(url + "game.js"));
    t.mock.restoreAll();
    assert.equal(fs.read, read);
    assert.equal((await Get(url + "game.js")).status, 200);
  });

  test("serves one named file from beside the folder (the phone's certificate authority), nothing else of there", async () => {
    const beside = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "slingmerge-extra-")), "ca.crt");
    fs.writeFileSync(beside, "authority");
    const withExtra = createServer(site.dir, undefined, { "/slingmerge-ca.crt": beside });
    const base = await serve(withExtra, 0, "127.0.0.1");
    try {
      const answer = await Get(base + "slingmerge-ca.crt");
      assert.equal(answer.status, 200);
      assert.equal(answer.headers["content-type"], "application/x-x509-ca-cert");
      assert.equal(answer.body.toString(), "authority");
      assert.equal((await Get(base + "ca.crt")).status, 404);
    } finally {
      withExtra.close();
    }
  });

  test("serves nothing outside its folder and no listing", async () => {
    for (const [where, status] of [["../etc/passwd", 404], ["%2e%2e/%2e%2e/etc/passwd", 404], ["icons/", 404],
                                   ["missing.js", 404], ["", 200]])
      assert.equal((await Get(url + where)).status, status, where);
  });
});

describe("the server's command line", () => {
  test("a port in use is one line and exit status 1", async () => {
    const taken = net.createServer();
    await new Promise((resolve) => taken.listen(0, "127.0.0.1", resolve));
    const port = String(taken.address().port);
    try {
      for (const args of [["--check-port", port, "127.0.0.1"], [os.tmpdir(), port, "127.0.0.1"]]) {
        const run = spawnSync("node", [serverScript, ...args], { encoding: "utf8", timeout: 10000 });
        assert.equal(run.status, 1, args.join(" "));
        assert.equal(run.stderr.trim(), `slingmerge: cannot serve on 127.0.0.1:${port}: the port is in use`);
      }
    } finally {
      taken.close();
    }
  });

  test("a missing TLS key beside its certificate is one line, not a stack trace", () => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "slingmerge-tls-"));
    fs.writeFileSync(path.join(dir, "cert.pem"), "not read");
    const key = path.join(dir, "key.pem");
    const run = spawnSync("node", [serverScript, os.tmpdir(), "0", "127.0.0.1", key, path.join(dir, "cert.pem")],
                          { encoding: "utf8", timeout: 10000 });
    assert.equal(run.status, 1);
    assert.equal(run.stderr.trim(), `slingmerge: cannot read the TLS key ${key}: no such file`);
  });

  test("scripts/web with a busy port says so before it rebuilds anything", async () => {
    const taken = net.createServer();
    await new Promise((resolve) => taken.listen(0, "127.0.0.1", resolve));
    const site = path.join(repo, "build/web/site");
    const before = fs.existsSync(site) ? fs.statSync(site).ino : null;
    try {
      const run = spawnSync(path.join(repo, "scripts/web"), ["--port", String(taken.address().port)],
                            { encoding: "utf8", timeout: 120000 });
      assert.equal(run.status, 1);
      assert.match(run.stderr, /the port is in use/);
      assert.doesNotMatch(run.stdout, /Built the web version/);
      assert.equal(fs.existsSync(site) ? fs.statSync(site).ino : null, before, "the site was not replaced");
    } finally {
      taken.close();
    }
  });
});

describe("the certificates of scripts/web --https", () => {
  const script = path.join(repo, "scripts/web-tls");
  const dir = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "slingmerge-tls-")), "tls");
  const Run = (...addresses) => spawnSync(script, [dir, ...addresses], { encoding: "utf8" });
  const Fingerprint = (file) => execFileSync("openssl", ["x509", "-in", path.join(dir, file), "-noout", "-fingerprint"], { encoding: "utf8" });
  const Names = () => execFileSync("openssl", ["x509", "-in", path.join(dir, "cert.pem"), "-noout", "-ext", "subjectAltName"], { encoding: "utf8" });

  test("an authority made once signs a server certificate for the addresses, renewed when they change", () => {
    let run = Run("192.168.1.20", "0.0.0.0");
    assert.equal(run.status, 0, run.stderr);
    assert.match(run.stdout, /new local certificate authority/);
    execFileSync("openssl", ["verify", "-CAfile", path.join(dir, "ca.pem"), path.join(dir, "cert.pem")]);
    assert.match(Names(), /IP Address:192\.168\.1\.20/);
    assert.doesNotMatch(Names(), /0\.0\.0\.0/);
    assert.ok(fs.statSync(path.join(dir, "ca.crt")).size > 0, "the authority in the form phones install");
    const authority = Fingerprint("ca.pem"), server = Fingerprint("cert.pem");

    // Same addresses: nothing changes.
    run = Run("192.168.1.20");
    assert.match(run.stdout, /is valid/);
    assert.equal(Fingerprint("cert.pem"), server);

    // Another address: a new server certificate from the same authority (the phone keeps trusting it).
    run = Run("192.168.1.21");
    assert.match(run.stdout, /renewed for this machine's addresses/);
    assert.match(Names(), /IP Address:192\.168\.1\.21/);
    assert.notEqual(Fingerprint("cert.pem"), server);
    assert.equal(Fingerprint("ca.pem"), authority);
  });

  test("an expiring, foreign or keyless server certificate is made again", () => {
    const cases = [
      { name: "expires in two days", arrange: () => execFileSync("openssl", ["x509", "-req",
          "-CA", path.join(dir, "ca.pem"), "-CAkey", path.join(dir, "ca-key.pem"), "-days", "2", "-out", path.join(dir, "cert.pem")],
          { input: execFileSync("openssl", ["req", "-new", "-key", path.join(dir, "key.pem"), "-subj", "/CN=slingmerge"]) }),
        says: /expires within a week/ },
      // The self-signed certificate that earlier builds made.
      { name: "self-signed", arrange: () => execFileSync("openssl", ["req", "-x509", "-key", path.join(dir, "key.pem"),
          "-subj", "/CN=slingmerge", "-days", "30", "-out", path.join(dir, "cert.pem")], { stdio: "ignore" }),
        says: /did not sign it/ },
      { name: "no key", arrange: () => fs.rmSync(path.join(dir, "key.pem")), says: /its key .* was missing/ },
    ];
    for (const { name, arrange, says } of cases) {
      assert.equal(Run("192.168.1.21").status, 0);
      arrange();
      const run = Run("192.168.1.21");
      assert.equal(run.status, 0, name + ": " + run.stderr);
      assert.match(run.stdout, says, name);
      execFileSync("openssl", ["verify", "-CAfile", path.join(dir, "ca.pem"), path.join(dir, "cert.pem")]);
      execFileSync("openssl", ["x509", "-in", path.join(dir, "cert.pem"), "-noout", "-checkend", String(20 * 86400)]);
    }
  });

  test("an authority without its key is one line and exit status 1", () => {
    fs.rmSync(path.join(dir, "ca-key.pem"));
    const run = Run("192.168.1.21");
    assert.equal(run.status, 1);
    assert.equal(run.stderr.trim().split("\n").length, 1);
    assert.match(run.stderr, /has no key beside it/);
  });
});
