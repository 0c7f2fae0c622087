/*
 * Adds the marks of the quick selection to a middle-card row and reports its clicks to the opener.
 * The setters go through TakeMarks, which builds the marks only when one is to be shown; hiding
 * marks that do not exist yet needs no work. Init must run before use, since it takes the
 * callback, makes the card and brings a reused row back to its plain look.
 */
#include "ui/widgets/ui_card_quick_selection_item.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_card_middle.h"

namespace zqd {

ZQD_DESCRIBE(UICardQuickSelectionItem) {
    ZQD_FIELDS(m_CardMiddleScale, m_Collider);
    ZQD_OPTIONAL_FIELDS(m_Marks, m_CheckIcon, m_TagIcon, m_TagText, m_DisableImg, m_RedBlockImg, m_BanMark);
    ZQD_HANDLERS(OnClicked);
}

namespace {

template <class T>
void Find(const SceneObject& holder, std::string_view name, Ref<T>& field) {
    // A name that is not found leaves the field as it was.
    if (const Ref<SceneObject> found = holder.FindDescendant(name)) field = found->GetComponent<T>();
}

}  // namespace

// A holder whose content waits for its first show (`content="@..."`) takes it when a mark is first shown: the marks
// are found in it by name, as a template's content cannot reach this component. Until then every mark is hidden.
bool UICardQuickSelectionItem::TakeMarks(bool make) {
    // m_CheckIcon stands for the whole set: once it is bound, the setters use the other marks too,
    // so content that has it needs them as well.
    if (m_CheckIcon) return true;
    if (!make || !m_Marks) return false;
    SceneObject& holder = m_Marks->Object();
    holder.EnsureBuilt();
    Find(holder, "m_RedBlockImg", m_RedBlockImg);
    Find(holder, "m_DisableImg", m_DisableImg);
    Find(holder, "m_CheckIcon", m_CheckIcon);
    Find(holder, "m_TagIcon", m_TagIcon);
    Find(holder, "m_TagText", m_TagText);
    Find(holder, "m_BanMark", m_BanMark);
    // A sprite given early is applied once and then forgotten, so it cannot overwrite a later one.
    if (m_TagIcon && mTagSprite) m_TagIcon->SetSpriteName(*std::exchange(mTagSprite, std::nullopt));
    return m_CheckIcon != nullptr;
}

void UICardQuickSelectionItem::Init(delegateSelected callback) {
    mCallback = std::move(callback);
    UICardMiddleListItem::Init();
    SetSelected(false);
    SetTag(false, "");
    // The card exists only after the base Init, so the scale is set here.
    mCardMiddle->Object().SetLocalScale(m_CardMiddleScale);
    SetEnable(true);
    SetRedBlock(false);
    SetBanMark(false, "", "");
}

void UICardQuickSelectionItem::UnInit() {
    mCallback = nullptr;
    UICardMiddleListItem::UnInit();
}

void UICardQuickSelectionItem::SetSelected(bool selected) {
    if (TakeMarks(selected)) m_CheckIcon->SetAlpha(selected ? 1 : 0);
}

void UICardQuickSelectionItem::SetTag(bool show, const std::string& text_key) {
    if (!TakeMarks(show)) return;
    m_TagIcon->SetAlpha(show ? 1 : 0);
    if (show) m_TagText->SetText(text_key);
}

void UICardQuickSelectionItem::SetTag(bool show, const std::string& text_key, const std::string& outline_color) {
    SetTag(show, text_key);
    // While hidden, the marks may not be made yet and m_TagText may be null.
    if (!show) return;
    if (const Ref<UILabel> caption = m_TagText->GetComponent<UILabel>()) {
        caption->SetEffectColor(UIColor::GetColor(outline_color));
    }
}

void UICardQuickSelectionItem::SetTagkImg(const std::string& sprite) {
    if (!TakeMarks(false)) {
        mTagSprite = sprite;
        return;
    }
    m_TagIcon->SetSpriteName(sprite);
}

void UICardQuickSelectionItem::SetEnable(bool enable) {
    // Asks with the opposite of `enable`, as the mark is for the disabled look; the collider is
    // switched whether or not the marks exist.
    if (TakeMarks(!enable)) m_DisableImg->SetAlpha(enable ? 0 : 0.5f);
    m_Collider->SetEnabled(enable);
}

void UICardQuickSelectionItem::SetRedBlock(bool show) {
    if (TakeMarks(show)) m_RedBlockImg->SetEnabled(show);
}

void UICardQuickSelectionItem::SetBanMark(bool show, const std::string& sprite, const std::string& text_key) {
    if (!TakeMarks(show)) {
        // The same store as in SetTagkImg: ban mark and tag share one icon, so the last sprite
        // given wins.
        mTagSprite = sprite;
        return;
    }
    m_BanMark->SetEnabled(show);
    m_RedBlockImg->SetEnabled(show);
    m_TagIcon->SetSpriteName(sprite);
    m_TagIcon->SetAlpha(show ? 1 : 0);
    if (show) m_TagText->SetText(text_key);
}

void UICardQuickSelectionItem::OnClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mCallback) mCallback(this);
}

}  // namespace zqd
