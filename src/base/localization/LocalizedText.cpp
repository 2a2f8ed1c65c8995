/*
 * Puts the text of a key on the label beside it, once on creation and again on request. Both ways
 * of showing text fetch the label first and share one lookup that applies the upper-case setting.
 */
#include "base/localization/LocalizedText.h"

#include "base/localization/LocalizationManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/device/Application.h"
#include "platform/text/TextCase.h"
#include "platform/ui/RectTransform.h"

namespace BaseModule::Localization {

void LocalizedText::Awake() {
    SetText(_key);
}

void LocalizedText::SetText(std::string_view key) {
    const Engine::Handle<Engine::UI::TextLabel> label = Label();
    // The label is asked for first, so an object without one logs its error even when the key is
    // missing too.
    if (!label || !LocalizationManager::HasLocalizedValue(key)) {
        return;
    }
    label->SetText(LocalizedValue(key));
}

void LocalizedText::Append(std::string_view value, std::string_view delimeter) {
    const Engine::Handle<Engine::UI::TextLabel> label = Label();
    if (!label) {
        return;
    }
    // Starts again from the configured key, not from what the label shows, so calls do not pile
    // up: with the text "Score", appending "5" and then "6" with ": " ends as "Score: 6".
    std::string text = LocalizedValue(_key);
    text += delimeter;
    text += value;
    label->SetText(std::move(text));
}

void LocalizedText::InitialTextSetup(Engine::Handle<Engine::UI::TextLabel> label) {
    if (!label) {
        return;
    }
    auto& rect = Engine::UI::RectTransform::Of(label->Owner());
    rect.SetSizeWithCurrentAnchors(Engine::UI::Axis::Horizontal, 200.0f);
    rect.SetSizeWithCurrentAnchors(Engine::UI::Axis::Vertical, 40.0f);
    label->SetRaycastTarget(false);
}

Engine::Handle<Engine::UI::TextLabel> LocalizedText::Label() const {
    Engine::Handle<Engine::UI::TextLabel> label = GetComponent<Engine::UI::TextLabel>();
    if (!label) {
        Engine::Log::Error("LocalizedText on '" + Name() + "' (key '" + _key +
                           "'): the object has no TextLabel to show the text");
    }
    return label;
}

std::string LocalizedText::LocalizedValue(std::string_view key) const {
    std::string text = LocalizationManager::GetLocalizedValue(key);
    // Applies to the fallback text as well, since the lookup returns it like any other.
    if (_upperCase) {
        // The device's own case rules, as a person reading the label expects them.
        text = Engine::ToUpper(text, Engine::Application::SystemLanguage());
    }
    return text;
}

}  // namespace BaseModule::Localization
