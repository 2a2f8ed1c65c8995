// The offline worker of one build. It keeps that build's files, all of them or none, in a cache
// named by the build's id, and serves them from there alone, so a page never runs one build's
// script with another's WebAssembly. A new build's worker fetches its whole set while the old one
// goes on serving; it takes over only when the page, which has loaded nothing yet, asks it to.
"use strict";

const BUILD_ID = "@BUILD_ID@";
const CACHE = "boxing-" + BUILD_ID;
// Every file of the build but this worker, with the size and SHA-256 the build wrote.
const FILES = @FILES@;

const byPath = new Map(FILES.map((file) => [file.path, file]));

async function tellPages(message) {
  const pages = await self.clients.matchAll({ type: "window", includeUncontrolled: true });
  for (const page of pages) {
    page.postMessage(Object.assign({ build: BUILD_ID }, message));
  }
}

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, "0")).join("");
}

// The body, counted as it arrives so that the page's bar moves with a first download.
async function readCounting(response, counted) {
  const reader = response.body.getReader();
  const chunks = [];
  let length = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    chunks.push(value);
    length += value.byteLength;
    counted(value.byteLength);
  }
  const body = new Uint8Array(length);
  let at = 0;
  for (const chunk of chunks) {
    body.set(chunk, at);
    at += chunk.byteLength;
  }
  return body;
}

async function fetchWhole(file, counted) {
  // Revalidated, never taken from the HTTP cache unasked: a stale copy there may be another
  // build's.
  // The address the page itself asks for (the page as its start address, the rest marked with
  // the build), so that what it fetched a moment ago comes back as "not modified".
  const address = file.path === "index.html" ? "./" : `${file.path}?v=${encodeURIComponent(BUILD_ID)}`;
  const response = await fetch(address, { cache: "no-cache" });
  if (!response.ok) {
    throw new Error(`${file.path}: HTTP ${response.status}`);
  }
  const body = await readCounting(response, counted);
  const digest = hex(await crypto.subtle.digest("SHA-256", body));
  if (body.byteLength !== file.size || digest !== file.sha256) {
    // A server half way through swapping builds: this file is not the one of this build.
    throw new Error(`${file.path}: not the file of build ${BUILD_ID}`);
  }
  const headers = { "Content-Type": response.headers.get("Content-Type") || "application/octet-stream" };
  return new Response(body, { headers });
}

async function install() {
  const total = FILES.reduce((sum, file) => sum + file.size, 0);
  let loaded = 0;
  let told = 0;
  const counted = (bytes) => {
    loaded += bytes;
    if (loaded - told >= 65536 || loaded === total) {
      told = loaded;
      tellPages({ type: "progress", loaded, total });
    }
  };
  try {
    const responses = await Promise.all(FILES.map((file) => fetchWhole(file, counted)));
    const cache = await caches.open(CACHE);
    await Promise.all(FILES.map((file, i) => cache.put(file.path, responses[i])));
  } catch (error) {
    await caches.delete(CACHE);
    await tellPages({ type: "failed", reason: String(error.message || error) });
    throw error;
  }
}

self.addEventListener("install", (event) => {
  event.waitUntil(install());
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) {
        if (name !== CACHE) await caches.delete(name);
      }
      // A first visit's page waits for this before it loads the game through the cache.
      await self.clients.claim();
    })()
  );
});

self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
});

// The build's file a request is for, or nothing when it is not one of them.
function buildFile(request) {
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return undefined;
  const path = url.pathname.slice(scope.pathname.length);
  // The page under any query (?trace=1), by its start address or its name.
  if (request.mode === "navigate" && path === "") return byPath.get("index.html");
  return byPath.get(path);
}

self.addEventListener("fetch", (event) => {
  const file = buildFile(event.request);
  if (!file) return;
  event.respondWith(
    (async () => {
      const cache = await caches.open(CACHE);
      const cached = await cache.match(file.path);
      // Only a cache the browser evicted whole misses: then the network serves one build
      // throughout, and the next start installs it again.
      return cached || fetch(event.request);
    })()
  );
});
