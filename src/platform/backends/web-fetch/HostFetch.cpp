#include "platform/backends/web-fetch/HostFetch.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace Engine::Web::HostFetch {
namespace {

// The bodies are JavaScript, which clang-format would respace into other operators.
// clang-format off

// Sends one fetch and gives its id. The table entry holds what has come of it: `state` 0 while it
// goes, 1 answered, 2 failed, 3 forgotten. Whatever settles it first (the answer, a failure, a
// timer, a cancel) wins, and the rest find it settled and do nothing. Headers arrive as "name\n
// value\n" pairs of bytes, each byte one character, which is what fetch puts on the wire. The
// redirect is not followed by fetch: it would take the headers to any server and turn a POST into
// a GET without its form. A browser hides a redirect it does not follow ("opaqueredirect"); node
// shows it, and it is followed by the program as libcurl's are.
EM_JS(int, boxing_fetch_start,
      (const char* method, const char* url, const char* body, int bodySize, const char* headers,
       int headersSize, double idleMs, double totalMs), {
    const fetches = Module.boxingFetches ||
                    (Module.boxingFetches = {next: 1, entries: new Map(), returns: 0, counting: false});
    const id = fetches.next;
    fetches.next = fetches.next === 0x7fffffff ? 1 : fetches.next + 1;
    const entry = {state: 0, status: 0, location: "", sameOrigin: 0, failure: "", chunks: [],
                   size: 0, end: () => {}};
    fetches.entries.set(id, entry);
    const fail = failure => {
        if (entry.state !== 0) {
            return;
        }
        entry.state = 2;
        entry.failure = failure;
        entry.chunks = [];
        entry.size = 0;
        entry.end();
    };
    let target;
    try {
        target = new URL(UTF8ToString(url));
    } catch (error) {
        fail("bad-url");
        return id;
    }
    if (target.protocol !== "http:" && target.protocol !== "https:") {
        fail("unsupported-protocol");
        return id;
    }
    if (typeof fetch !== "function" || typeof AbortController !== "function") {
        fail("no-fetch");
        return id;
    }
    let text = "";
    for (let at = headers; at < headers + headersSize; ++at) {
        text += String.fromCharCode(HEAPU8[at]);
    }
    const lines = headersSize > 0 ? text.slice(0, -1).split("\n") : [];
    const list = [];
    for (let at = 0; at + 1 < lines.length; at += 2) {
        list.push([lines[at], lines[at + 1]]);
    }
    const controller = new AbortController();
    const init = {method: UTF8ToString(method), headers: list, redirect: "manual",
                  signal: controller.signal, cache: "no-store", credentials: "omit"};
    if (bodySize >= 0) {
        init.body = HEAPU8.slice(body, body + bodySize);
        if (!list.some(header => header[0].toLowerCase() === "content-type")) {
            list.push(["Content-Type", "application/x-www-form-urlencoded"]);
        }
    }
    let idle = null;
    const rearm = () => {
        clearTimeout(idle);
        idle = setTimeout(() => fail("idle"), idleMs);
    };
    const total = setTimeout(() => fail("total"), totalMs);
    entry.end = () => {
        clearTimeout(idle);
        clearTimeout(total);
        controller.abort();
    };
    rearm();
    const answer = async response => {
        if (entry.state !== 0) {
            return;
        }
        if (response.type === "opaqueredirect") {
            fail("opaque-redirect");
            return;
        }
        entry.status = response.status;
        const location = response.headers.get("location");
        if (location !== null) {
            try {
                const next = new URL(location, target);
                entry.location = next.href;
                entry.sameOrigin = next.origin === target.origin ? 1 : 0;
            } catch (error) {
            }
        }
        rearm();
        if (response.body) {
            const reader = response.body.getReader();
            for (;;) {
                const part = await reader.read();
                if (entry.state !== 0) {
                    return;
                }
                if (part.done) {
                    break;
                }
                entry.chunks.push(part.value);
                entry.size += part.value.length;
                rearm();
            }
        }
        entry.state = 1;
        entry.end();
    };
    try {
        fetch(target.href, init).then(answer).catch(error => {
            const cause = error && error.cause;
            fail(cause && typeof cause.code === "string" ? cause.code : "");
        });
    } catch (error) {
        fail("");
    }
    return id;
});

// The state of fetch `id`; once it is over, its status, body size and whether its Location is on
// the same server go to facts[0], [1] and [2].
EM_JS(int, boxing_fetch_poll, (int id, int* facts), {
    const entry = Module.boxingFetches.entries.get(id);
    if (!entry) {
        return 3;
    }
    if (entry.state !== 0) {
        HEAP32[facts >> 2] = entry.status;
        HEAP32[(facts >> 2) + 1] = entry.size;
        HEAP32[(facts >> 2) + 2] = entry.sameOrigin;
    }
    return entry.state;
});

// Fetch `id`'s Location (`which` 0) or failure (1), as UTF-8 in memory the caller frees.
EM_JS(char*, boxing_fetch_text, (int id, int which), {
    const entry = Module.boxingFetches.entries.get(id);
    const text = entry ? (which === 0 ? entry.location : entry.failure) : "";
    const size = lengthBytesUTF8(text) + 1;
    const result = _malloc(size);
    stringToUTF8(text, result, size);
    return result;
});

// Copies the answer's bytes to `into`, which has room for them all.
EM_JS(void, boxing_fetch_copy_body, (int id, char* into), {
    const entry = Module.boxingFetches.entries.get(id);
    let at = into;
    for (const chunk of entry ? entry.chunks : []) {
        HEAPU8.set(chunk, at);
        at += chunk.length;
    }
});

// Settles fetch `id` as forgotten (aborting it if it still goes) and drops it from the table.
EM_JS(void, boxing_fetch_forget, (int id), {
    const fetches = Module.boxingFetches;
    const entry = fetches.entries.get(id);
    if (entry) {
        const going = entry.state === 0;
        entry.state = 3;
        entry.chunks = [];
        if (going) {
            entry.end();
        }
        fetches.entries.delete(id);
    }
});

// A microtask runs only once the JavaScript stack is empty: when the program has returned to the
// host. One is queued at a time. Asked only while a fetch goes, so the table is there.
EM_JS(int, boxing_fetch_returns_to_host, (), {
    const fetches = Module.boxingFetches;
    if (!fetches.counting) {
        fetches.counting = true;
        Promise.resolve().then(() => {
            fetches.returns = (fetches.returns + 1) | 0;
            fetches.counting = false;
        });
    }
    return fetches.returns;
});

// clang-format on

std::string TakeText(int id, int which) {
    const std::unique_ptr<char, decltype(&std::free)> text(boxing_fetch_text(id, which),
                                                           &std::free);
    return text.get();
}

}  // namespace

int Start(const FetchOrder& order) {
    std::string headers;
    for (const WebRequest::Header& header : order.headers) {
        headers += header.first + "\n" + header.second + "\n";
    }
    const bool post = order.method == WebRequest::Method::Post;
    return boxing_fetch_start(post ? "POST" : "GET", order.url.c_str(), order.body.data(),
                              post ? static_cast<int>(order.body.size()) : -1, headers.data(),
                              static_cast<int>(headers.size()),
                              static_cast<double>(order.idle.count()),
                              static_cast<double>(order.total.count()));
}

std::optional<FetchOutcome> Take(int id) {
    int facts[3] = {0, 0, 0};
    const int state = boxing_fetch_poll(id, facts);
    if (state == 0) {
        return std::nullopt;
    }
    FetchOutcome outcome;
    outcome.answered = state == 1;
    outcome.status = facts[0];
    outcome.sameOrigin = facts[2] != 0;
    if (outcome.answered) {
        outcome.location = TakeText(id, 0);
        outcome.body.resize(static_cast<std::size_t>(facts[1]));
        boxing_fetch_copy_body(id, outcome.body.data());
    } else {
        outcome.failure = TakeText(id, 1);
    }
    boxing_fetch_forget(id);
    return outcome;
}

void Cancel(int id) {
    boxing_fetch_forget(id);
}

int ReturnsToHost() {
    return boxing_fetch_returns_to_host();
}

}  // namespace Engine::Web::HostFetch
