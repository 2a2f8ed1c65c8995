/*
 * Calls static Java methods by name through JNI. Open looks a class up and keeps a global
 * reference to it; the three public call methods then go through Invoke, which derives the JNI
 * signature from the argument types, finds the method, converts the arguments, calls it and
 * converts the result. Each such operation runs inside a LocalFrame, so whatever must outlive it
 * is wrapped in a JavaReference first. A Java exception is taken, cleared and rethrown as a
 * NativeBridgeError, so none stays pending in the thread.
 */
#include "platform/native/JavaClass.h"

#include <jni.h>

#include <vector>

#include "platform/backends/native-jni/JavaReference.h"
#include "platform/core/QuotedText.h"
#include "platform/native/NativeBridgeError.h"

namespace Engine::Native {
namespace {

// The Java exception's text comes from outside our code (a plugin's message may carry anything):
// quoted and cut short like every outside text in an error line.
constexpr std::size_t ExceptionBytes = 300;

// JNI looks classes up by slashed names: "java.lang.String" becomes "java/lang/String".
std::string Slashed(std::string_view dotted) {
    std::string name(dotted);
    for (char& c : name) {
        if (c == '.') {
            c = '/';
        }
    }
    return name;
}

// The form a class takes inside a method signature: "java.lang.String" becomes
// "Ljava/lang/String;".
std::string ObjectDescriptor(std::string_view dotted) {
    return "L" + Slashed(dotted) + ";";
}

// The search resumes after the inserted text, so a replacement that contains `what` cannot loop
// for ever. An empty `what` would match at every position, hence the early return.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    if (what.empty()) {
        return;
    }
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

// Java strings are UTF-16; JNI's own UTF-8 form differs from the standard one for characters
// outside the basic plane and for NUL, so text goes through UTF-16. Bytes that are not UTF-8
// become U+FFFD instead of reaching the machine malformed.
std::u16string Utf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or
        // a byte that can start no sequence.
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
        char32_t code = length == 1   ? lead
                        : length == 2 ? (lead & 0x1Fu)
                        : length == 3 ? (lead & 0x0Fu)
                                      : (lead & 0x07u);
        // The length is checked against the end of the text before any continuation byte is read.
        bool valid = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next >> 6) == 0x2;
            code = (code << 6) | (next & 0x3Fu);
        }
        // The smallest code that needs each length, indexed by length. It rejects overlong forms:
        // C0 80 decodes to 0, below the 0x80 that two bytes require. Surrogate codes and codes
        // past U+10FFFF are refused as well.
        static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && code >= smallest[length] && code <= 0x10FFFF &&
                (code < 0xD800 || code > 0xDFFF);
        if (!valid) {
            out.push_back(u'\uFFFD');
            // Only one byte is skipped, so decoding picks up again inside a broken sequence: E2
            // followed by "A" gives U+FFFD and then "A".
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            // Splits the code into a surrogate pair: U+1F600 leaves 0xF600, whose upper bits give
            // D83D and lower ten bits DE00.
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        i += length;
    }
    return out;
}

// The way back from Java, with standard UTF-8 as the result. A null string becomes an empty one,
// so callers cannot tell the two apart, and a surrogate without its partner becomes U+FFFD.
std::string Utf8(JNIEnv& env, jstring text) {
    if (text == nullptr) {
        return {};
    }
    const jsize length = env.GetStringLength(text);
    const jchar* chars = env.GetStringChars(text, nullptr);
    // The failed call leaves a Java exception pending, which the callers check for or clear after
    // this returns.
    if (chars == nullptr) {
        return {};
    }
    std::string out;
    for (jsize i = 0; i < length; ++i) {
        char32_t code = chars[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < length && chars[i + 1] >= 0xDC00 &&
            chars[i + 1] <= 0xDFFF) {
            // Joins the pair and steps past its second half: D83D DE00 gives 0x10000 + 0xF400 +
            // 0x200 = U+1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (chars[++i] - 0xDC00u);
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = 0xFFFD;
        }
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    env.ReleaseStringChars(text, chars);
    return out;
}

// Takes the pending exception, clears it and returns its toString(), which names its class and
// carries its message ("java.lang.NoSuchMethodError: logLevel").
std::string TakePendingException(JNIEnv& env) {
    const jthrowable thrown = env.ExceptionOccurred();
    if (thrown == nullptr) {
        return "no Java exception";
    }
    // Cleared before anything else, because JNI allows hardly any calls while an exception is
    // pending, and the lookups below are not among them.
    env.ExceptionClear();
    std::string description = "a Java exception that cannot be described";
    if (const jclass objectClass = env.FindClass("java/lang/Object")) {
        const jmethodID toString = env.GetMethodID(objectClass, "toString", "()Ljava/lang/String;");
        if (toString != nullptr) {
            auto* text = static_cast<jstring>(env.CallObjectMethod(thrown, toString));
            // toString() is Java code and may throw in turn; the general description then stands,
            // and the final clear removes the second exception.
            if (!env.ExceptionCheck()) {
                description = Utf8(env, text);
            }
        }
    }
    env.ExceptionClear();
    return description;
}

// Local references made for one call go with its frame.
class LocalFrame {
public:
    // If the push fails the constructor throws, so the destructor does not run and no frame is
    // popped that was never pushed. The failure's own Java exception is cleared first.
    explicit LocalFrame(JNIEnv& env) : _env(env) {
        if (_env.PushLocalFrame(16) != JNI_OK) {
            _env.ExceptionClear();
            throw NativeBridgeError("the Java virtual machine has no room for a call");
        }
    }
    ~LocalFrame() { _env.PopLocalFrame(nullptr); }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

private:
    JNIEnv& _env;
};

}  // namespace

// What Invoke hands back: the field matching the requested kind of return is filled, the other
// stays empty. A null object leaves `object` empty too.
struct JavaClass::Result {
    JavaObject object;
    std::string text;
};

// Throws NativeBridgeError when the class is not found. A non-empty `nameInErrors` stands in for
// the real class name in error texts, here and in later calls.
JavaClass JavaClass::Open(std::string_view className, std::string_view nameInErrors) {
    JavaClass opened;
    opened._className = std::string(className);
    opened._nameInErrors = std::string(nameInErrors.empty() ? className : nameInErrors);
    JNIEnv& env = CurrentEnvironment();
    const LocalFrame frame(env);
    const jclass found = env.FindClass(Slashed(className).c_str());
    if (found == nullptr) {
        std::string exception = TakePendingException(env);
        if (!nameInErrors.empty()) {
            // Java messages may spell the class with dots or with slashes, so both forms are
            // replaced.
            ReplaceAll(exception, className, nameInErrors);
            ReplaceAll(exception, Slashed(className), nameInErrors);
        }
        throw NativeBridgeError("Java class " + opened._nameInErrors +
                                " cannot be opened: " + Engine::Quoted(exception, ExceptionBytes));
    }
    // The found class is a local reference that ends with the frame; the global one keeps it
    // usable later and from other threads.
    opened._reference = std::make_shared<const JavaReference>(env, found);
    return opened;
}

void JavaClass::CallStatic(std::string_view method,
                           std::initializer_list<JavaArgument> arguments) const {
    Invoke(method, Returns::Nothing, {}, arguments);
}

// `resultClass` is the dotted name of the method's declared return type. It becomes part of the
// signature, so a superclass or subclass name would not find the method.
JavaObject JavaClass::CallStaticObject(std::string_view method, std::string_view resultClass,
                                       std::initializer_list<JavaArgument> arguments) const {
    return Invoke(method, Returns::Object, resultClass, arguments).object;
}

std::string JavaClass::CallStaticText(std::string_view method,
                                      std::initializer_list<JavaArgument> arguments) const {
    return Invoke(method, Returns::Text, "java.lang.String", arguments).text;
}

// The signature is built from the arguments alone: an int and a string with nothing returned give
// "(ILjava/lang/String;)V". The lookup matches it exactly, without Java's overload conversions.
JavaClass::Result JavaClass::Invoke(std::string_view method, Returns returns,
                                    std::string_view resultClass,
                                    std::initializer_list<JavaArgument> arguments) const {
    std::string signature = "(";
    for (const JavaArgument& argument : arguments) {
        if (std::holds_alternative<std::int32_t>(argument)) {
            signature += "I";
        } else if (std::holds_alternative<float>(argument)) {
            signature += "F";
        } else if (std::holds_alternative<std::string>(argument)) {
            signature += "Ljava/lang/String;";
        } else {
            // The name the object carries is used, not its runtime class, so the parameter must be
            // declared with that very type.
            signature += ObjectDescriptor(std::get<JavaObject>(argument).ClassName());
        }
    }
    signature += ")";
    signature += returns == Returns::Nothing ? std::string("V") : ObjectDescriptor(resultClass);
    const std::string callName = _nameInErrors + "." + std::string(method) + signature;
    // Checked before asking for the environment, which could otherwise start a machine for a call
    // that cannot succeed.
    if (_reference == nullptr) {
        throw NativeBridgeError("Java call " + callName + " failed: the class is not open");
    }

    JNIEnv& env = CurrentEnvironment();
    const LocalFrame frame(env);
    const auto target = static_cast<jclass>(_reference->Get());
    // Must be called while the Java exception is still pending and the frame still open: it takes
    // the exception and makes local references to describe it. It returns the error, and the
    // caller throws it.
    const auto fail = [&]() -> NativeBridgeError {
        std::string exception = TakePendingException(env);
        if (_nameInErrors != _className) {
            ReplaceAll(exception, _className, _nameInErrors);
            ReplaceAll(exception, Slashed(_className), _nameInErrors);
        }
        return NativeBridgeError("Java call " + callName +
                                 " failed: " + Engine::Quoted(exception, ExceptionBytes));
    };
    const jmethodID id =
        env.GetStaticMethodID(target, std::string(method).c_str(), signature.c_str());
    if (id == nullptr) {
        throw fail();
    }

    std::vector<jvalue> values;
    values.reserve(arguments.size());
    for (const JavaArgument& argument : arguments) {
        jvalue value{};
        if (const auto* number = std::get_if<std::int32_t>(&argument)) {
            value.i = *number;
        } else if (const auto* real = std::get_if<float>(&argument)) {
            value.f = *real;
        } else if (const auto* text = std::get_if<std::string>(&argument)) {
            const std::u16string wide = Utf16(*text);
            // The length is passed explicitly, so a NUL inside the text is kept.
            value.l = env.NewString(reinterpret_cast<const jchar*>(wide.data()),
                                    static_cast<jsize>(wide.size()));
            if (value.l == nullptr) {
                throw fail();
            }
        } else {
            const JavaObject& object = std::get<JavaObject>(argument);
            // An empty object is passed as Java null. The value only borrows the reference; the
            // caller's argument keeps it alive during the call.
            value.l = object ? object.Reference()->Get() : nullptr;
        }
        values.push_back(value);
    }

    Result result;
    switch (returns) {
        case Returns::Nothing:
            env.CallStaticVoidMethodA(target, id, values.data());
            break;
        case Returns::Object:
        case Returns::Text: {
            const jobject returned = env.CallStaticObjectMethodA(target, id, values.data());
            // After an exception the returned value means nothing and must not be converted;
            // leaving the switch leads to the common check below.
            if (env.ExceptionCheck()) {
                break;
            }
            if (returns == Returns::Text) {
                result.text = Utf8(env, static_cast<jstring>(returned));
            } else if (returned != nullptr) {
                // A global reference lets the object outlive this frame. It is labelled with the
                // declared class, which is what a later call puts in its signature when the object
                // is an argument.
                result.object = JavaObject(std::make_shared<const JavaReference>(env, returned),
                                           std::string(resultClass));
            }
            break;
        }
    }
    // Catches what the method threw, for void calls too, as well as a failure while its text was
    // being read.
    if (env.ExceptionCheck()) {
        throw fail();
    }
    return result;
}

}  // namespace Engine::Native
