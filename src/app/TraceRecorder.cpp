/*
 * Turns what the game announces into a trace of one JSON object a line. Awake finds the fight's
 * controller and the windows manager and subscribes to their events and to the analytics calls;
 * each handler then builds a JsonLine and passes it to Write, which adds the frame and time and
 * sends it out. `out` has to be set before Awake runs, or the scene_loaded line is dropped.
 * Handlers also read the two handles, for the round, the winner and the open windows.
 */
#include "app/TraceRecorder.h"

#include "app/AnalyticsArgumentsJson.h"
#include "app/JsonLine.h"
#include "game/screens/FightResultWindow.h"
#include "game/screens/WindowType.h"
#include "platform/analytics/AnalyticsCalls.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace Host {

bool TraceWrittenInFull(std::ostream& trace, std::ostream& errors) {
    // A write that failed earlier leaves its error bit on the stream, so this test catches that as
    // well as a flush that fails now.
    if (trace.flush()) {
        return true;
    }
    errors << "boxing: the trace could not be written in full\n";
    return false;
}
namespace {

std::string_view WindowName(std::int32_t id) {
    // An id without a name comes back empty; "Unknown" keeps the field filled, and the id is
    // written beside it.
    const std::string_view name = Engine::NameOf(static_cast<WindowType>(id));
    return name.empty() ? "Unknown" : name;
}

const char* Who(const Fighter& fighter) {
    return fighter.IsPlayer() ? "player" : "enemy";
}

JsonLine FighterValues(const Fighter& fighter) {
    JsonLine values;
    values.Field("health", fighter.Health()).Field("damage", fighter.Damage());
    return values;
}

}  // namespace

void TraceRecorder::Awake() {
    JsonLine loaded;
    // Written before subscribing, so this line comes ahead of those the handlers below write.
    Write(loaded.Field("event", "scene_loaded")
              .Field("index", GetWorld().ActiveScene().BuildIndex()));

    _gameController = GetWorld().FindAnyComponent<GameController>();
    // A scene without a controller gives no fight lines. The handlers that read _gameController
    // are reached only through these subscriptions, so they need no check of their own.
    if (_gameController) {
        _gameController->onPhaseChanged.Subscribe<&TraceRecorder::OnPhaseChanged>(this);
        _gameController->onFightStart.Subscribe<&TraceRecorder::OnFightStart>(this);
        _gameController->onPunchResult.Subscribe<&TraceRecorder::OnPunchResult>(this);
        _gameController->onDamageTaken.Subscribe<&TraceRecorder::OnDamageTaken>(this);
        _gameController->onFightFinished.Subscribe<&TraceRecorder::OnFightFinished>(this);
    }
    // After a reload the surviving manager serves; on the first load it has not woken yet and the
    // scene's own one is the one that will.
    _windowsManager = BaseModule::Windows::WindowsManager::Instance();
    if (!_windowsManager) {
        _windowsManager = GetWorld().FindAnyComponent<BaseModule::Windows::WindowsManager>();
    }
    if (_windowsManager) {
        _windowsManager->onWindowOpening.Subscribe<&TraceRecorder::OnWindowOpening>(this);
        _windowsManager->onWindowOpened.Subscribe<&TraceRecorder::OnWindowOpened>(this);
        _windowsManager->onWindowClosed.Subscribe<&TraceRecorder::OnWindowClosed>(this);
    }
    Engine::Analytics::AnalyticsCalls::onCall().Subscribe<&TraceRecorder::OnAnalyticsCall>(this);
}

// The manager can survive a reload, and the analytics event belongs to no scene, so either could
// otherwise call a recorder that is gone. The handle is tested again because the manager may have
// been destroyed first.
void TraceRecorder::OnDestroy() {
    if (_windowsManager) {
        _windowsManager->onWindowOpening.Unsubscribe<&TraceRecorder::OnWindowOpening>(this);
        _windowsManager->onWindowOpened.Unsubscribe<&TraceRecorder::OnWindowOpened>(this);
        _windowsManager->onWindowClosed.Unsubscribe<&TraceRecorder::OnWindowClosed>(this);
    }
    Engine::Analytics::AnalyticsCalls::onCall().Unsubscribe<&TraceRecorder::OnAnalyticsCall>(this);
}

// Takes the line by reference because the handlers pass the result of a chain of Field calls, and
// adds the two fields they share. Without a stream the line is dropped.
void TraceRecorder::Write(JsonLine& line) {
    if (out == nullptr) {
        return;
    }
    const Engine::Time& time = GetWorld().GetTime();
    line.Field("frame", static_cast<long long>(time.frameCount)).Field("time", time.time);
    *out << line.Text() << '\n';
    // Flushed line by line, so that a run that crashes or is killed leaves the lines up to that
    // point.
    out->flush();
}

// Written as the window opens, so that what its Show sets off (the fight) follows it; the stack
// is the one the window is about to top.
void TraceRecorder::OnWindowOpening(BaseModule::Windows::Window& window) {
    // A copy, so adding to it leaves the manager's own list alone: with 3 and 5 open and 7
    // opening, the line says 3, 5, 7.
    std::vector<std::int32_t> stack = _windowsManager->OpenWindowIds();
    stack.push_back(window.id);
    JsonLine line;
    Write(line.Field("event", "window")
              .Field("id", window.id)
              .Field("name", WindowName(window.id))
              .Field("stack", stack));
}

void TraceRecorder::OnWindowClosed(BaseModule::Windows::Window& window) {
    JsonLine line;
    Write(line.Field("event", "window_closed")
              .Field("id", window.id)
              .Field("name", WindowName(window.id))
              .Field("stack", _windowsManager->OpenWindowIds()));
}

void TraceRecorder::OnWindowOpened(BaseModule::Windows::Window& window) {
    // The cast gives null for any other kind of window, and those write no result line.
    const auto* result = dynamic_cast<FightResultWindow*>(&window);
    if (result == nullptr || !result->winContainer || !result->looseContainer) {
        return;
    }
    // The window has shown its panel in Show.
    const bool win = result->winContainer->ActiveSelf();
    // A result is written only when exactly one panel is active: win on and loose off gives true,
    // the reverse gives false, and both or neither gives no line.
    if (win != result->looseContainer->ActiveSelf()) {
        JsonLine shown;
        Write(shown.Field("event", "result").Field("win", win));
    }
}

void TraceRecorder::OnPhaseChanged(GamePhase phase) {
    JsonLine line;
    Write(line.Field("event", "phase")
              .Field("phase", ToString(phase))
              .Field("round", _gameController->RoundNumber()));
}

void TraceRecorder::OnFightStart(Fighter& player, Fighter& enemy) {
    JsonLine line;
    Write(line.Field("event", "fight_start")
              .Object("player", FighterValues(player))
              .Object("enemy", FighterValues(enemy)));
}

void TraceRecorder::OnPunchResult(Fighter& defender, Fighter::PunchResult result) {
    JsonLine line;
    Write(line.Field("event", "punch")
              .Field("defender", Who(defender))
              .Field("result", ToString(result)));
}

void TraceRecorder::OnDamageTaken(Fighter& defender, std::int32_t damage) {
    JsonLine line;
    // Read from the defender as the event arrives, not worked out from `damage`.
    Write(line.Field("event", "damage")
              .Field("defender", Who(defender))
              .Field("damage", damage)
              .Field("health", defender.Health()));
}

void TraceRecorder::OnFightFinished() {
    JsonLine line;
    // The controller is asked during the event, so its answer has to be settled before it raises
    // it.
    Write(line.Field("event", "fight_finished").Field("win", _gameController->IsPlayerWin()));
}

// What a phone would send, as the SDK surfaces and the tracker received it; settings' values are
// shown as "<setting>".
void TraceRecorder::OnAnalyticsCall(const Engine::Analytics::AnalyticsCall& call) {
    JsonLine line;
    // The arguments are already JSON text, so they go in as they are.
    Write(line.Field("event", "analytics")
              .Field("network", call.network)
              .Field("call", call.call)
              .Raw("args", AnalyticsArgumentsJson(call.args)));
}

}  // namespace Host
