#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/web/WebRequest.h"

namespace Engine::Web {

// One request as the host's fetch is asked to send it: one hop of a WebRequest, with what is left
// of its time.
struct FetchOrder {
    WebRequest::Method method;
    const std::string& url;
    const std::string& body;
    const std::vector<WebRequest::Header>& headers;
    // No byte of the answer within this: the fetch fails as "idle".
    std::chrono::milliseconds idle;
    // Not over within this: the fetch fails as "total".
    std::chrono::milliseconds total;
};

// What the host's fetch made of one request, once it is over.
struct FetchOutcome {
    // False for a fetch that failed; `failure` says how.
    bool answered = false;
    // The answer's status; 0 while no answer's head had come.
    long status = 0;
    // An answer's Location, resolved against the address it answered; empty where it has none
    // that reads as a URL.
    std::string location;
    // Whether `location` has the scheme, host and port of the address it answered.
    bool sameOrigin = false;
    // A failed fetch's cause: "idle", "total", one of the host's own (see FetchFailureText).
    std::string failure;
    std::string body;
};

// The JavaScript host's fetch. The host keeps its fetches in a table of its own, keyed by id, and
// nothing of theirs reaches the program until it asks: a fetch that ends between frames waits in
// the table, its answer still JavaScript's, until the next Take copies it into the program's
// memory and the host lets it go. Nothing the host does later writes to the program's memory.
namespace HostFetch {

// Sends `order` and gives the id of its fetch. A URL that the host cannot read or of a scheme other
// than http and https fails at once, as does everything on a host without fetch.
int Start(const FetchOrder& order);
// Nothing while fetch `id` is still going; once it is over, its outcome, after which the host has
// forgotten it.
std::optional<FetchOutcome> Take(int id);
// Aborts fetch `id` and forgets it: its connection is let go and nothing of it ever comes back.
void Cancel(int id);
// How many times the program has handed control back to the host, whose event loop is where
// answers come from: every call makes sure the count goes up the next time the host runs its own
// code again. A count that stays the same from one frame to the next is a host that never gets
// control back and so can never deliver an answer.
int ReturnsToHost();

}  // namespace HostFetch
}  // namespace Engine::Web
