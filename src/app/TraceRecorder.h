#pragma once

#include <ostream>

#include "base/windows/WindowsManager.h"
#include "game/fight/GameController.h"
#include "platform/analytics/AnalyticsCall.h"
#include "platform/core/Component.h"

namespace Host {

class JsonLine;

// For the end of a run with a trace: true when every line of it was written; else false, after
// saying so on `errors`, since a trace cut short (a full disk, a closed pipe) must not pass for a
// whole one.
bool TraceWrittenInFull(std::ostream& trace, std::ostream& errors);

// Writes what happens in the game as JSON lines: windows, the fight's events, results and scene
// loads. The host puts one at the front of every load of scene 0, so that its creation step runs
// before the start-up component opens the first window and the fight begins.
class TraceRecorder : public Engine::ComponentOf<TraceRecorder> {
public:
    std::ostream* out = nullptr;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnWindowOpening(BaseModule::Windows::Window& window);
    void OnWindowOpened(BaseModule::Windows::Window& window);
    void OnWindowClosed(BaseModule::Windows::Window& window);
    void OnPhaseChanged(GamePhase phase);
    void OnFightStart(Fighter& player, Fighter& enemy);
    void OnPunchResult(Fighter& defender, Fighter::PunchResult result);
    void OnDamageTaken(Fighter& defender, std::int32_t damage);
    void OnFightFinished();
    void OnAnalyticsCall(const Engine::Analytics::AnalyticsCall& call);

    void Write(JsonLine& line);

    Engine::Handle<GameController> _gameController;
    Engine::Handle<BaseModule::Windows::WindowsManager> _windowsManager;
};

}  // namespace Host
