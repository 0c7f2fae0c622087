/*
 * Builds the text of a label from a key, its arguments, replacement pairs and added texts, and
 * writes it to the UILabel of the same object. The setters that take a key store these inputs and
 * then update at once, either directly or through LocalizeManager for a web text. mUsedWebText
 * remembers which way was used, so Refresh can repeat it when the component is enabled or the
 * language changes. Templates come in through a hook that is registered during static
 * initialisation.
 */
#include "system/localize_text.h"

#include "base/text.h"
#include "engine/scene/describe.h"
#include "engine/templates/template.h"
#include "engine/toolkit/ui_label.h"
#include "system/global_data.h"
#include "system/localize_manager.h"

namespace zqd {
namespace {

// A text or a member of an enumeration may be a key.
Value Resolve(const Value& argument) {
    std::string key;
    if (argument.Is<std::string>()) {
        key = argument.ToString();
    } else if (const std::optional<int64_t> number = argument.ToInteger();
               number && argument.ToString() != ToText(number)) {
        // An enumeration member prints its name where a plain number prints its digits, which
        // tells the two apart. A member Red of a type eColor is looked up as eColor_Red, while the
        // number 7 builds no key.
        key = TypeName(argument.Type()) + "_" + argument.ToString();
    }
    if (std::optional<std::string> text = GlobalData::FindLocalizeText(key)) return std::move(*text);
    return argument;
}

void BindTemplateText(UILabel& label, const std::string& key) {
    Ref<LocalizeText> text = label.GetComponent<LocalizeText>();
    if (!text) text = label.Object().AddComponent<LocalizeText>();
    text->m_Key = key;
    // A template means the scale and the spacing that it gives.
    text->m_bUseCustomSize = false;
    // UpdateText resets scale and spacing while m_bUseCustomSize is set, so the flag has to be
    // cleared before this call.
    text->UpdateText(key);
}

// The constant exists for its initialiser: the comma expression registers the hook and then yields
// true.
[[maybe_unused]] const bool kIsTextHookSet = (Template::SetTextHook(BindTemplateText), true);

}  // namespace

ZQD_DESCRIBE(LocalizeText) {
    ZQD_FIELDS(m_Key, m_bUseCustomSize);
    ZQD_HANDLERS(OnLocalizeUpdate);
}

void LocalizeText::OnEnabled() {
    // The template's key is taken over at the first enabling only, and not when code has set a key
    // before that.
    if (!std::exchange(mStarted, true) && mInternalKey.empty()) mInternalKey = m_Key;
    Refresh();
}

void LocalizeText::SetText(const StringKey& key, ValueList arguments) {
    SetTextWithReplace(key, {}, std::move(arguments));
}

void LocalizeText::SetTextWithReplace(const StringKey& key, List<LTReplaceData> pairs, ValueList arguments) {
    mInternalKey = key.ToString();
    mParams = std::move(arguments);
    mReplaceData = std::move(pairs);
    mUsedWebText = false;
    mWebTextKey.clear();
    UpdateText();
}

void LocalizeText::SetTextWeb(const std::string& key, ValueList arguments) {
    // UpdateText(text) may overwrite mInternalKey later, so a web refresh asks by the separate
    // mWebTextKey.
    mInternalKey = mWebTextKey = key;
    mParams = std::move(arguments);
    mReplaceData.Clear();
    mUsedWebText = true;
    UpdateWebText();
}

void LocalizeText::SetAddedText(bool front, List<std::string> texts) {
    (front ? mFrontAddedText : mBackAddedText) = std::move(texts);
}

void LocalizeText::UpdateText(std::string text) {
    mInternalKey = std::move(text);
    UpdateText();
}

void LocalizeText::UpdateText() {
    const Ref<UILabel> label = Label();
    if (!label) return;
    label->SetText(ComposeText());
    // The exchange clears the flag, so the reset happens once and a scale set afterwards survives
    // later updates. Without a label the flag stays set for the next try.
    if (std::exchange(m_bUseCustomSize, false)) {
        Object().SetLocalScale(Vector3::One());
        label->SetSpacing({0, label->Spacing().y});
    }
}

std::string LocalizeText::ComposeText() const {
    ValueList arguments;
    // The results go into a list of their own. mParams keeps the unresolved arguments, so a change
    // of language can look them up again.
    for (const Value& argument : mParams) arguments.Add(Resolve(argument));
    std::string text = GlobalData::GetLocalizeText(mInternalKey, arguments);

    // The pairs work in order on the formatted text, so a later pair also replaces what an earlier
    // one has put in.
    for (const auto& [source, replacement] : mReplaceData) {
        if (replacement) text = Replace(text, source, GlobalData::GetLocalizeText(replacement.value()));
    }
    // Each text is inserted at position 0: texts "1" and "2" before "T" give "21T", whereas behind
    // it they give "T12".
    for (const std::string& key : mFrontAddedText) text.insert(0, GlobalData::GetLocalizeText(key));
    for (const std::string& key : mBackAddedText) text += GlobalData::GetLocalizeText(key);
    return text;
}

void LocalizeText::UpdateWebText() {
    if (const Ref<LocalizeManager> manager = LocalizeManager::Find()) manager->ApplyWebLocalizeText(mWebTextKey, this);
}

void LocalizeText::Refresh() {
    mUsedWebText ? UpdateWebText() : UpdateText();
}

void LocalizeText::OnLocalizeUpdate() {
    Refresh();
    mLocalizeUpdateCallback();
}

Ref<UILabel> LocalizeText::Label() const {
    // The label is looked up on first use and then kept. As long as none is found, each call looks
    // again.
    if (!mLabel) mLabel = GetComponent<UILabel>();
    return mLabel;
}

std::string LocalizeText::GetText() const {
    return Label() ? Label()->Text() : "";
}

float LocalizeText::Alpha() const {
    return Label() ? Label()->Alpha() : 1;
}

void LocalizeText::SetAlpha(float value) {
    if (Label()) Label()->SetAlpha(value);
}

Color LocalizeText::GetColor() const {
    return Label() ? Label()->GetColor() : Color::White();
}

void LocalizeText::SetColor(Color color) {
    if (Label()) Label()->SetColor(color);
}

}  // namespace zqd
