#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace BaseModule::Tools {

// Tells when the player has left the screen alone for a while, and when they come back. Every
// frame a held primary mouse button or any touch counts as an action; afkTimeout seconds of game
// time without one make the player away. Each event fires once per change of state. The game
// clock starts at 0 and so does the last action, so a player who never touches the screen is
// away afkTimeout seconds after the start.
class AfkChecker : public Engine::ComponentOf<AfkChecker> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("afkTimeout", afkTimeout);
        v.Field("onUserAfk", onUserAfk);
        v.Field("onUserAction", onUserAction);
    }

    AfkChecker() = default;

    void SetAfkTimeout(float seconds) { afkTimeout = seconds; }

    // The player has been idle for afkTimeout seconds.
    Engine::Event<AfkChecker> onUserAfk;
    // The player touched the screen again after being away.
    Engine::Event<AfkChecker> onUserAction;

    bool IsAfk() const { return _isAfk; }

protected:
    void Update() override;

private:
    float afkTimeout = 5.0f;
    float _lastActionTime = 0.0f;
    bool _isAfk = false;
};

}  // namespace BaseModule::Tools
