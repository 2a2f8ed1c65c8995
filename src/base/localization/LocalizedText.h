#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/TextLabel.h"

namespace BaseModule::Localization {

// Fills the text label on its object with the text for its key when it is created. A label
// created before the manager has loaded keeps the text it was given, so window copies made later
// are the ones that show the table's texts; a template itself is never created and keeps its own.
//
// Texts are shown with no placeholder values: a text with a placeholder shows the fallback text.
class LocalizedText : public Engine::ComponentOf<LocalizedText> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("key", _key);
        v.Field("upperCase", _upperCase);
    }

    // Scene set-up: the key, and whether the text is shown in upper case.
    explicit LocalizedText(std::string key = {}, bool upperCase = false)
        : _key(std::move(key)), _upperCase(upperCase) {}

    const std::string& Key() const { return _key; }
    bool UpperCase() const { return _upperCase; }

    // Shows the text for `key`, leaving the label as it is when the table has no such key; the
    // configured key stays.
    void SetText(std::string_view key);
    // Shows the text for the configured key (the fallback text when it is missing, upper-cased
    // if so configured), then `delimeter` and `value` as they are.
    void Append(std::string_view value, std::string_view delimeter);

    // The layout a label gets when the component is first put on it: 200 by 40 with its anchors
    // kept, and no catching of pointer hits. Nothing for an empty handle.
    static void InitialTextSetup(Engine::Handle<Engine::UI::TextLabel> label);

protected:
    void Awake() override;

private:
    // The label on this object; logs an error naming the object when there is none.
    Engine::Handle<Engine::UI::TextLabel> Label() const;
    std::string LocalizedValue(std::string_view key) const;

    std::string _key;
    bool _upperCase = false;
};

}  // namespace BaseModule::Localization
