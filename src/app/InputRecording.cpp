/*
 * Converts between RecordedFrame values and JSON lines, one event a line. RecordingLines writes a
 * frame's events and closes them with a "frame" line; ReadRecording gathers events into the
 * current frame until that line comes. On the way in, a LineReader checks a line's fields and
 * keeps its error, while ReadEvent stores the event. KeyNames and PointerKinds serve both
 * directions, so keys and pointer events are read back under the names they were written with.
 */
#include "app/InputRecording.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>

#include "app/JsonLine.h"
#include "platform/resources/JsonFieldChecks.h"
#include "platform/resources/JsonReader.h"

namespace Host {
namespace {

// ReadEvent's message for a bad key lists these names by hand, so a new row has to be added there
// too.
constexpr std::array<std::pair<Engine::Key, std::string_view>, 5> KeyNames{{
    {Engine::Key::Escape, "Escape"},
    {Engine::Key::S, "S"},
    {Engine::Key::R, "R"},
    {Engine::Key::Space, "Space"},
    {Engine::Key::Return, "Return"},
}};

// A pointer event's kind, the touch phase it stands for and its event's name in a recording.
struct PointerKind {
    PointerEvent::Kind kind;
    Engine::TouchPhase phase;
    std::string_view event;
};
// The Cancel row must stay last: EntryOf falls back to the last row for a kind it does not find.
constexpr std::array<PointerKind, 5> PointerKinds{{
    {PointerEvent::Kind::Down, Engine::TouchPhase::Began, "pointer_down"},
    {PointerEvent::Kind::Move, Engine::TouchPhase::Moved, "pointer_move"},
    {PointerEvent::Kind::Stay, Engine::TouchPhase::Stationary, "pointer_stay"},
    {PointerEvent::Kind::Up, Engine::TouchPhase::Ended, "pointer_up"},
    {PointerEvent::Kind::Cancel, Engine::TouchPhase::Canceled, "pointer_cancel"},
}};

const PointerKind& EntryOf(PointerEvent::Kind kind) {
    const auto* entry = std::find_if(PointerKinds.begin(), PointerKinds.end(),
                                     [&](const PointerKind& row) { return row.kind == kind; });
    return entry != PointerKinds.end() ? *entry : PointerKinds.back();
}

std::string_view KeyName(Engine::Key key) {
    for (const auto& [known, name] : KeyNames) {
        if (known == key) {
            return name;
        }
    }
    return "Unknown";
}

std::string_view PointerEventName(PointerEvent::Kind kind) {
    return EntryOf(kind).event;
}

// One line being read: its object and where it is, for errors that name both.
class LineReader {
public:
    // Keeps a reference to the object, so the parsed document must outlive the reader; in
    // ReadRecording both live for one turn of the loop.
    LineReader(const Engine::JsonValue& object, std::string where)
        : _object(object), _where(std::move(where)) {}

    const std::string& Error() const { return _error; }
    bool Failed() const { return !_error.empty(); }

    void Fail(const std::string& message) {
        if (_error.empty()) {
            _error = _where + ": " + message;
        }
    }

    // Like Number and Boolean below, returns an empty value (here "", there 0 or false) after a
    // fault instead of stopping, so a caller can read several fields in a row and test Failed()
    // once.
    std::string Text(std::string_view name) {
        const Engine::JsonValue* value = _object.Member(name);
        const std::string* text = value != nullptr ? value->AsString() : nullptr;
        if (text == nullptr) {
            Fail("\"" + std::string(name) + "\" must be a text");
            return {};
        }
        return *text;
    }

    // Refuses a missing member, one that is no number, a non-finite one and one outside the
    // bounds, which are inclusive. A "delta_time" of 61 gives "must be a number from 0 to 60".
    double Number(std::string_view name, double min, double max) {
        const Engine::JsonValue* value = _object.Member(name);
        const std::optional<double> number = value != nullptr ? value->AsNumber() : std::nullopt;
        if (!number || !std::isfinite(*number) || *number < min || *number > max) {
            Fail("\"" + std::string(name) + "\" must be a number from " + Format(min) + " to " +
                 Format(max));
            return 0.0;
        }
        return *number;
    }

    // Number returns 0 or a value within the bounds, so the cast stays in range as long as the
    // bounds fit a long long. 2.5 is refused, not rounded.
    long long WholeNumber(std::string_view name, double min, double max) {
        const double number = Number(name, min, max);
        if (!Failed() && !Engine::IsWholeNumber(number)) {
            Fail("\"" + std::string(name) + "\" must be a whole number");
        }
        return static_cast<long long>(number);
    }

    // Refuses a member that is neither "frame", "event" nor one of `fields`, the fields of the
    // line's event: a misspelt field would otherwise be dropped without a word.
    void OnlyFields(std::initializer_list<std::string_view> fields) {
        Engine::ForEachUnknownMember(_object, fields, [&](const std::string& name) {
            if (name != "frame" && name != "event") {
                Fail("unknown field \"" + name + "\"");
            }
        });
    }

    bool Boolean(std::string_view name) {
        const Engine::JsonValue* value = _object.Member(name);
        const std::optional<bool> flag = value != nullptr ? value->AsBoolean() : std::nullopt;
        if (!flag) {
            Fail("\"" + std::string(name) + "\" must be true or false");
            return false;
        }
        return *flag;
    }

private:
    // Cuts the fraction off, so that a bound reads "60" and not "60.000000"; the bounds passed in
    // are therefore whole numbers.
    static std::string Format(double number) {
        return std::to_string(static_cast<long long>(number));
    }

    const Engine::JsonValue& _object;
    std::string _where;
    std::string _error;
};

// Screen coordinates well beyond any screen, so that a wild number is a fault and not a click.
constexpr double FarthestPosition = 1.0e6;
// No phone's screen comes near it, and a drawn replay sizes its window by the recorded screen.
constexpr long long LargestScreenSide = 8192;
// A frame of more than a minute is no frame a run would make.
constexpr double LongestFrame = 60.0;

// Returns true just for the "frame" line, which closes the frame. After a fault `frame` may
// already hold a value from the bad line, so the caller has to test line.Failed() and drop the
// frame, as ReadRecording does.
bool ReadEvent(LineReader& line, const std::string& event, RecordedFrame& frame) {
    if (event == "frame") {
        line.OnlyFields({"delta_time"});
        frame.deltaTime = static_cast<float>(line.Number("delta_time", 0.0, LongestFrame));
        return true;
    }
    if (event == "screen") {
        line.OnlyFields({"width", "height"});
        // Any int is read first, so that the tests below can name both sides: 9000 by 100 gives "a
        // screen of 9000x100 pixels is larger than 8192 a side". The bounds also keep the casts to
        // int in range.
        constexpr double IntMin = std::numeric_limits<int>::min();
        constexpr double IntMax = std::numeric_limits<int>::max();
        const long long width = line.WholeNumber("width", IntMin, IntMax);
        const long long height = line.WholeNumber("height", IntMin, IntMax);
        const std::string size =
            "a screen of " + std::to_string(width) + "x" + std::to_string(height) + " pixels";
        // After a fault above these are no-ops: a line keeps its first fault.
        if (std::max(width, height) > LargestScreenSide) {
            line.Fail(size + " is larger than " + std::to_string(LargestScreenSide) + " a side");
        } else if (std::min(width, height) < 1) {
            line.Fail(size + " is smaller than 1 a side");
        }
        frame.screen = std::pair{static_cast<int>(width), static_cast<int>(height)};
    } else if (event == "focus") {
        line.OnlyFields({"focused"});
        frame.focus.push_back(line.Boolean("focused"));
    } else if (event == "key_down") {
        line.OnlyFields({"key"});
        const std::string name = line.Text("key");
        bool known = false;
        for (const auto& [key, keyName] : KeyNames) {
            if (keyName == name) {
                frame.keysDown.push_back(key);
                known = true;
            }
        }
        if (!line.Failed() && !known) {
            line.Fail("\"key\" must be Escape, S, R, Space or Return");
        }
    } else {
        bool known = false;
        for (const PointerKind& entry : PointerKinds) {
            if (entry.event == event) {
                line.OnlyFields({"pointer", "x", "y"});
                PointerEvent pointer;
                pointer.kind = entry.kind;
                pointer.pointer = static_cast<int>(
                    line.WholeNumber("pointer", -1, std::numeric_limits<int>::max()));
                pointer.position = {
                    static_cast<float>(line.Number("x", -FarthestPosition, FarthestPosition)),
                    static_cast<float>(line.Number("y", -FarthestPosition, FarthestPosition))};
                frame.pointers.push_back(pointer);
                known = true;
            }
        }
        if (!known) {
            line.Fail("unknown event \"" + event + "\"");
        }
    }
    return false;
}

}  // namespace

Engine::TouchPhase TouchPhaseOf(PointerEvent::Kind kind) {
    return EntryOf(kind).phase;
}

// Reads the table the other way round; a phase with no row becomes Cancel.
PointerEvent::Kind PointerKindOf(Engine::TouchPhase phase) {
    const auto* entry = std::find_if(PointerKinds.begin(), PointerKinds.end(),
                                     [&](const PointerKind& row) { return row.phase == phase; });
    return entry != PointerKinds.end() ? entry->kind : PointerEvent::Kind::Cancel;
}

// All or nothing: the first fault ends the reading, and the result then holds an error and no
// frames. Frame numbers must rise but may leave gaps: 7 after 3 is fine, a second 7 after a closed
// frame 7 is not.
RecordingReadResult ReadRecording(std::string_view text, std::string_view source) {
    RecordingReadResult result;
    RecordedFrame current;
    bool frameOpen = false;
    // Lies below 1, the lowest number a line can carry, so the first frame passes the order test.
    long long lastFrame = -1;
    int lineNumber = 0;
    const auto fail = [&](std::string message) {
        result.frames.clear();
        result.error = std::move(message);
        return result;
    };
    // Without this test an empty text would skip the loop and come back as a recording of no
    // frames, with no error.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return fail(std::string(source) + ": holds no frame");
    }
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        std::string_view lineText = text.substr(0, end);
        // The last line may lack its '\n'; everything is removed then and the loop ends. One '\n'
        // at the very end leaves an empty text and so no further line, but a second one makes an
        // empty line, which is refused.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Windows line ends leave a '\r' on the line.
        if (!lineText.empty() && lineText.back() == '\r') {
            lineText.remove_suffix(1);
        }
        const std::string where = std::string(source) + ":" + std::to_string(lineNumber);
        if (lineText.empty()) {
            return fail(where + ": an empty line");
        }
        const Engine::JsonReadResult json = Engine::ReadJson(lineText, where);
        if (!json.document) {
            return fail(json.error);
        }
        if (json.document->GetKind() != Engine::JsonValue::Kind::Object) {
            return fail(where + ": each line must be one JSON object");
        }
        LineReader line(*json.document, where);
        // The upper bound lies below 2^53, so whole numbers up to it are exact in a double.
        const long long frame = line.WholeNumber("frame", 1, 1.0e15);
        const std::string event = line.Failed() ? std::string() : line.Text("event");
        if (line.Failed()) {
            return fail(line.Error());
        }
        if (!frameOpen) {
            if (frame <= lastFrame) {
                return fail(where + ": frame " + std::to_string(frame) + " comes after frame " +
                            std::to_string(lastFrame));
            }
            current = RecordedFrame{};
            current.frame = frame;
            frameOpen = true;
        } else if (frame != current.frame) {
            return fail(where + ": frame " + std::to_string(current.frame) +
                        " has no \"frame\" line to end it before frame " + std::to_string(frame));
        }
        const bool ends = ReadEvent(line, event, current);
        if (line.Failed()) {
            return fail(line.Error());
        }
        if (ends) {
            lastFrame = current.frame;
            // `current` is moved from here; the next frame's first line assigns it a fresh
            // RecordedFrame before anything is stored in it.
            result.frames.push_back(std::move(current));
            frameOpen = false;
        }
    }
    // Events were read but their "frame" line never came, so the frame has no duration to be
    // replayed with.
    if (frameOpen) {
        return fail(std::string(source) + ":" + std::to_string(lineNumber) + ": frame " +
                    std::to_string(current.frame) + " is cut short: it has no \"frame\" line");
    }
    return result;
}

// The "frame" line goes last because it ends the frame for ReadRecording, and it is written even
// when nothing happened, as it carries the duration. A frame with one key press gives two lines,
// "key_down" and then "frame".
std::string RecordingLines(const RecordedFrame& frame) {
    std::string lines;
    const auto add = [&](JsonLine& line) {
        lines += line.Text();
        lines += '\n';
    };
    const auto start = [&](std::string_view event) {
        JsonLine line;
        line.Field("frame", frame.frame).Field("event", event);
        return line;
    };
    if (frame.screen) {
        JsonLine line = start("screen");
        add(line.Field("width", frame.screen->first).Field("height", frame.screen->second));
    }
    for (const bool focused : frame.focus) {
        JsonLine line = start("focus");
        add(line.Field("focused", focused));
    }
    for (const Engine::Key key : frame.keysDown) {
        JsonLine line = start("key_down");
        add(line.Field("key", KeyName(key)));
    }
    // The list's order is kept, so a release followed by a press within one frame is read back
    // that way round.
    for (const PointerEvent& pointer : frame.pointers) {
        JsonLine line = start(PointerEventName(pointer.kind));
        add(line.Field("pointer", pointer.pointer)
                .ExactField("x", pointer.position.x)
                .ExactField("y", pointer.position.y));
    }
    JsonLine end = start("frame");
    add(end.ExactField("delta_time", frame.deltaTime));
    return lines;
}

}  // namespace Host
