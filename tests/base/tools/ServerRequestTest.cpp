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
    std::vector<std::string> successes;
    std::vector<std::string> errors;

    ServerRequest::Callback OnSuccess() {
        return [this](const std::string& text) { successes.push_back(text); };
    }
    ServerRequest::Callback OnError() {
        return [this](const std::string& text) { errors.push_back(text); };
    }
    std::size_t Calls() const { return successes.size() + errors.size(); }
};

// "/status/N": status N; "/hold": no answer ever; "/echo/X": "answer X"; else the body.
CannedAnswer Answer(const ReceivedRequest& request) {
    if (request.target.starts_with("/status/")) {
        return {std::stoi(request.target.substr(8)), "server says " + request.target.substr(8)};
    }
    if (request.target == "/hold") {
        return {200, "", false};
    }
    if (request.target.starts_with("/echo/")) {
        return {200, "answer " + request.target.substr(6)};
    }
    return {200, request.body};
}

std::int64_t NowSecond() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool IsLowerHexDigest(const std::string& text) {
    static const std::regex digest("[0-9a-f]{32}");
    return std::regex_match(text, digest);
}

class ServerRequestTest : public ::testing::Test {
protected:
    void TearDown() override { ServerRequest::SetTimeout(std::chrono::seconds(30)); }

    bool StepUntilCalled(std::size_t calls) {
        return StepUntil(world, [&] { return caller.Calls() >= calls; });
    }
    // The second of each of `count` requests sent at once: several seconds when they straddle a
    // second's end, so that a caller can try again.
    std::vector<ReceivedRequest> SendSignedGets(int count, std::int64_t& first,
                                                std::int64_t& last) {
        first = NowSecond();
        for (int i = 0; i < count; ++i) {
            caller.StartRoutine(ServerRequest::Get(server.Url("/echo/" + std::to_string(i)),
                                                   caller.OnSuccess(), caller.OnError()));
        }
        last = NowSecond();
        EXPECT_TRUE(StepUntilCalled(caller.Calls() + static_cast<std::size_t>(count)));
        std::vector<ReceivedRequest> received = server.Received();
        return {received.end() - count, received.end()};
    }

    LoopbackHttpServer server{Answer};
    Engine::World world;
    Caller& caller = world.CreateObject("caller").AddComponent<Caller>();
    const std::string salt = BuildSettings::RequestSalt;
    const std::string device = Engine::SystemInfo::DeviceUniqueIdentifier();
};

TEST_F(ServerRequestTest, TheThreeSignatureHeadersFollowFromTheSaltTheDeviceAndTheSecond) {
    std::int64_t first = 0;
    std::int64_t last = 0;
    const ReceivedRequest got = SendSignedGets(1, first, last).at(0);

    const int at = got.HeaderIndex("deviceUniqueIdentifier");
    ASSERT_GE(at, 0);
    EXPECT_EQ(got.HeaderIndex("AuthorizationHardware"), at + 1);
    EXPECT_EQ(got.HeaderIndex("AuthorizationUser"), at + 2);
    EXPECT_EQ(got.Header("deviceUniqueIdentifier"), device);

    const std::string hardware = got.Header("AuthorizationHardware");
    EXPECT_TRUE(IsLowerHexDigest(hardware)) << hardware;
    bool fromASecondOfTheRequest = false;
    for (std::int64_t second = first; second <= last; ++second) {
        fromASecondOfTheRequest |= hardware == Md5Hex(salt + std::to_string(second));
    }
    EXPECT_TRUE(fromASecondOfTheRequest) << "H is the MD5 of the salt and the second";
    EXPECT_EQ(got.Header("AuthorizationUser"), Md5Hex(salt + device + hardware));
    EXPECT_EQ(caller.successes, std::vector<std::string>{"answer 0"});
}

TEST_F(ServerRequestTest, RequestsOfOneSecondShareTheirSignaturesAndTheNextSecondChangesBoth) {
    std::vector<ReceivedRequest> pair;
    std::int64_t first = 0;
    std::int64_t last = 1;
    for (int attempt = 0; attempt < 5 && first != last; ++attempt) {
        pair = SendSignedGets(2, first, last);
    }
    ASSERT_EQ(first, last) << "two requests could not be sent within one second";
    EXPECT_EQ(pair[0].Header("AuthorizationHardware"), pair[1].Header("AuthorizationHardware"));
    EXPECT_EQ(pair[0].Header("AuthorizationUser"), pair[1].Header("AuthorizationUser"));

    while (NowSecond() == last) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const ReceivedRequest later = SendSignedGets(1, first, last).at(0);
    EXPECT_NE(later.Header("AuthorizationHardware"), pair[0].Header("AuthorizationHardware"));
    EXPECT_NE(later.Header("AuthorizationUser"), pair[0].Header("AuthorizationUser"));
    EXPECT_EQ(later.Header("AuthorizationUser"),
              Md5Hex(salt + device + later.Header("AuthorizationHardware")));
}

TEST_F(ServerRequestTest, AnErrorStatusIsAnAnswerForOnSuccess) {
    caller.StartRoutine(
        ServerRequest::Get(server.Url("/status/500"), caller.OnSuccess(), caller.OnError()));
    ASSERT_TRUE(StepUntilCalled(1));
    EXPECT_EQ(caller.successes, std::vector<std::string>{"server says 500"});
    EXPECT_TRUE(caller.errors.empty());
}

TEST_F(ServerRequestTest, AClosedPortGoesToOnErrorWithTheErrorText) {
    const std::string url =
        "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) + "/";
    caller.StartRoutine(ServerRequest::Get(url, caller.OnSuccess(), caller.OnError()));
    ASSERT_TRUE(StepUntilCalled(1));
    EXPECT_EQ(caller.errors, std::vector<std::string>{"Couldn't connect to server"});
    EXPECT_TRUE(caller.successes.empty());
}

TEST_F(ServerRequestTest, AServerThatNeverAnswersEndsByTheTimeoutThroughOnError) {
    ServerRequest::SetTimeout(std::chrono::milliseconds(250));
    ServerRequest::SetTimeout(std::chrono::milliseconds(-1));
    EXPECT_EQ(ServerRequest::Timeout(), std::chrono::milliseconds(250)) << "a bad value is ignored";
    caller.StartRoutine(ServerRequest::Post(server.Url("/hold"), {{"a", "1"}}, caller.OnSuccess(),
                                            caller.OnError()));
    ASSERT_TRUE(StepUntilCalled(1));
    EXPECT_EQ(caller.errors,
              std::vector<std::string>{"Request timed out: no answer within 250 ms"});
    EXPECT_TRUE(caller.successes.empty());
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
    caller.StartRoutine(ServerRequest::Post(server.Url("/form"), GetParam().postData,
                                            caller.OnSuccess(), caller.OnError()));
    ASSERT_TRUE(StepUntilCalled(1));
    const ReceivedRequest got = server.Received().at(0);
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(got.body, GetParam().body);
    EXPECT_EQ(got.Header("deviceUniqueIdentifier"), device);
    EXPECT_EQ(got.Header("AuthorizationUser"),
              Md5Hex(salt + device + got.Header("AuthorizationHardware")));
    EXPECT_EQ(caller.successes, std::vector<std::string>{GetParam().body});
}

INSTANTIATE_TEST_SUITE_P(
    Forms, SignedPost,
    ::testing::Values(PostCase{"EmptyMapSendsAnEmptyForm", {}, ""},
                      PostCase{"FieldsInInsertionOrder",
                               {{"score", "10"}, {"name", "Ann Lee"}, {"level", "3"}},
                               "score=10&name=Ann+Lee&level=3"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ServerRequestTest, TwentyRequestsInFlightAtOnceEachGetTheirOwnAnswer) {
    constexpr int Count = 20;
    std::vector<std::vector<std::string>> answers(Count);
    for (int i = 0; i < Count; ++i) {
        caller.StartRoutine(ServerRequest::Get(
            server.Url("/echo/" + std::to_string(i)),
            [&answers, i](const std::string& text) { answers[i].push_back(text); },
            caller.OnError()));
    }
    EXPECT_EQ(world.Service<Engine::Web::WebRequestService>().InFlightCount(), 20u);
    ASSERT_TRUE(StepUntil(world, [&] { return world.Routines().ActiveCount() == 0; }));
    for (int i = 0; i < Count; ++i) {
        EXPECT_EQ(answers[i], std::vector<std::string>{"answer " + std::to_string(i)});
    }
    EXPECT_TRUE(caller.errors.empty());
    EXPECT_EQ(server.ReceivedCount(), 20u);
}

TEST_F(ServerRequestTest, AGoneComponentsRequestIsCancelledAndCallsNothing) {
    bool called = false;
    const auto mark = [&called](const std::string&) { called = true; };
    caller.StartRoutine(ServerRequest::Get(server.Url("/hold"), mark, mark));
    ASSERT_TRUE(StepUntil(world, [&] { return server.ReceivedCount() == 1; }));
    world.Destroy(caller.Owner());
    ASSERT_TRUE(StepUntil(world, [&] { return server.ClosedByClientCount() == 1; }));
    EXPECT_EQ(world.Service<Engine::Web::WebRequestService>().InFlightCount(), 0u);
    for (int frame = 0; frame < 10; ++frame) {
        world.Step(1.0f / 60.0f);
    }
    EXPECT_FALSE(called);
}

TEST_F(ServerRequestTest, AbsentCallbacksAreSkipped) {
    const std::string closed =
        "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) + "/";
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
    EXPECT_TRUE(caller.errors.empty());
    EXPECT_EQ(log.Lines(),
              (std::vector<Engine::LogLine>{
                  {Engine::LogLevel::Error,
                   "BaseModule::Tools::(anonymous namespace)::Caller on 'caller': a routine failed "
                   "and was stopped: std::runtime_error: cannot use answer first"}}));
}

}  // namespace
}  // namespace BaseModule::Tools
