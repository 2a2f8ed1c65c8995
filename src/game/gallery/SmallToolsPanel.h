#pragma once

#include "base/tools/AfkChecker.h"
#include "base/tools/LimitsInt.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/TextLabel.h"

namespace Gallery {

// Shows the small tools at work: whether the player is idle (the idle checker's events), a few
// draws from an integer range, the Unix time, and whether the pointer is over the interface.
class SmallToolsPanel : public Engine::ComponentOf<SmallToolsPanel> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("afkChecker", afkChecker);
        v.Field("afkLabel", afkLabel);
        v.Field("limits", limits);
        v.Field("drawsLabel", drawsLabel);
        v.Field("unixTimeLabel", unixTimeLabel);
        v.Field("pointerLabel", pointerLabel);
    }

    static constexpr int Draws = 6;

    Engine::Handle<BaseModule::Tools::AfkChecker> afkChecker;
    Engine::Handle<Engine::UI::TextLabel> afkLabel;
    BaseModule::Tools::LimitsInt limits{1, 6};
    Engine::Handle<Engine::UI::TextLabel> drawsLabel;
    Engine::Handle<Engine::UI::TextLabel> unixTimeLabel;
    Engine::Handle<Engine::UI::TextLabel> pointerLabel;

    // Draws from the range again; bound to the panel's button.
    void DrawAgain();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowIdle(bool away);
    void OnUserAfk() { ShowIdle(true); }
    void OnUserAction() { ShowIdle(false); }
};

}  // namespace Gallery
