/*
 * Registers the component types that scene files may name, together with the checks, operations
 * and field names that go with them. FillComponentRegistry is the way in: it runs the engine's
 * registration, then the base library's, the statistics' and the game's, and does so once per
 * process. Code that reads a scene file calls it beforehand, and calling it again does no harm.
 */
#include "game/scenes/GameComponents.h"

#include "base/BaseComponents.h"
#include "base/windows/WindowIdCheck.h"
#include "game/fight/Bear.h"
#include "game/fight/DebugEnvironmentDoubleClicker.h"
#include "game/fight/DebugEnvironmentToggle.h"
#include "game/fight/Fighter.h"
#include "game/fight/FighterController.h"
#include "game/fight/FighterIdleSMB.h"
#include "game/fight/GameController.h"
#include "game/fight/ZoneIconView.h"
#include "game/gallery/GalleryExit.h"
#include "game/gallery/MeshTint.h"
#include "game/gallery/PageVisibility.h"
#include "game/gallery/PoolRain.h"
#include "game/gallery/RowLayout.h"
#include "game/gallery/SmallToolsPanel.h"
#include "game/scenes/DeferredActivation.h"
#include "game/screens/AnimatedElement.h"
#include "game/screens/ApplicationController.h"
#include "game/screens/AttentionPulse.h"
#include "game/screens/FightResultWindow.h"
#include "game/screens/FillTrail.h"
#include "game/screens/GameWindow.h"
#include "game/screens/LicenseWindow.h"
#include "game/screens/SettingsWindow.h"
#include "game/screens/WindowType.h"
#include "platform/scenes/ComponentRegistration.h"
#include "platform/scenes/EngineComponents.h"
#include "statistics/StatisticsComponents.h"

namespace {

// What Opener::OpensWindows names is checked at start to be among the window manager's templates.
template <class Opener>
void RegisterOpenedWindowsCheck() {
    // Hands the component's own list of windows and the scene to the base library and returns its
    // findings. Opener needs an OpensWindows member that can be reached without an object; a type
    // that lacks it fails to compile.
    Engine::RegisterCheck<Opener>(
        "opened windows", [](Opener& opener, const Engine::CheckedScene& scene) {
            return BaseModule::Windows::CheckOpenedWindows(opener, Opener::OpensWindows, scene);
        });
}

void RegisterGameComponents() {
    // Hooks first: an animator checks its controller's hook names as it is read.
    FighterIdleSMB::Register();
    // The string is the type's name in scene files: a class can be renamed without touching them,
    // but changing its string breaks the files that use it.
    Engine::RegisterComponent<Bear>("Bear");
    Engine::RegisterComponent<DebugEnvironmentDoubleClicker>("DebugEnvironmentDoubleClicker");
    Engine::RegisterComponent<DebugEnvironmentToggle>("DebugEnvironmentToggle");
    Engine::RegisterComponent<Fighter>("Fighter");
    Engine::RegisterComponent<FighterController>("FighterController");
    Engine::RegisterComponent<GameController>("GameController");
    Engine::RegisterComponent<ZoneIconView>("ZoneIconView");
    Engine::RegisterComponent<DeferredActivation>("DeferredActivation");
    Engine::RegisterComponent<AnimatedElement>("AnimatedElement");
    Engine::RegisterComponent<AttentionPulse>("AttentionPulse");
    Engine::RegisterComponent<FillTrail>("FillTrail");
    Engine::RegisterComponent<ApplicationController>("ApplicationController");
    Engine::RegisterComponent<FightResultWindow>("FightResultWindow");
    Engine::RegisterComponent<GameWindow>("GameWindow");
    Engine::RegisterComponent<LicenseWindow>("LicenseWindow");
    Engine::RegisterComponent<SettingsWindow>("SettingsWindow");
    // A component that opens windows needs a line here besides its registration, or its
    // OpensWindows list goes unchecked.
    RegisterOpenedWindowsCheck<ApplicationController>();
    RegisterOpenedWindowsCheck<GameWindow>();
    RegisterOpenedWindowsCheck<LicenseWindow>();
    Engine::RegisterComponent<Gallery::GalleryExit>("GalleryExit");
    Engine::RegisterComponent<Gallery::MeshTint>("MeshTint");
    Engine::RegisterComponent<Gallery::PageVisibility>("PageVisibility");
    Engine::RegisterComponent<Gallery::PoolRain>("PoolRain");
    Engine::RegisterComponent<Gallery::RowLayout>("RowLayout");
    Engine::RegisterComponent<Gallery::SmallToolsPanel>("SmallToolsPanel");
    // The method is fixed at compile time as a template argument; files reach it by the string.
    Engine::RegisterOperation<&Gallery::SmallToolsPanel::DrawAgain>("DrawAgain");
    // The base library keeps window ids as numbers; the game's files name them.
    Engine::RegisterFieldNames<BaseModule::Windows::Window>("id",
                                                            Engine::NumberNamesOf<WindowType>());
}

}  // namespace

void FillComponentRegistry() {
    // A static local is initialised once, even when several threads arrive together, so the lambda
    // runs on the first call and later calls skip it. If it threw, the next call would run it
    // again from the start.
    static const bool filled = [] {
        Engine::RegisterEngineComponents();
        BaseModule::RegisterComponents();
        Statistics::RegisterComponents();
        RegisterGameComponents();
        return true;
    }();
    // Marks the variable as used, since nothing reads its value.
    static_cast<void>(filled);
}
