/*
 * Feeds four labels from two directions: idle state arrives through the checker's events, while
 * Unix time and pointer state are polled on each update. Draws change only at the start and when
 * DrawAgain is called. A label that is not set is skipped.
 */
#include "game/gallery/SmallToolsPanel.h"

#include <string>

#include "base/tools/InputUtils.h"
#include "base/tools/Utils.h"
#include "platform/core/World.h"

namespace Gallery {

void SmallToolsPanel::Start() {
    if (afkChecker) {
        afkChecker->onUserAfk.Subscribe<&SmallToolsPanel::OnUserAfk>(this);
        afkChecker->onUserAction.Subscribe<&SmallToolsPanel::OnUserAction>(this);
        // Shows the current state at once, without waiting for the checker's first event.
        ShowIdle(afkChecker->IsAfk());
    }
    DrawAgain();
}

// Takes back both subscriptions made in Start, so the checker does not call a destroyed panel.
void SmallToolsPanel::OnDestroy() {
    if (afkChecker) {
        afkChecker->onUserAfk.Unsubscribe<&SmallToolsPanel::OnUserAfk>(this);
        afkChecker->onUserAction.Unsubscribe<&SmallToolsPanel::OnUserAction>(this);
    }
}

void SmallToolsPanel::ShowIdle(bool away) {
    if (afkLabel) {
        afkLabel->SetText(away ? "AfkChecker: away (no touch for a while)" : "AfkChecker: active");
    }
}

void SmallToolsPanel::DrawAgain() {
    if (!drawsLabel) {
        return;
    }
    std::string text = "LimitsInt {" + std::to_string(limits.min) + ", " +
                       std::to_string(limits.max) + "}.Random:";
    // Each pass draws anew, so the six numbers may repeat.
    for (int i = 0; i < Draws; ++i) {
        text += " " + std::to_string(limits.Random());
    }
    drawsLabel->SetText(std::move(text));
}

void SmallToolsPanel::Update() {
    if (unixTimeLabel) {
        unixTimeLabel->SetText("Unix time: " +
                               std::to_string(BaseModule::Tools::Utils::GetUnixSeconds()));
    }
    if (pointerLabel) {
        pointerLabel->SetText(
            std::string("Pointer over the interface: ") +
            (BaseModule::Tools::InputUtils::IsPointerUnderUI(GetWorld()) ? "yes" : "no"));
    }
}

}  // namespace Gallery
