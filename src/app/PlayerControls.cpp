/*
 * Answers whether a person could press something at this moment. CanBePressed tests one control,
 * and PlayerCanAct runs that test over the controls of each window that may be shown, stopping at
 * the first that passes.
 */
#include "app/PlayerControls.h"

#include "app/ShownWindow.h"
#include "base/tools/ui/PageScrollRect.h"
#include "game/screens/FightResultWindow.h"
#include "game/screens/GameWindow.h"
#include "game/screens/LicenseWindow.h"
#include "game/screens/SettingsWindow.h"
#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Toggle.h"

namespace Host {

bool CanBePressed(Engine::World& world, const Engine::UI::Selectable& control) {
    if (!control.IsInteractable()) {
        return false;
    }
    const auto rect = control.GetComponent<Engine::UI::RectTransform>();
    const auto eventSystem = Engine::UI::EventSystem::Current(world);
    // The control's centre alone is tested, so one covered there counts as not pressable even if
    // its edges show. Without a rect or an event system the answer is no.
    return rect && eventSystem &&
           eventSystem->IsPointerOverElement(rect->ScreenCenter(), control.Owner());
}

bool PlayerCanAct(Engine::World& world) {
    // Handles may be empty, so they are tested before being dereferenced.
    auto pressable = [&world](const auto& handle) {
        return handle && CanBePressed(world, *handle);
    };
    // A shown window with nothing to press doesn't settle the answer: the search falls through to
    // the windows below it.
    if (const LicenseWindow* license = ShownWindow<LicenseWindow>()) {
        if (pressable(license->licenseToggle) || pressable(license->playButton)) {
            return true;
        }
    }
    if (const FightResultWindow* result = ShownWindow<FightResultWindow>()) {
        if (pressable(result->winContinueButton) || pressable(result->looseContinueButton)) {
            return true;
        }
    }
    if (const SettingsWindow* settings = ShownWindow<SettingsWindow>()) {
        if (pressable(settings->BackButton())) {
            return true;
        }
    }
    // The gallery: its pager turns to another page.
    if (const auto pager = world.FindAnyComponent<BaseModule::Tools::UI::PageScrollRect>()) {
        if (pressable(pager->nextPageButton) || pressable(pager->prevPageButton)) {
            return true;
        }
    }
    if (const GameWindow* fight = ShownWindow<GameWindow>()) {
        // Both zone lists are searched, whichever of the two the round is waiting for.
        for (const auto* zones : {&fight->attackZones, &fight->blockZones}) {
            for (const GameWindow::ZoneButton& zone : *zones) {
                if (pressable(zone.button)) {
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace Host
