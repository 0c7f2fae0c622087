/*
 * Fills one lobby entrance from its table row. Setup derives the sprite, object name, caption key
 * and badge key from the enum name of the content type, but asks about locks under the name from
 * ContentName. It also keeps the page and the type, which a click later hands back to that page.
 * The caption reports its changes to OnTextUpdated, so the frame's width follows the text.
 */
#include "screens/lobby/ui_main_contents_icon_item.h"

#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "player/player_data.h"
#include "screens/lobby/page_main.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"
#include "ui/widgets/ui_simple_icon_alarm.h"

namespace zqd {

namespace {

// The picture of a newly opened mode within the content, or none.
std::string SubModeSprite(eMainContentsType type) {
    if (type == eMainContentsType::Raid) return "icon_unlock_GuildCrackBoss";
    if (type == eMainContentsType::Arena) return "icon_unlock_ArenaLab";
    return {};
}

}  // namespace

ZQD_DESCRIBE(UIMainContentsIconItem) {
    ZQD_FIELDS(m_IconSprite, m_TextFrame, m_Text, m_TextFrameMargin, m_IconScale, m_SimpleIcon);
    ZQD_OPTIONAL_FIELDS(m_UnlockIcon);
    ZQD_HANDLERS(OnIconClicked);
}

// Lock queries take these names, while pictures and captions keep the enum name: a Duel entrance
// asks about "PvP_Duel2".
std::string UIMainContentsIconItem::ContentName(eMainContentsType type) {
    switch (type) {
        case eMainContentsType::EventDungeon: return "SpecialDungeon";
        case eMainContentsType::Raid: return "Raid_1";
        case eMainContentsType::Duel: return "PvP_Duel2";
        case eMainContentsType::Arena: return "PvP_Arena";
        default: return EnumName(type);
    }
}

// Neither badge has an alarm type until Setup chooses one.
void UIMainContentsIconItem::OnCreated() {
    m_SimpleIcon->m_AlarmTypeText.clear();
    if (m_UnlockIcon) m_UnlockIcon->m_AlarmTypeText.clear();
}

void UIMainContentsIconItem::Setup(const Ref<PAGE_Main>& page, const Shared<MainContentsIconInfo>& info) {
    mMainPage = page;
    mContentType = info->MainContentsType;
    const std::string type_name = EnumName(mContentType);

    const std::string picture = "LM_" + type_name;
    m_IconSprite->SetSpriteName(picture);
    // Back to the picture's own size before scaling, or a second Setup would scale twice: at scale
    // 2, a width of 100 would become 200 and then 400.
    m_IconSprite->MakePixelPerfect();
    m_IconSprite->SetDimensions(m_IconSprite->Width() * m_IconScale, m_IconSprite->Height() * m_IconScale);
    if (const Ref<UIButton> button = m_IconSprite->GetComponent<UIButton>()) button->SetNormalSprite(picture);

    SceneObject& icon = Object();
    icon.SetName("Content_" + type_name);
    icon.SetLocalPosition({info->IconPosition.x, info->IconPosition.y, icon.LocalPosition().z});

    m_Text->SetLocalizeUpdateCallback(Bind(this, &UIMainContentsIconItem::OnTextUpdated));
    m_Text->SetText("Main_Entrance_" + type_name);
    // Called directly too, so the width is right whether or not SetText has run the callback.
    OnTextUpdated();

    if (info->TextEnable) {
        m_TextFrame->SetAlpha(1);
        SceneObject& frame = m_TextFrame->Object();
        frame.SetLocalPosition({info->TextPosition.x, info->TextPosition.y, frame.LocalPosition().z});
        if (const Ref<UIButton> button = m_TextFrame->GetComponent<UIButton>()) button->SetNormalSprite(picture);
    } else {
        m_TextFrame->SetAlpha(0);
    }

    const std::string content = ContentName(mContentType);
    const PlayerData& account = PlayerData::Instance();
    const bool closed = account.IsLockedContent(content) || account.IsContentOpenWait(content, false);
    // Closed content gets no alarm type. The type is set ahead of StateUpdate, which refreshes the
    // badge.
    m_SimpleIcon->m_AlarmTypeText = closed ? "" : "main_" + type_name;
    m_SimpleIcon->StateUpdate();
    if (m_UnlockIcon) {
        const std::string sub_mode = SubModeSprite(mContentType);
        m_UnlockIcon->m_AlarmTypeText = "main_" + sub_mode;
        m_UnlockIcon->SetUIIconName(sub_mode);
        m_UnlockIcon->StateUpdate();
    }
}

void UIMainContentsIconItem::OnTextUpdated() {
    // A caption 180 wide with the default margin of 120 gives a frame of 300.
    m_TextFrame->SetWidth(m_Text->Label()->Width() + m_TextFrameMargin);
}

// Overrides the alpha that Setup took from TextEnable.
void UIMainContentsIconItem::ShowText(bool show) {
    m_TextFrame->SetAlpha(show ? 1 : 0);
}

void UIMainContentsIconItem::OnIconClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    // Before Setup there is no page, and a click only plays its sound.
    if (mMainPage) mMainPage->OnMainContentsClicked(mContentType);
}

}  // namespace zqd
