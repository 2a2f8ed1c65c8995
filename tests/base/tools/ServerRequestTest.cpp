/*
 * Runs the GET and POST routines of ServerRequest against HTTP servers on the loopback interface
 * and checks both ends: what arrived at the server and which callback was called with what text. A
 * test starts a routine on the Caller component, steps the world until enough callbacks have come,
 * and then compares the recorded texts with the received requests. The server picks its behaviour
 * from the request's target alone, so the URL a test asks for decides what happens to it. The
 * timeout is static and shared by all requests, so the fixture sets it back after each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ostream>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/RequestSalt.h"
#include "base/tools/Md5Text.h"
#include "base/tools/ServerRequest.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/SystemInfo.h"
#include "platform/web/WebRequestService.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScopedTimeZone.h"
#include "support/StepUntil.h"

namespace BaseModule::Tools {
namespace {

using Engine::Web::FormFields;
using Testing::CannedAnswer;
using Testing::LoopbackHttpServer;
using Testing::ReceivedRequest;
using Testing::StepUntil;

// Whoever starts the requests: the component that owns their routines, and what each callback
// was called with.
class Caller : public Engine::ComponentOf<Caller> {
public:
    // The texts stand in the order in which the callbacks ran. The tests compare whole lists, so a
    // callback that ran twice for one request would show as an extra entry.
    std::vector<std::string> successes;
    std::vector<std::string> errors;

    // The function returned holds a plain pointer to this component and must not be called after
    // the component is destroyed. The test that destroys the caller passes callbacks over a local
    // variable instead.
    ServerRequest::Callback OnSuccess() {
        return [this](const std::string& text) { successes.push_back(text); };
    }
    ServerRequest::Callback OnError() {
        return [this](const std::string& text) { errors.push_back(text); };
    }
    // Counts both outcomes, so a wait for one call also ends when the wrong callback ran, and the
    // checks after it can show the text that came instead.
    std::size_t Calls() const { return successes.size() + errors.size(); }
};

// "/status/N": status N; "/hold": no answer ever; "/echo/X": "answer X"; "/moved/N?URL": status
// N with URL as its Location; "/loop": 302 back to itself; "/landed": the method and the body;
// "/trickle": its body a byte every 70 ms; "/stall": three bytes of its body and then nothing; else
// the body.
CannedAnswer Answer(const ReceivedRequest& request) {
    // The prefix is eight characters long: "/status/500" gives status 500 and the body "server
    // says 500". std::stoi throws when no number follows, so a URL of this kind has to carry one.
    if (request.target.starts_with("/status/")) {
        return {std::stoi(request.target.substr(8)), "server says " + request.target.substr(8)};
    }
    if (request.target == "/hold") {
        return {200, "", false};
    }
    if (request.target.starts_with("/echo/")) {
        return {200, "answer " + request.target.substr(6)};
    }
    // In "/moved/302?URL" the question mark is at index 10, so three characters from index 7 on
    // are read, "302". The Location is everything after the first question mark, taken as it
    // stands without any decoding.
    if (request.target.starts_with("/moved/")) {
        const std::size_t query = request.target.find('?');
        return {.status = std::stoi(request.target.substr(7, query - 7)),
                .body = "moved",
                .headers = {{"Location", request.target.substr(query + 1)}}};
    }
    // This Location is a bare path, so the client has to resolve it against the URL it has just
    // asked for.
    if (request.target == "/loop") {
        return {.status = 302, .body = "again", .headers = {{"Location", "/loop"}}};
    }
    // The method is part of the text, so a POST that arrives as a GET can be told apart in the
    // callback even when no body came with it.
    if (request.target == "/landed") {
        return {200, "landed " + request.method + " " + request.body};
    }
    // Eight bytes have seven gaps between them, 7 * 70 = 490 ms in all. That is longer than the
    // 200 ms timeout set by the test that asks for it, while each single gap is well below it.
    if (request.target == "/trickle") {
        return {.body = "streamed", .bodyByteGap = std::chrono::milliseconds(70)};
    }
    // The client gets three of the eight bytes and then silence, so the timeout has to work in the
    // middle of a body as well as before its start.
    if (request.target == "/stall") {
        return {.body = "streamed", .bodyBytesBeforeStall = 3};
    }
    return {200, request.body};
}

// The system clock counts from the epoch in UTC, so the result does not depend on the time zone a
// test has set. The cast cuts off the fraction and does not round.
std::int64_t NowSecond() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// regex_match needs the whole text to fit, so 31 or 33 digits fail, and so does a capital letter.
// The expression is built once, at the first call.
bool IsLowerHexDigest(const std::string& text) {
    static const std::regex digest("[0-9a-f]{32}");
    return std::regex_match(text, digest);
}

class ServerRequestTest : public ::testing::Test {
protected:
    // Runs after every test, whether or not it changed the timeout. Without it the 200 ms of one
    // test would also apply to those that run later in the same process.
    void TearDown() override { ServerRequest::SetTimeout(std::chrono::seconds(30)); }

    // The number is the total since the test began and not the number of further calls: a test
    // that has had one answer and starts another request waits for 2. The result must be checked
    // before the recorded texts are read.
    bool StepUntilCalled(std::size_t calls) {
        return StepUntil(world, [&] { return caller.Calls() >= calls; });
    }
    // The second of each of `count` requests sent at once: several seconds when they straddle a
    // second's end, so that a caller can try again.
    std::vector<ReceivedRequest> SendSignedGets(int count, std::int64_t& first,
                                                std::int64_t& last) {
        // The clock is read before the first request is made and again after the last one is
        // started, so the seconds used for signing lie from first to last, both included. This
        // holds only while a request is signed by the time StartRoutine returns.
        first = NowSecond();
        for (int i = 0; i < count; ++i) {
            caller.StartRoutine(ServerRequest::Get(server.Url("/echo/" + std::to_string(i)),
                                                   caller.OnSuccess(), caller.OnError()));
        }
        last = NowSecond();
        // The calls already recorded are added because the caller's lists are not emptied between
        // two uses: a second round of two requests waits for 4. The sum is right only while none
        // of the new requests has called back yet.
        EXPECT_TRUE(StepUntilCalled(caller.Calls() + static_cast<std::size_t>(count)));
        // The server keeps the requests of earlier rounds too, so this round's are the last
        // `count` entries.
        std::vector<ReceivedRequest> received = server.Received();
        return {received.end() - count, received.end()};
    }

    // Declared before the world and therefore destroyed after it, so routines still waiting for an
    // answer go away while the server they talk to still exists.
    LoopbackHttpServer server{Answer};
    Engine::World world;
    // The world owns the component, and the reference must not be used once its object is
    // destroyed. The name "caller" also appears in the log line that the test of a throwing
    // callback expects.
    Caller& caller = world.CreateObject("caller").AddComponent<Caller>();
    // The salt and the device identifier are read where the program keeps them, so the expected
    // digests are computed during the test and none is written out here.
    const std::string salt = BuildSettings::RequestSalt;
    const std::string device = Engine::SystemInfo::DeviceUniqueIdentifier();
};

struct ZoneCase {
    const char* name;
    // A POSIX zone text, so that no time zone database is needed.
    const char* zone;
    // Positive when the zone is ahead of UTC, which is the opposite of the sign in a POSIX zone
    // text: "-5:45" there means ahead by 5 * 3600 + 45 * 60 = 20700 seconds.
    long offsetSeconds;
};

// Its name, so that the test's name stays the same from build to build.
void PrintTo(const ZoneCase& row, std::ostream* out) {
    *out << row.name;
}

// The second is UTC's wherever the device is: a local second would pass in UTC alone.
class SignedInTimeZone : public ServerRequestTest, public ::testing::WithParamInterface<ZoneCase> {
protected:
    // Set after the base fixture's server and world are built and before the test body runs. It
    // stays in force until the end of the test, so the request is signed under it.
    Testing::ScopedTimeZone zone{GetParam().zone};
};

TEST_P(SignedInTimeZone, TheThreeSignatureHeadersFollowFromTheSaltTheDeviceAndTheUtcSecond) {
    // A zone that did not take would leave the process in some other one, and the case would then
    // pass without having tested its offset.
    ASSERT_EQ(Testing::ScopedTimeZone::LocalOffsetSeconds(), GetParam().offsetSeconds)
        << "the time zone " << GetParam().zone << " did not take";
    std::int64_t first = 0;
    std::int64_t last = 0;
    const ReceivedRequest got = SendSignedGets(1, first, last).at(0);

    // The three headers have to stand next to each other in this order. A missing first header
    // ends the test here, because the positions counted from it would mean nothing.
    const int at = got.HeaderIndex("deviceUniqueIdentifier");
    ASSERT_GE(at, 0);
    EXPECT_EQ(got.HeaderIndex("AuthorizationHardware"), at + 1);
    EXPECT_EQ(got.HeaderIndex("AuthorizationUser"), at + 2);
    EXPECT_EQ(got.Header("deviceUniqueIdentifier"), device);

    const std::string hardware = got.Header("AuthorizationHardware");
    EXPECT_TRUE(IsLowerHexDigest(hardware)) << hardware;
    bool fromASecondOfTheRequest = false;
    // The second that was signed cannot be seen from outside, so each one in the range is tried. A
    // local second would be off by 20700 or 12600 in the two zones away from UTC and would match
    // none of them.
    for (std::int64_t second = first; second <= last; ++second) {
        fromASecondOfTheRequest |= hardware == Md5Hex(salt + std::to_string(second));
    }
    EXPECT_TRUE(fromASecondOfTheRequest) << "H is the MD5 of the salt and the second";
    // This digest takes in the hardware digest and not the second itself, so it can be recomputed
    // from the received header without knowing when the request was signed.
    EXPECT_EQ(got.Header("AuthorizationUser"), Md5Hex(salt + device + hardware));
    EXPECT_EQ(caller.successes, std::vector<std::string>{"answer 0"});
}

INSTANTIATE_TEST_SUITE_P(Zones, SignedInTimeZone,
                         ::testing::Values(ZoneCase{"Utc", "UTC0", 0},
                                           ZoneCase{"FiveFortyFiveAhead", "<+0545>-5:45", 20700},
                                           ZoneCase{"ThreeThirtyBehind", "<-0330>+3:30", -12600}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ServerRequestTest, RequestsOfOneSecondShareTheirSignaturesAndTheNextSecondChangesBoth) {
    std::vector<ReceivedRequest> pair;
    std::int64_t first = 0;
    // Unequal to first from the start, so that the loop below runs at least once.
    std::int64_t last = 1;
    // When a second ends between the two clock readings, first and last differ and the pair proves
    // nothing. The next attempt then begins shortly after that end, with most of a second ahead of
    // it.
    for (int attempt = 0; attempt < 5 && first != last; ++attempt) {
        pair = SendSignedGets(2, first, last);
    }
    ASSERT_EQ(first, last) << "two requests could not be sent within one second";
    EXPECT_EQ(pair[0].Header("AuthorizationHardware"), pair[1].Header("AuthorizationHardware"));
    EXPECT_EQ(pair[0].Header("AuthorizationUser"), pair[1].Header("AuthorizationUser"));

    // The later request must not be signed within the shared second, or its signatures would
    // rightly be equal to those of the pair.
    while (NowSecond() == last) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const ReceivedRequest later = SendSignedGets(1, first, last).at(0);
    EXPECT_NE(later.Header("AuthorizationHardware"), pair[0].Header("AuthorizationHardware"));
    EXPECT_NE(later.Header("AuthorizationUser"), pair[0].Header("AuthorizationUser"));
    EXPECT_EQ(later.Header("AuthorizationUser"),
              Md5Hex(salt + device + later.Header("AuthorizationHardware")));
}

// The callback gets the body and not the status, so a caller that must tell a refusal from a
// success has to find it in the text.
TEST_F(ServerRequestTest, AnErrorStatusIsAnAnswerForOnSuccess) {
    caller.StartRoutine(
        ServerRequest::Get(server.Url("/status/500"), caller.OnSuccess(), caller.OnError()));
    ASSERT_TRUE(StepUntilCalled(1));
    EXPECT_EQ(caller.successes, std::vector<std::string>{"server says 500"});
    EXPECT_TRUE(caller.errors.empty());
}

TEST_F(ServerRequestTest, AClosedPortGoesToOnErrorWithTheErrorText) {
    // The port is asked for at run time, because no fixed number is sure to be without a listener
    // on every machine.
    const std::string url =
        "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) + "/";
    caller.StartRoutine(ServerRequest::Get(url, caller.OnSuccess(), caller.OnError()));
    ASSERT_TRUE(StepUntilCalled(1));
    EXPECT_EQ(caller.errors, std::vector<std::string>{"Couldn't connect to server"});
    EXPECT_TRUE(caller.successes.empty());
}

TEST_F(ServerRequestTest, AServerThatNeverAnswersEndsByTheTimeoutThroughOnError) {
    ServerRequest::SetTimeout(std::chrono::minutes(1));
    // One minute gives a total of ten, but 250 ms further down still gives five minutes, where ten
    // times the timeout would be only 2.5 s. A short timeout therefore does not shorten the total
    // in proportion.
    EXPECT_EQ(ServerRequest::TotalTimeout(), std::chrono::minutes(10)) << "well above the timeout";
    ServerRequest::SetTimeout(std::chrono::milliseconds(250));
    ServerRequest::SetTimeout(std::chrono::milliseconds(-1));
    EXPECT_EQ(ServerRequest::Timeout(), std::chrono::milliseconds(250)) << "a bad value is ignored";
    EXPECT_EQ(ServerRequest::TotalTimeout(), std::chrono::minutes(5));
    caller.StartRoutine(ServerRequest::Post(server.Url("/hold"), {{"a", "1"}}, caller.OnSuccess(),
                                            caller.OnError()));
    ASSERT_TRUE(StepUntilCalled(1));
    // The message gives the timeout in seconds without trailing zeros: 250 ms reads as 0.25 and
    // the 200 ms of the next test as 0.2. The text is compared whole, so its format is part of
    // what is checked.
    EXPECT_EQ(caller.errors, std::vector<std::string>{"Request timed out: no data for 0.25 s"});
    EXPECT_TRUE(caller.successes.empty());
}

// The timeout is for a silence, not for the whole answer: one that keeps coming is waited for
// however long it takes, and one that stops part way is cut by the same timeout.
TEST_F(ServerRequestTest, AnAnswerThatKeepsComingOutlastsTheTimeoutAndOneThatStopsIsCut) {
    ServerRequest::SetTimeout(std::chrono::milliseconds(200));
    const auto started = std::chrono::steady_clock::now();
    caller.StartRoutine(
        ServerRequest::Get(server.Url("/trickle"), caller.OnSuccess(), caller.OnError()));
    ASSERT_TRUE(StepUntilCalled(1));
    // The limit is twice the timeout and still below the 490 ms that the gaps of the answer add up
    // to.
    EXPECT_GT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(400))
        << "the answer took longer than the timeout";
    EXPECT_EQ(caller.successes, std::vector<std::string>{"streamed"});
    EXPECT_TRUE(caller.errors.empty());

    const auto stalled = std::chrono::steady_clock::now();
    caller.StartRoutine(
        ServerRequest::Get(server.Url("/stall"), caller.OnSuccess(), caller.OnError()));
    ASSERT_TRUE(StepUntilCalled(2));
    // Only a lower bound is checked: a busy machine may notice the silence late, but the cut must
    // not come before 200 ms have passed.
    EXPECT_GE(std::chrono::steady_clock::now() - stalled, std::chrono::milliseconds(200));
    EXPECT_EQ(caller.errors, std::vector<std::string>{"Request timed out: no data for 0.2 s"});
    // The one success is that of the first request. The three bytes that arrived before the stall
    // are not handed to onSuccess as if they were the answer.
    EXPECT_EQ(caller.successes.size(), 1u);
}

enum class Method { Get, Post };

struct RedirectCase {
    const char* name;
    Method method;
    int status;
    // Where the redirect points: the same server, or another one on another port.
    bool toAnotherServer;
    // Empty: the redirect is followed and its answer goes to onSuccess.
    std::string error;
};

// Its name, so that the test's name stays the same from build to build.
void PrintTo(const RedirectCase& row, std::ostream* out) {
    *out << row.name;
}

class SignedRedirect : public ServerRequestTest,
                       public ::testing::WithParamInterface<RedirectCase> {
protected:
    // Gives the same answers on a port of its own, so a redirect to it leaves the first server
    // while "/landed" would work there just as well.
    LoopbackHttpServer elsewhere{Answer};
};

// The signature and the form must reach only the server they were meant for, and a form that a
// redirect would drop must not pass for delivered.
TEST_P(SignedRedirect, IsFollowedOnlyWithinTheSameServerAndNeverDropsTheForm) {
    const RedirectCase& row = GetParam();
    const LoopbackHttpServer& destination = row.toAnotherServer ? elsewhere : server;
    // For status 302 the target is "/moved/302?" followed by the full URL of "/landed" on the
    // destination, which the first server sends back as the Location.
    const std::string url =
        server.Url("/moved/" + std::to_string(row.status) + "?" + destination.Url("/landed"));
    caller.StartRoutine(
        row.method == Method::Get
            ? ServerRequest::Get(url, caller.OnSuccess(), caller.OnError())
            : ServerRequest::Post(url, {{"score", "10"}}, caller.OnSuccess(), caller.OnError()));
    ASSERT_TRUE(StepUntilCalled(1));
    const std::string method = row.method == Method::Get ? "GET" : "POST";
    const std::string body = row.method == Method::Get ? "" : "score=10";
    // Checked before the two outcomes part, so it holds for refused and followed redirects alike.
    EXPECT_EQ(elsewhere.ReceivedCount(), 0u) << "nothing reaches another server";
    if (!row.error.empty()) {
        EXPECT_EQ(caller.errors, std::vector<std::string>{row.error});
        EXPECT_TRUE(caller.successes.empty());
        // The one request is the one that was answered with the redirect. A refused redirect is
        // not tried again in another form, on this server either.
        EXPECT_EQ(server.ReceivedCount(), 1u);
        return;
    }
    // A GET has no body, so the text expected for it is "landed GET " with a space at its end; for
    // a POST it is "landed POST score=10".
    EXPECT_EQ(caller.successes, std::vector<std::string>{"landed " + method + " " + body});
    EXPECT_TRUE(caller.errors.empty());
    const std::vector<ReceivedRequest> received = server.Received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].method, method);
    EXPECT_EQ(received[1].target, "/landed");
    EXPECT_EQ(received[1].body, body);
    // The signature is carried over and not made anew: the headers must be equal even when a
    // second ends between the two requests.
    for (const char* header :
         {"deviceUniqueIdentifier", "AuthorizationHardware", "AuthorizationUser"}) {
        EXPECT_EQ(received[1].Header(header), received[0].Header(header)) << header;
    }
}

// The endings of the two refusal messages. The rows below put "Redirect not followed: status N "
// in front of them.
const std::string ToAnotherServer = "points to another scheme, host or port";
const std::string DropsTheForm = "would turn the POST into a GET without its form";

// A GET has no form to lose, so all five statuses are followed within the server. For a POST only
// 307 and 308 keep the method and the body. The last four rows use statuses that are followed
// within the server and change only the destination, so the refusal comes from the destination
// alone.
INSTANTIATE_TEST_SUITE_P(
    Redirects, SignedRedirect,
    ::testing::Values(RedirectCase{"Get301Followed", Method::Get, 301, false, ""},
                      RedirectCase{"Get302Followed", Method::Get, 302, false, ""},
                      RedirectCase{"Get303Followed", Method::Get, 303, false, ""},
                      RedirectCase{"Get307Followed", Method::Get, 307, false, ""},
                      RedirectCase{"Get308Followed", Method::Get, 308, false, ""},
                      RedirectCase{"Post307FollowedWithTheForm", Method::Post, 307, false, ""},
                      RedirectCase{"Post308FollowedWithTheForm", Method::Post, 308, false, ""},
                      RedirectCase{"Post301DropsTheForm", Method::Post, 301, false,
                                   "Redirect not followed: status 301 " + DropsTheForm},
                      RedirectCase{"Post302DropsTheForm", Method::Post, 302, false,
                                   "Redirect not followed: status 302 " + DropsTheForm},
                      RedirectCase{"Post303DropsTheForm", Method::Post, 303, false,
                                   "Redirect not followed: status 303 " + DropsTheForm},
                      RedirectCase{"Get302ToAnotherServer", Method::Get, 302, true,
                                   "Redirect not followed: status 302 " + ToAnotherServer},
                      RedirectCase{"Get301ToAnotherServer", Method::Get, 301, true,
                                   "Redirect not followed: status 301 " + ToAnotherServer},
                      RedirectCase{"Post307ToAnotherServer", Method::Post, 307, true,
                                   "Redirect not followed: status 307 " + ToAnotherServer},
                      RedirectCase{"Post308ToAnotherServer", Method::Post, 308, true,
                                   "Redirect not followed: status 308 " + ToAnotherServer}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ServerRequestTest, ARedirectThatLeadsBackToItselfEndsAfterTenRedirects) {
    caller.StartRoutine(
        ServerRequest::Get(server.Url("/loop"), caller.OnSuccess(), caller.OnError()));
    ASSERT_TRUE(StepUntilCalled(1));
    EXPECT_EQ(caller.errors,
              std::vector<std::string>{"Redirect not followed: status 302 after 10 redirects"});
    EXPECT_TRUE(caller.successes.empty());
    // The first request and the ten redirects that were followed make eleven. The answer to the
    // eleventh is one more redirect, and that one ends the request with the error.
    EXPECT_EQ(server.ReceivedCount(), 11u);
}

struct PostCase {
    const char* name;
    FormFields postData;
    std::string body;
};

// Its name, so that the test's name stays the same from build to build.
void PrintTo(const PostCase& row, std::ostream* out) {
    *out << row.name;
}

class SignedPost : public ServerRequestTest, public ::testing::WithParamInterface<PostCase> {};

TEST_P(SignedPost, SendsItsFieldsInTheMapsOrderAndIsSigned) {
    // "/form" is none of the targets with a behaviour of their own, so the server answers with the
    // body. The same text is thus checked twice, as received and as handed to the callback.
    caller.StartRoutine(ServerRequest::Post(server.Url("/form"), GetParam().postData,
                                            caller.OnSuccess(), caller.OnError()));
    ASSERT_TRUE(StepUntilCalled(1));
    const ReceivedRequest got = server.Received().at(0);
    EXPECT_EQ(got.method, "POST");
    // Holds for the empty map too: it is sent as a form without fields and still has the form's
    // content type.
    EXPECT_EQ(got.Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(got.body, GetParam().body);
    EXPECT_EQ(got.Header("deviceUniqueIdentifier"), device);
    EXPECT_EQ(got.Header("AuthorizationUser"),
              Md5Hex(salt + device + got.Header("AuthorizationHardware")));
    EXPECT_EQ(caller.successes, std::vector<std::string>{GetParam().body});
}

// The fields are not in alphabetical order, so a map sorted by key would show: it would send
// level, name, score. The space in "Ann Lee" becomes a plus sign, as form encoding has it.
INSTANTIATE_TEST_SUITE_P(
    Forms, SignedPost,
    ::testing::Values(PostCase{"EmptyMapSendsAnEmptyForm", {}, ""},
                      PostCase{"FieldsInInsertionOrder",
                               {{"score", "10"}, {"name", "Ann Lee"}, {"level", "3"}},
                               "score=10&name=Ann+Lee&level=3"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ServerRequestTest, TwentyRequestsInFlightAtOnceEachGetTheirOwnAnswer) {
    constexpr int Count = 20;
    // Has its full size before any callback takes a reference to it. Each request has a list of
    // its own, so both a mixed-up answer and a repeated one would show.
    std::vector<std::vector<std::string>> answers(Count);
    for (int i = 0; i < Count; ++i) {
        caller.StartRoutine(ServerRequest::Get(
            server.Url("/echo/" + std::to_string(i)),
            [&answers, i](const std::string& text) { answers[i].push_back(text); },
            caller.OnError()));
    }
    // The world has not been stepped yet, so this also shows that StartRoutine sends a request at
    // once and does not hold it back for the next frame or for a free place.
    EXPECT_EQ(world.Service<Engine::Web::WebRequestService>().InFlightCount(), 20u);
    // The successes go to `answers` and not to the caller, so its count of calls cannot tell the
    // end. The routines can: none is active once all have finished.
    ASSERT_TRUE(StepUntil(world, [&] { return world.Routines().ActiveCount() == 0; }));
    for (int i = 0; i < Count; ++i) {
        EXPECT_EQ(answers[i], std::vector<std::string>{"answer " + std::to_string(i)});
    }
    EXPECT_TRUE(caller.errors.empty());
    EXPECT_EQ(server.ReceivedCount(), 20u);
}

TEST_F(ServerRequestTest, AGoneComponentsRequestIsCancelledAndCallsNothing) {
    bool called = false;
    // Used for both callbacks. The flag is a local of the test and outlives the component, so a
    // late call would be recorded without touching a destroyed object.
    const auto mark = [&called](const std::string&) { called = true; };
    caller.StartRoutine(ServerRequest::Get(server.Url("/hold"), mark, mark));
    // The request has to be at the server before the object goes, or there might be no connection
    // yet whose closing the server could count.
    ASSERT_TRUE(StepUntil(world, [&] { return server.ReceivedCount() == 1; }));
    world.Destroy(caller.Owner());
    ASSERT_TRUE(StepUntil(world, [&] { return server.ClosedByClientCount() == 1; }));
    EXPECT_EQ(world.Service<Engine::Web::WebRequestService>().InFlightCount(), 0u);
    // Ten frames give a call that was still waiting to be delivered the chance to run and be
    // noticed.
    for (int frame = 0; frame < 10; ++frame) {
        world.Step(1.0f / 60.0f);
    }
    EXPECT_FALSE(called);
}

TEST_F(ServerRequestTest, AbsentCallbacksAreSkipped) {
    const std::string closed =
        "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) + "/";
    // One request is answered and the other fails, so both the missing onSuccess and the missing
    // onError are reached.
    caller.StartRoutine(ServerRequest::Get(server.Url("/echo/x"), nullptr, nullptr));
    caller.StartRoutine(ServerRequest::Post(closed, {}, nullptr, nullptr));
    EXPECT_TRUE(StepUntil(world, [&] { return world.Routines().ActiveCount() == 0; }));
    EXPECT_EQ(server.ReceivedCount(), 1u);
}

TEST_F(ServerRequestTest, ACallbackThatThrowsIsLoggedAndTheNextRequestIsStillAnswered) {
    Engine::LogCapture log;
    const auto refuse = [](const std::string& text) -> void {
        throw std::runtime_error("cannot use " + text);
    };
    caller.StartRoutine(ServerRequest::Get(server.Url("/echo/first"), refuse, caller.OnError()));
    caller.StartRoutine(
        ServerRequest::Post(server.Url("/echo/second"), {}, caller.OnSuccess(), caller.OnError()));
    EXPECT_TRUE(StepUntil(world, [&] { return world.Routines().ActiveCount() == 0; }));
    EXPECT_EQ(caller.successes, std::vector<std::string>{"answer second"});
    // The exception does not turn the answered request into a failed one: its onError was given
    // and is not called.
    EXPECT_TRUE(caller.errors.empty());
    // The line names the component's type with its namespaces, the object and the exception's type
    // and text. Renaming or moving Caller, or naming the object otherwise, changes the text
    // expected here.
    EXPECT_EQ(log.Lines(),
              (std::vector<Engine::LogLine>{
                  {Engine::LogLevel::Error,
                   "BaseModule::Tools::(anonymous namespace)::Caller on 'caller': a routine failed "
                   "and was stopped: std::runtime_error: cannot use answer first"}}));
}

}  // namespace
}  // namespace BaseModule::Tools
