#pragma once

#include <optional>
#include <string>

#include "base/value.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "tables/client_string_data.h"

namespace zqd {

class UILabel;

// Shows a text key on the label beside it, again after every change of language. Wherever it takes a key, a plain text
// does too. A template's `text="KEY"` adds one; `class="LocalizeText"` does so without a key.
class LocalizeText : public Component {
    ZQD_COMPONENT(LocalizeText, Component);

public:
    using delLocalizeUpdateCallback = Action;

    struct LTReplaceData {
        std::string m_Source;
        // A key. Without one the pair is skipped.
        std::optional<std::string> m_Replace;
    };

    // An argument that is a key is replaced by its text.
    void SetText(const StringKey& key, ValueList arguments = {});
    void SetTextWithReplace(const StringKey& key, List<LTReplaceData> pairs, ValueList arguments = {});
    void SetTextWeb(const std::string& key, ValueList arguments = {});
    // Keys whose texts go in front of the text, the last one first, or behind it. They show from the next refresh on.
    void SetAddedText(bool front, List<std::string> texts);

    // Changes the key and keeps the arguments and replacements.
    void UpdateText(std::string text);
    void UpdateText();
    void UpdateWebText();
    void OnLocalizeUpdate();
    void SetLocalizeUpdateCallback(delLocalizeUpdateCallback callback) {
        mLocalizeUpdateCallback = std::move(callback);
    }

    // What the label shows.
    std::string GetText() const;
    // The template's key, and the one that is shown.
    const std::string& GetKey() const { return m_Key; }
    const std::string& InternalKey() const { return mInternalKey; }
    Ref<UILabel> Label() const;

    float Alpha() const;
    void SetAlpha(float value);
    Color GetColor() const;
    void SetColor(Color color);

    std::string m_Key;
    // Has the next refresh reset the object's scale and the label's letter spacing.
    bool m_bUseCustomSize = true;

private:
    void OnEnabled() override;

    void Refresh();
    std::string ComposeText() const;

    bool mStarted = false;
    std::string mInternalKey;
    ValueList mParams;
    bool mUsedWebText = false;
    std::string mWebTextKey;
    List<LTReplaceData> mReplaceData;
    List<std::string> mFrontAddedText;
    List<std::string> mBackAddedText;
    mutable Ref<UILabel> mLabel;
    delLocalizeUpdateCallback mLocalizeUpdateCallback;
};

using LTReplaceData = LocalizeText::LTReplaceData;

}  // namespace zqd
