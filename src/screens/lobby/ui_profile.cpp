/*
 * Draws the account's block from PlayerData and keeps it current through the UpdateAccount event.
 * Init gathers the buff icons that lie under the grid; Begin applies the nickname settings, draws
 * once and subscribes; UnInit takes back both the icons and the subscription. UpdateValue is what
 * the event runs, while the picture and the buff row have updates of their own that it does not
 * touch. A long press and a click on the picture open the same tooltip and share a flag, so that
 * one touch opens it once.
 */
#include "screens/lobby/ui_profile.h"

#include <cmath>

#include "base/format.h"
#include "base/guards.h"
#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/account_enums.h"
#include "net/packets/config.h"
#include "player/player_data.h"
#include "player/player_game_buff_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "qjlib/qjx_text.h"
#include "screens/lobby/ui_in_game_buff_icon.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "system/url_data.h"
#include "tables/card_info.h"
#include "title/login/popup_nickname.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

namespace {

constexpr char kDefaultPicture[] = "Images/user_profile_default";

// A range of experience that starts and ends at the same number gives no fraction.
float ExperienceFraction() {
    // Zero divided by zero comes out as NaN and is shown as an empty gauge; a positive amount
    // divided by zero comes out as infinity and is shown as a full one.
    const float fraction = PlayerData::Instance().GetAccountNextLevelExpAmount();
    if (std::isnan(fraction)) return 0;
    if (std::isinf(fraction) && fraction > 0) return 1;
    return fraction;
}

bool BelowMaxLevel() {
    const PlayerData& account = PlayerData::Instance();
    const Shared<CS_GameConfig> config = account.GameConfig();
    // Without a config no maximum is known, and the level counts as below it. With a maximum of
    // 60, level 59 is below and level 60 is not.
    return !config || account.AccountLevel() < config->account_level_max;
}

void OpenTextTooltip(const Ref<UIWidget>& at, const std::string& text) {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    const auto tooltip = TooltipProperty::POP<TooltipDynamicTextProperty>();
    tooltip->SetCharacterSpacing(0, 4);
    tooltip->Setup(at, {}, {text});
    TooltipManager::Instance().Open(tooltip);
}

}  // namespace

ZQD_DESCRIBE(UIProfile) {
    ZQD_FIELDS(m_ProfileImage, m_ProfileTooltipWidget, m_AccountNickname, m_AccountNicknameWidths,
               m_AccountNicknameChangeBtn, m_AccountLevel, m_AccountExpGauge, m_Shining, m_AccountExpText,
               m_GameBuffGrid);
    ZQD_HANDLERS(OnClickGuage, OnNicknameChangeClicked, OnNicknameClicked, Tooltip_Draw, OnPress, OnClick);
}

void UIProfile::Init() {
    // Emptied first, so that a second Init does not list the icons twice.
    mGameBuffIconList.Clear();
    for (const Ref<SceneObject>& child : m_GameBuffGrid->Children()) {
        const Ref<UIInGameBuffIcon> icon = child->GetComponent<UIInGameBuffIcon>();
        // Children without the component are skipped, so a place in mGameBuffIconList counts icons
        // and not children of the grid.
        if (!icon) continue;
        icon->Init(this);
        mGameBuffIconList.Add(icon);
    }
    LayoutBox::LayOutUnder(*m_GameBuffGrid);
}

void UIProfile::UnInit() {
    for (const Ref<UIInGameBuffIcon>& icon : mGameBuffIconList) {
        if (icon) icon->UnInit();
    }
    mGameBuffIconList.Clear();
    // Names the same object and method as the subscription made in Begin. Left in place, a later
    // account update would still call into a profile that has been taken down.
    PlayerData::Instance().UpdateAccount -= Bind(this, &UIProfile::UpdateValue);
    m_ProfileImage->UnSet();
}

void UIProfile::Begin() {
    const Shared<CS_GameConfig> config = PlayerData::Instance().GameConfig();
    // The nickname counts as changeable unless a config is there and carries the flag. A fixed
    // name takes the x width and hides the change button; a changeable one takes the y width and
    // shows it.
    const bool fixed =
        config && config->nickname_config && config->nickname_config->HasFlag(eNicknameChangeFlag::DisableChange);
    m_AccountNickname->SetWidth(RoundToInt(fixed ? m_AccountNicknameWidths.x : m_AccountNicknameWidths.y));
    m_AccountNicknameChangeBtn->SetAlpha(fixed ? 0 : 1);

    UpdateValue();
    PlayerData::Instance().UpdateAccount += Bind(this, &UIProfile::UpdateValue);
    // Set before the first UpdateProfileImage, which hands the loader empty strings when there is
    // no key card.
    m_ProfileImage->m_DefaultImageResourcePath = kDefaultPicture;
    UpdateProfileImage();
}

void UIProfile::UpdateProfileImage() {
    const Shared<CardInfo> card =
        CardInfoManager::Instance().GetInfoByIntKey(PlayerData::Instance().AccountKeyCardIDN());
    if (!card) {
        m_ProfileImage->UnSet();
        m_ProfileImage->Setup("", "");
        return;
    }
    const URLData::Image image = URLData::GetCardImageURL(eCARD_IMAGE_TYPE::ISIZE, card->ImageID);
    // The tag tells whether this picture is already loaded; repeated updates with the same key
    // card leave the loader alone.
    if (image.tag == m_ProfileImage->ImageTag()) return;
    m_ProfileImage->UnSet();
    m_ProfileImage->Setup(image.tag, image.url, image.file_path);
}

void UIProfile::UpdateValue() {
    const PlayerData& account = PlayerData::Instance();
    m_AccountNickname->SetText(PlayerText(account.AccountNickName()));
    m_AccountLevel->SetText(ToText(account.AccountLevel()));
    // At the maximum level the gauge is full, whatever the experience says.
    const float fill = BelowMaxLevel() ? ExperienceFraction() : 1;
    m_AccountExpGauge->SetFillAmount(fill);
    SceneObject& shine = m_Shining->Object();
    const Vector3 at = shine.LocalPosition();
    // Keeps the shine at the filled end of the gauge: with a width of 200 and a fill of 0.25 it
    // lies at x 50. Its y and z stay as they are.
    shine.SetLocalPosition({fill * static_cast<float>(m_AccountExpGauge->Width()), at.y, at.z});
    UpdateEXP();
}

void UIProfile::UpdateEXP() {
    const bool below_max = BelowMaxLevel();
    // The text has two modes, a percentage with two decimals or the experience still missing. At
    // the maximum level the first gives way to the maximum-level text and the second shows 0.
    if (mbShowLevelOnPercent) {
        m_AccountExpText->SetText(below_max ? QJX_Text::PercentDetailString(ExperienceFraction(), 2)
                                            : GlobalData::GetLocalizeText("Main_MAXLevel"));
        return;
    }
    m_AccountExpText->SetText("Main_LeftExp", {below_max ? PlayerData::Instance().GetLeftExpOnLevelUp() : 0});
}

void UIProfile::OnClickGuage() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    mbShowLevelOnPercent = !mbShowLevelOnPercent;
    // The gauge and the shine do not depend on the mode, so the text alone is drawn again.
    UpdateEXP();
}

void UIProfile::UpdateGameBuffs() {
    PlayerData& account = PlayerData::Instance();
    int place = 0;
    // The protection notice takes the first icon when it is enabled, and the buffs then start at
    // the second.
    if (account.HasFlag_CheckUpdateData3(eCheckUpdateDataFlag3::AddictionProtectEnabled) &&
        !mGameBuffIconList.IsEmpty()) {
        mGameBuffIconList[0]->SetupAddictionProtect();
        place = 1;
    }
    PlayerGameBuffData& buffs = PlayerGameBuffData::Instance();
    const bool none_held = buffs.IsEmpty();
    for (const eGameBuffIconCategory category : EnumValues<eGameBuffIconCategory>()) {
        const SharedRecords<CS_GameBuffData> list = none_held ? nullptr : buffs.GetGameBuff(category);
        // A category that lost its last buff is no longer waiting to be looked at.
        if (!list || list->IsEmpty()) buffs.MarkSeen(category);
        // Categories take the icons in the order of the enum. With three icons and the protection
        // notice shown, two categories find a place. The loop still runs on past the last icon,
        // because empty categories further down must be marked as seen too.
        if (none_held || !list || list->IsEmpty() || place >= mGameBuffIconList.Count()) continue;
        mGameBuffIconList[place++]->Setup(category, *list);
    }
    if (none_held) return;
    buffs.ResetBuffUpdateType();
    LayoutBox::LayOutUnder(*m_GameBuffGrid);
}

void UIProfile::GameBuffRemove(const Ref<UIInGameBuffIcon>& buff_icon) {
    // The icon stays in the list and is merely set up without a category, so the next
    // UpdateGameBuffs can use its place again.
    buff_icon->Setup(eGameBuffIconCategory::none, {});
    LayoutBox::LayOutUnder(*m_GameBuffGrid);
}

void UIProfile::OnNicknameChangeClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    const Shared<CS_GameConfig> config = PlayerData::Instance().GameConfig();
    // Without a configured cost there is no price to offer, and the popup stays shut.
    if (!config || !config->nickname_config || !config->nickname_config->change_cost_point) return;
    POPUP_Nickname::OpenPopupChangeByCostPoint(config->nickname_config->change_cost_point, {});
}

void UIProfile::OnNicknameClicked() {
    OpenTextTooltip(m_AccountNickname, PlayerData::Instance().AccountNickName());
}

void UIProfile::Tooltip_Draw(bool bShow) {
    if (!bShow) return;
    // Tells the OnClick that may follow the same press that the tooltip has been shown.
    mTooltipShownByPress = true;
    OpenKeyCardTooltip();
}

void UIProfile::OnPress(bool pressed) {
    // Cleared when a new press begins and not when it is released, because OnClick still has to
    // read the flag after the release.
    if (pressed) mTooltipShownByPress = false;
}

// A touch on the picture says what the long press says, unless that press has already said it.
void UIProfile::OnClick() {
    if (mTooltipShownByPress) return;
    OpenKeyCardTooltip();
}

void UIProfile::OpenKeyCardTooltip() {
    const std::string lines = GlobalData::GetLeaderBuffDesc(PlayerData::Instance().AccountKeyCardIDN());
    OpenTextTooltip(m_ProfileTooltipWidget, GlobalData::GetLocalizeText("Main_KeyCardTooltipTitle", lines));
}

}  // namespace zqd
