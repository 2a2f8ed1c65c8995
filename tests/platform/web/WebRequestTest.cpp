/*
 * Sends real requests over the loopback interface and checks what each side saw. A test hands a
 * request to the Sender component, whose routine waits for the answer and stores a copy of the
 * result, while the fixture steps the world until that copy appears. The server picks its
 * behaviour from the request's path, so a test chooses an answer, a delay or a broken reply by its
 * URL, and then reads the server's own counts to see what really arrived. The origin comparison
 * used for redirects is tested on its own, without a server.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "platform/backends/web-curl/SameOrigin.h"
#include "platform/core/World.h"
#include "platform/web/WebRequest.h"
#include "platform/web/WebRequestService.h"
#include "support/FullBacklogPort.h"
#include "support/LoopbackHttpServer.h"
#include "support/LoopbackTlsServer.h"
#include "support/StepUntil.h"

namespace Engine::Web {
namespace {

using Testing::CannedAnswer;
using Testing::LoopbackHttpServer;
using Testing::ReceivedRequest;
using Testing::StepUntil;

// A copy of the request's results, needed because the request itself lives in the routine and is
// gone once that ends.
struct Outcome {
    bool networkError;
    std::string error;
    long responseCode;
    std::string text;
};

class Sender : public ComponentOf<Sender> {
public:
    // Empty until the request is done, which is the sign SendAndWait polls for.
    std::optional<Outcome> outcome;

    // The request is taken by value so that it is kept in the coroutine's own frame while it is
    // suspended; a reference could outlive what it refers to.
    Routine Send(WebRequest request) {
        co_await request.SendWebRequest();
        outcome = Outcome{request.IsNetworkError(), request.Error(), request.ResponseCode(),
                          request.Text()};
    }
};

// Answers "/status/N" with status N, holds "/hold" unanswered, sends the body of "/trickle" a
// byte every 40 ms, sends "/moved" on to "/trickle", answers "/huge-header" with a header of a
// megabyte and "/not-http" as a server of another protocol would, and echoes the method and body
// of anything else.
CannedAnswer Answer(const ReceivedRequest& request) {
    if (request.target.starts_with("/status/")) {
        // "/status/" is 8 characters long, so "/status/404" gives status 404 and the body "body of
        // 404".
        return {std::stoi(request.target.substr(8)), "body of " + request.target.substr(8)};
    }
    if (request.target == "/hold") {
        return {200, "", false};
    }
    if (request.target == "/trickle") {
        // Thirteen characters at 40 ms apart take about half a second: longer than the 250 ms
        // total limit of the test that uses it, with gaps far shorter than its 300 ms timeout.
        return {.body = "a slow answer", .bodyByteGap = std::chrono::milliseconds(40)};
    }
    if (request.target == "/moved") {
        return {.status = 307, .body = "", .headers = {{"Location", "/trickle"}}};
    }
    if (request.target == "/huge-header") {
        // 1 << 20 is 1,048,576 characters in a single header value.
        return {.body = "unseen", .headers = {{"X-Filler", std::string(1 << 20, 'h')}}};
    }
    if (request.target == "/not-http") {
        return {.body = "SSH-2.0-OpenSSH_9.2\r\n", .bare = true};
    }
    // The echo lets a test check from the client's side what was sent: a POST of "a=1" comes back
    // as "POST a=1".
    return {200, request.method + " " + request.body};
}

class WebRequestTest : public ::testing::Test {
protected:
    // The returned reference points into the sender and lasts as long as it does. The outcome is
    // not cleared between sends, so call this once per test: a second call would find the first
    // result still there.
    const Outcome& SendAndWait(WebRequest request) {
        sender.StartRoutine(sender.Send(std::move(request)));
        EXPECT_TRUE(StepUntil(world, [&] { return sender.outcome.has_value(); }));
        // A failed EXPECT does not stop the test, and reading an empty optional is undefined, so
        // the throw ends the test here.
        if (!sender.outcome) {
            throw std::runtime_error("the request never completed");
        }
        return *sender.outcome;
    }
    WebRequestService& Service() { return world.Service<WebRequestService>(); }

    // Members are destroyed in reverse order, so the server, declared first, outlives the world
    // and any request still running in it.
    LoopbackHttpServer server{Answer};
    World world;
    Sender& sender = world.CreateObject("sender").AddComponent<Sender>();
};

class AnswerStatus : public WebRequestTest, public ::testing::WithParamInterface<int> {};

TEST_P(AnswerStatus, AnAnswerOfAnyStatusIsNoNetworkError) {
    const int status = GetParam();
    const Outcome& outcome =
        SendAndWait(WebRequest::Get(server.Url("/status/" + std::to_string(status))));
    // An error status such as 404 or 500 is still a complete answer; a network error means that no
    // usable answer came.
    EXPECT_FALSE(outcome.networkError);
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(outcome.responseCode, status);
    EXPECT_EQ(outcome.text, "body of " + std::to_string(status));
    EXPECT_EQ(Service().InFlightCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Statuses, AnswerStatus, ::testing::Values(200, 404, 500),
                         [](const auto& row) { return "Status" + std::to_string(row.param); });

TEST_F(WebRequestTest, HeadersGoOutAfterLibcurlsOwnInTheOrderTheyWereSet) {
    WebRequest request = WebRequest::Get(server.Url("/headers"));
    request.SetRequestHeader("Second-Set-First", "one");
    request.SetRequestHeader("First-Set-Second", "two");
    request.SetRequestHeader("Empty-Value", "");
    // Setting a name again replaces its value but keeps its place, so this header must still come
    // before the other two.
    request.SetRequestHeader("Second-Set-First", "one again");
    SendAndWait(std::move(request));

    const std::vector<ReceivedRequest> received = server.Received();
    // An ASSERT, because the next line would read past the end of an empty list.
    ASSERT_EQ(received.size(), 1u);
    const ReceivedRequest& got = received[0];
    EXPECT_EQ(got.method, "GET");
    EXPECT_EQ(got.target, "/headers");
    // Host stands for the headers libcurl adds itself; its presence is checked before its index is
    // compared with others.
    EXPECT_GE(got.HeaderIndex("Host"), 0);
    const int first = got.HeaderIndex("Second-Set-First");
    EXPECT_GT(first, got.HeaderIndex("Host"));
    EXPECT_EQ(got.HeaderIndex("First-Set-Second"), first + 1);
    // libcurl takes a header written as a name and a colon with nothing after it as an order to
    // leave that header out, so an empty value has to be passed to it in another form to be sent
    // at all.
    EXPECT_EQ(got.HeaderIndex("Empty-Value"), first + 2);
    EXPECT_EQ(got.Header("Second-Set-First"), "one again");
    EXPECT_EQ(got.Header("Empty-Value"), "");
}

TEST_F(WebRequestTest, AHeaderThatWouldSplitTheRequestIsRefused) {
    WebRequest request = WebRequest::Get(server.Url("/"));
    EXPECT_THROW(request.SetRequestHeader("Bad Name", "x"), std::invalid_argument);
    EXPECT_THROW(request.SetRequestHeader("", "x"), std::invalid_argument);
    // A line break ends a header, so the text after it would go out as a header of its own.
    EXPECT_THROW(request.SetRequestHeader("X-Ok", "a\r\nInjected: yes"), std::invalid_argument);
    // A refused header must leave nothing behind in the request.
    EXPECT_TRUE(request.RequestHeaders().empty());
}

struct FormCase {
    const char* name;
    FormFields form;
    std::string body;
};

// Its name, so that the test's name stays the same from build to build.
void PrintTo(const FormCase& row, std::ostream* out) {
    *out << row.name;
}

class FormPost : public WebRequestTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(FormPost, SendsTheFormEncodedInItsOrder) {
    const Outcome& outcome = SendAndWait(WebRequest::Post(server.Url("/form"), GetParam().form));
    EXPECT_EQ(outcome.text, "POST " + GetParam().body);
    const ReceivedRequest got = server.Received().at(0);
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.Header("Content-Type"), "application/x-www-form-urlencoded");
    // The length counts the encoded bytes: 0 for the empty form, which still sends the header, and
    // 26 for the one with three fields.
    EXPECT_EQ(got.Header("Content-Length"), std::to_string(GetParam().body.size()));
    EXPECT_EQ(got.body, GetParam().body);
}

INSTANTIATE_TEST_SUITE_P(Forms, FormPost,
                         ::testing::Values(FormCase{"EmptyForm", {}, ""},
                                           FormCase{
                                               "FieldsInInsertionOrder",
                                               {{"zeta", "1"}, {"alpha", "a&b"}, {"mid", "x y"}},
                                               "zeta=1&alpha=a%26b&mid=x+y"}),
                         [](const auto& row) { return std::string(row.param.name); });

struct FailureCase {
    const char* name;
    // A function rather than a string, because the server's port is known only once the fixture
    // exists, which is after the rows are made. A lambda that captures nothing converts to this
    // pointer type.
    std::string (*url)(const LoopbackHttpServer& server);
    std::string error;
};

// Its name, so that the test's name stays the same from build to build.
void PrintTo(const FailureCase& row, std::ostream* out) {
    *out << row.name;
}

class NetworkFailure : public WebRequestTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(NetworkFailure, EndsAsANetworkErrorWithATextThatNamesNoAddress) {
    const Outcome& outcome = SendAndWait(WebRequest::Get(GetParam().url(server)));
    EXPECT_TRUE(outcome.networkError);
    EXPECT_EQ(outcome.error, GetParam().error);
    // With no answer there is no status, and 0 stands for that.
    EXPECT_EQ(outcome.responseCode, 0);
    EXPECT_EQ(outcome.text, "");
    // None of these requests may reach the fixture's server, whether the connection, the scheme or
    // the URL is at fault.
    EXPECT_EQ(server.ReceivedCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, NetworkFailure,
    ::testing::Values(
        FailureCase{"ClosedPort",
                    [](const LoopbackHttpServer&) {
                        // This port has no listener, so the connection is refused.
                        return "http://127.0.0.1:" +
                               std::to_string(LoopbackHttpServer::ClosedPort()) + "/";
                    },
                    "Couldn't connect to server"},
        FailureCase{"FileScheme",
                    [](const LoopbackHttpServer&) { return std::string("file:///etc/hostname"); },
                    "Unsupported protocol"},
        FailureCase{"NoHost", [](const LoopbackHttpServer&) { return std::string("http://"); },
                    "URL using bad/illegal format or missing URL"}),
    [](const auto& row) { return std::string(row.param.name); });

// The server took the request, but what came back is no answer that can be used.
class UnusableReply : public WebRequestTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(UnusableReply, EndsAsANetworkErrorThatSaysWhatCameBack) {
    const Outcome& outcome = SendAndWait(WebRequest::Get(GetParam().url(server)));
    EXPECT_TRUE(outcome.networkError);
    EXPECT_EQ(outcome.error, GetParam().error);
    EXPECT_EQ(outcome.text, "");
    // This count is what sets these cases apart from NetworkFailure: the request did arrive, and
    // it was the reply that failed.
    EXPECT_EQ(server.ReceivedCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Replies, UnusableReply,
                         ::testing::Values(FailureCase{"HugeHeader",
                                                       [](const LoopbackHttpServer& server) {
                                                           return server.Url("/huge-header");
                                                       },
                                                       "Response header too large"},
                                           FailureCase{"NotHttp",
                                                       [](const LoopbackHttpServer& server) {
                                                           return server.Url("/not-http");
                                                       },
                                                       "The reply is not HTTP"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(WebRequestTest, AServerWhoseCertificateIsNotTrustedIsNotTalkedTo) {
    Testing::LoopbackTlsServer tls;
    const Outcome& outcome =
        SendAndWait(WebRequest::Get("https://127.0.0.1:" + std::to_string(tls.Port()) + "/"));
    EXPECT_TRUE(outcome.networkError);
    EXPECT_EQ(outcome.error, "SSL peer certificate or SSH remote key was not OK");
    EXPECT_EQ(outcome.text, "");
    // The server may count the broken handshake a little after the client has reported its error,
    // so the count is polled. Only then does a zero in AcceptedCount mean anything.
    EXPECT_TRUE(StepUntil(world, [&] { return tls.RefusedCount() == 1; }));
    EXPECT_EQ(tls.AcceptedCount(), 0u);
}

TEST_F(WebRequestTest, ARequestWithNoAnswerEndsByItsTimeout) {
    WebRequest request = WebRequest::Get(server.Url("/hold"));
    request.SetTimeout(std::chrono::milliseconds(200));
    const Outcome& outcome = SendAndWait(std::move(request));
    EXPECT_TRUE(outcome.networkError);
    // The text repeats the limit in seconds, so 200 ms reads as 0.2 s. The request did reach the
    // server, so it speaks of missing data and not of a missing connection.
    EXPECT_EQ(outcome.error, "Request timed out: no data for 0.2 s");
    EXPECT_EQ(server.ReceivedCount(), 1u);
    EXPECT_TRUE(StepUntil(world, [&] { return server.ClosedByClientCount() == 1; }))
        << "the connection is let go";
    // Zero and negative limits are refused by the setter itself, before anything is sent.
    EXPECT_THROW(WebRequest::Get("http://x/").SetTimeout(std::chrono::milliseconds(0)),
                 std::invalid_argument);
    EXPECT_THROW(WebRequest::Get("http://x/").SetTotalTimeout(std::chrono::milliseconds(-5)),
                 std::invalid_argument);
}

TEST_F(WebRequestTest, AConnectionThatIsNeverMadeEndsByTheTimeoutAndSaysSo) {
    // Must live until the request has ended, as it is what keeps the port from taking a
    // connection.
    const Testing::FullBacklogPort full;
    WebRequest request = WebRequest::Get("http://127.0.0.1:" + std::to_string(full.Port()) + "/");
    request.SetTimeout(std::chrono::milliseconds(150));
    const auto started = std::chrono::steady_clock::now();
    const Outcome& outcome = SendAndWait(std::move(request));
    // Only the lower bound is checked, since a busy machine may take longer. The steady clock is
    // used because it cannot jump while the test waits.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(150));
    EXPECT_TRUE(outcome.networkError);
    EXPECT_EQ(outcome.error, "Request timed out: connection not made within 0.15 s");
}

// The total limit runs over the whole request, the redirect's time included, while the answer's
// bytes keep the timeout at bay.
TEST_F(WebRequestTest, AnAnswerThatKeepsComingIsCutByTheTotalTimeoutAndSaysSo) {
    WebRequest request = WebRequest::Get(server.Url("/moved"));
    request.SetTimeout(std::chrono::milliseconds(300));
    // Set below the 300 ms timeout on purpose: data arrives every 40 ms, so only the total limit
    // can end this request.
    request.SetTotalTimeout(std::chrono::milliseconds(250));
    const auto started = std::chrono::steady_clock::now();
    const Outcome& outcome = SendAndWait(std::move(request));
    EXPECT_TRUE(outcome.networkError);
    EXPECT_EQ(outcome.error, "Request timed out: not finished within 0.25 s");
    // The bytes that came before the cut are not handed out as a partial text.
    EXPECT_EQ(outcome.text, "");
    // Two requests, the first answered by the redirect and the second by the slow body, so the
    // time ran out in the second.
    EXPECT_EQ(server.ReceivedCount(), 2u);
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(250));
}

struct OriginCase {
    const char* name;
    const char* from;
    const char* to;
    bool same;
};

// Its name, so that the test's name stays the same from build to build.
void PrintTo(const OriginCase& row, std::ostream* out) {
    *out << row.name;
}

class Origins : public ::testing::TestWithParam<OriginCase> {};

TEST_P(Origins, AreTheSameOnlyForTheSameSchemeHostAndPort) {
    // The redirect's start and target go in as full URLs, and just the scheme, host and port may
    // decide the result.
    EXPECT_EQ(SameOrigin(GetParam().from, GetParam().to), GetParam().same)
        << GetParam().from << " -> " << GetParam().to;
}

// A port left out counts as the scheme's default, so plain http equals http on port 80. The scheme
// still counts when the ports agree, as with https against http on 443. Text before an @ is a user
// part, so the host is what follows it. A URL that cannot be parsed has the same origin as nothing
// here.
INSTANTIATE_TEST_SUITE_P(
    Redirects, Origins,
    ::testing::Values(
        OriginCase{"OtherPathAndQuery", "http://a.example/x", "http://a.example/y?z=1", true},
        OriginCase{"CaseOfSchemeAndHost", "http://a.example/", "HTTP://A.Example/", true},
        OriginCase{"HttpDefaultPortNamed", "http://a.example/", "http://a.example:80/", true},
        OriginCase{"HttpsDefaultPortNamed", "https://a.example:443/", "https://a.example/", true},
        OriginCase{"HttpsToHttp", "https://a.example/", "http://a.example/", false},
        OriginCase{"HttpsToHttpOnItsPort", "https://a.example/", "http://a.example:443/", false},
        OriginCase{"HttpToHttps", "http://a.example/", "https://a.example/", false},
        OriginCase{"OtherPort", "http://127.0.0.1:8000/", "http://127.0.0.1:8001/", false},
        OriginCase{"OtherHost", "http://a.example/", "http://b.example/", false},
        OriginCase{"HostThatEndsTheSame", "http://a.example/", "http://a.example.evil/", false},
        OriginCase{"UserPartThatLooksLikeTheHost", "http://a.example/",
                   "http://a.example@b.example/", false},
        OriginCase{"OtherScheme", "http://a.example/", "ftp://a.example/", false},
        OriginCase{"Unreadable", "http://a.example/", "http://[nonsense/", false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(WebRequestTest, ARoutineThatEndsBeforeItsAnswerCancelsTheRequest) {
    sender.StartRoutine(sender.Send(WebRequest::Get(server.Url("/hold"))));
    // The count is 1 with no step of the world in between, so starting the routine runs it as far
    // as its first wait, by which time the request is under way.
    EXPECT_EQ(Service().InFlightCount(), 1u);
    // Waits until the server has the request, so that there is an open connection for the
    // cancellation to close.
    ASSERT_TRUE(StepUntil(world, [&] { return server.ReceivedCount() == 1; }));
    // Destroying the object ends its routine, and with it the request the routine holds. Both
    // counts drop at once, whereas the server notices the closed connection later and is polled.
    world.DestroyImmediate(sender.Owner());
    EXPECT_EQ(Service().InFlightCount(), 0u);
    EXPECT_EQ(world.Routines().ActiveCount(), 0u);
    EXPECT_TRUE(StepUntil(world, [&] { return server.ClosedByClientCount() == 1; }))
        << "the cancelled request's connection is closed";
}

}  // namespace
}  // namespace Engine::Web
