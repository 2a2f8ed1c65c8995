/*
 * Checks calls from C++ into a running Java virtual machine: arguments, texts and failures have to
 * cross the bridge intact. A Java plugin keeps the calls it receives as text; a test calls the
 * plugin or a JDK class and compares what comes back. Failing calls are a table run through one
 * parameterised test, which examines the wording of the NativeBridgeError and then makes an
 * ordinary call to see that the bridge still works. The record belongs to the Java class, not to
 * the fixture, so it has to be emptied before each test.
 */
#include "platform/native/JavaClass.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/native/JavaVirtualMachine.h"
#include "platform/native/NativeBridgeError.h"

namespace Engine::Native {
namespace {

// The build's class directory holds the recording plugin; the JDK's own classes serve for the
// rest.
class JavaClassTest : public ::testing::Test {
protected:
    // gtest calls this once per suite, and JavaClassFailureTest inherits it, so one run of the
    // program can get here twice. That works because a second Start with the same class path does
    // not throw.
    static void SetUpTestSuite() { JavaVirtualMachine::Start(BOXING_JAVA_CLASSES_DIR); }
    void SetUp() override {
        plugin = JavaClass::Open(BOXING_RECORDING_TRACKER_PLUGIN);
        // The result is dropped on purpose: taking the record empties it, so calls left over from
        // an earlier test can't show up in this one.
        plugin.CallStaticText("takeReceived", {});
    }
    std::string Received() const { return plugin.CallStaticText("takeReceived", {}); }

    JavaClass plugin;
};

// A plain int32 enters the method signature as the primitive I, and a method declared with
// java.lang.Integer is then not found. Going through valueOf gives the object form instead.
JavaObject Boxed(std::int32_t value) {
    return JavaClass::Open("java.lang.Integer")
        .CallStaticObject("valueOf", "java.lang.Integer", {value});
}

JavaObject Boxed(float value) {
    return JavaClass::Open("java.lang.Float")
        .CallStaticObject("valueOf", "java.lang.Float", {value});
}

TEST_F(JavaClassTest, BoxedNumbersAndTextsReachAMethodDeclaredWithThoseTypes) {
    plugin.CallStatic("logAdClick", {Boxed(7), std::string("net"), std::string("place"),
                                     Boxed(0.25f), std::string("exact"), std::string("{}")});
    EXPECT_EQ(Received(),
              "logAdClick(Integer 7, String \"net\", String \"place\", Float 0.25, "
              "String \"exact\", String \"{}\")");
}

TEST_F(JavaClassTest, TextCrossesBothWaysUnchangedOutsideTheBasicPlane) {
    // A character outside the basic plane is four bytes in UTF-8 but a surrogate pair in Java,
    // which JNI's modified UTF-8 writes as six bytes. Handing the bytes over unconverted would not
    // bring the same text back.
    const std::string text = "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 \xf0\x9f\xa5\x8a";
    const JavaClass system = JavaClass::Open("java.lang.System");
    // setProperty returns the previous value, which is null the first time, so this call also has
    // to get through a null result.
    system.CallStaticText("setProperty", {std::string("boxing.test.text"), text});
    EXPECT_EQ(system.CallStaticText("getProperty", {std::string("boxing.test.text")}), text);
}

TEST_F(JavaClassTest, TheMachineRunsWithTheClassPathItWasStartedWith) {
    EXPECT_EQ(JavaClass::Open("java.lang.System")
                  .CallStaticText("getProperty", {std::string("java.class.path")}),
              BOXING_JAVA_CLASSES_DIR);
    // The same path again is accepted; another one has to throw, as the class path of a running
    // machine can't be exchanged.
    EXPECT_NO_THROW(JavaVirtualMachine::Start(BOXING_JAVA_CLASSES_DIR));
    EXPECT_THROW(JavaVirtualMachine::Start("/elsewhere"), NativeBridgeError);
}

// One failing call and what its error must say: each text in mentioned has to occur in it and none
// in hidden may. The name becomes part of the gtest name, so it must be unique and made of letters
// and digits.
struct FailureCase {
    std::string name;
    std::function<void()> action;
    std::vector<std::string> mentioned;
    std::vector<std::string> hidden;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FailureCase.
void PrintTo(const FailureCase& failure, std::ostream* out) {
    *out << failure.name;
}

class JavaClassFailureTest : public JavaClassTest,
                             public ::testing::WithParamInterface<FailureCase> {};

TEST_P(JavaClassFailureTest, ThrowsAnErrorThatNamesClassMethodAndExceptionAndClearsIt) {
    const FailureCase& failure = GetParam();
    try {
        failure.action();
        // FAIL returns from the test, so the check after the catch is skipped when nothing was
        // thrown.
        FAIL() << "no error";
    } catch (const NativeBridgeError& error) {
        const std::string text = error.what();
        for (const std::string& part : failure.mentioned) {
            EXPECT_NE(text.find(part), std::string::npos) << text << "\nlacks " << part;
        }
        for (const std::string& part : failure.hidden) {
            EXPECT_EQ(text.find(part), std::string::npos) << text << "\nshows " << part;
        }
    }
    // The exception is cleared: the next call goes through.
    plugin.CallStatic("logEvent", {std::string("after"), std::string("")});
    // The comparison is exact, so it also shows that the failing call left nothing in the record.
    EXPECT_EQ(Received(), "logEvent(String \"after\", String \"\")");
}

const std::string RecordingPlugin = BOXING_RECORDING_TRACKER_PLUGIN;

INSTANTIATE_TEST_SUITE_P(
    Failures, JavaClassFailureTest,
    ::testing::Values(
        FailureCase{"MissingClass",
                    [] { JavaClass::Open("boxing.tracker.NoSuchPlugin"); },
                    {"boxing.tracker.NoSuchPlugin", "NoClassDefFoundError"},
                    {}},
        FailureCase{"MissingClassWhoseNameIsASetting",
                    [] { JavaClass::Open("boxing.secret.Plugin", "the tracker plugin"); },
                    {"the tracker plugin", "NoClassDefFoundError"},
                    {"secret"}},
        FailureCase{"PrimitiveIntWhereTheMethodWantsAnInteger",
                    [] {
                        // The int32 makes the signature begin with I, while the plugin's method
                        // takes an Integer; compare Boxed.
                        JavaClass::Open(RecordingPlugin)
                            .CallStatic("logLevel", {std::int32_t{3}, std::string("")});
                    },
                    {RecordingPlugin + ".logLevel(ILjava/lang/String;)V", "NoSuchMethodError"},
                    {}},
        FailureCase{
            "MissingMethodOfAClassWhoseNameIsASetting",
            [] {
                // The second argument of Open takes the place of the class name in errors. The
                // hidden texts cover the simple name and the slashed package, the spelling JNI
                // uses.
                JavaClass::Open(RecordingPlugin, "the tracker plugin").CallStatic("logNothing", {});
            },
            {"the tracker plugin.logNothing()V", "NoSuchMethodError"},
            {"RecordingTrackerPlugin", "boxing/tracker"}},
        FailureCase{"ExceptionThrownByTheMethod",
                    [] {
                        JavaClass::Open("java.lang.Integer")
                            .CallStaticObject("valueOf", "java.lang.Integer",
                                              {std::string("three")});
                    },
                    {"java.lang.Integer.valueOf(Ljava/lang/String;)Ljava/lang/Integer;",
                     "java.lang.NumberFormatException", "three"},
                    {}},
        FailureCase{"ReleasedHandle",
                    [] {
                        JavaClass released = JavaClass::Open(RecordingPlugin);
                        // The C++ object outlives its class here, and the call has to end in an
                        // error before it reaches Java.
                        released.Release();
                        released.CallStatic("logEvent", {std::string("a"), std::string("")});
                    },
                    {RecordingPlugin + ".logEvent", "not open"},
                    {}}),
    [](const ::testing::TestParamInfo<FailureCase>& caseInfo) { return caseInfo.param.name; });

}  // namespace
}  // namespace Engine::Native
