/*
 * Ties each component class of the engine layer to the string that names it, with one
 * RegisterComponent call per class and no other work. The calls do not look at one another's
 * results, and the function keeps no state of its own. The class is the template argument and the
 * name a plain literal, so the list can be read as a table from type to name.
 */
#include "platform/scenes/EngineComponents.h"

#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RectAnchor.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/scenes/ComponentRegistration.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Gradient.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/TextOutline.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace Engine {

// The names are spelled out and not derived from the types. A class can therefore be renamed in
// C++ without touching a scene file, while a changed string no longer matches the files that use
// the old one.
void RegisterEngineComponents() {
    RegisterComponent<Animator>("Animator");
    RegisterComponent<BoxCollider>("BoxCollider");
    RegisterComponent<CapsuleCollider>("CapsuleCollider");
    RegisterComponent<CharacterJoint>("CharacterJoint");
    RegisterComponent<Rigidbody>("Rigidbody");
    RegisterComponent<SphereCollider>("SphereCollider");
    RegisterComponent<PolygonCollider2D>("PolygonCollider2D");
    RegisterComponent<Rigidbody2D>("Rigidbody2D");
    RegisterComponent<Camera>("Camera");
    RegisterComponent<MeshFilter>("MeshFilter");
    RegisterComponent<MeshRenderer>("MeshRenderer");
    RegisterComponent<RectAnchor>("RectAnchor");
    RegisterComponent<ShapeRenderer>("ShapeRenderer");
    // The UI classes go by their bare names, without the namespace: UI::Button is "Button". They
    // share one flat set of names with the classes above, so a new name has to differ from all of
    // these.
    RegisterComponent<UI::Button>("Button");
    RegisterComponent<UI::Canvas>("Canvas");
    RegisterComponent<UI::CanvasScaler>("CanvasScaler");
    RegisterComponent<UI::EventSystem>("EventSystem");
    RegisterComponent<UI::Image>("Image");
    RegisterComponent<UI::RectTransform>("RectTransform");
    RegisterComponent<UI::ScrollRect>("ScrollRect");
    RegisterComponent<UI::TextLabel>("TextLabel");
    RegisterComponent<UI::TextOutline>("TextOutline");
    RegisterComponent<UI::Toggle>("Toggle");
    RegisterComponent<UI::ToggleGroup>("ToggleGroup");
}

}  // namespace Engine
