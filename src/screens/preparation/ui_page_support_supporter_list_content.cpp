/*
 * Fills one supporter entry from a card record and keeps its select button in step with the clock.
 * Setup resets the entry, picks a branch by the record's run-time type and sends a resting card
 * through ShowWait, which sets the wait and advert flags. UpdateSelect, OnClickCheck and
 * OnLateUpdate decide by those flags, and ButtonEnabled paints the button. A click hands the entry
 * to the manager or starts the advert, whose outcome returns through ADResultCallback. Init has to
 * run first for the manager and the small card to be present.
 */
#include "screens/preparation/ui_page_support_supporter_list_content.h"

#include "base/format.h"
#include "base/guards.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "flows/ui_ad_reward.h"
#include "net/packets/account_enums.h"
#include "net/packets/battle_card.h"
#include "net/packets/guild.h"
#include "net/packets/guild_battle.h"
#include "net/packets/purchase_enums.h"
#include "net/packets/social.h"
#include "player/player_ad_reward_data.h"
#include "player/player_card_data.h"
#include "player/player_dungeon_data.h"
#include "player/player_friend_data.h"
#include "player/player_guild_data.h"
#include "screens/preparation/page_support.h"
#include "screens/preparation/ui_page_support_supporter_list.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/widgets/ui_card_small.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_game_buff_tip.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIPageSupportSupporterListContent) {
    ZQD_FIELDS(m_CardParent, m_PlayerName, m_CardName, m_CardType, m_OutLine, m_SelectBtn, m_SelectBtnDisabler,
               m_SelectBtnNormalRoot, m_SelectBtnSprite, m_SelectBtnIcon, m_SelectBtnText, m_SelectBtnAdRoot,
               m_AdReward, m_LeftTimeText, m_PaymentRoot, m_PaymentText, m_Restraint);
    ZQD_HANDLERS(OnClickCheck);
}

namespace {

// The finish test, the countdown and the enable checks all read this one clock, so their answers
// can be compared.
DateTime Now() {
    return HalvTime::REAL_TIME();
}

}  // namespace

// Once the small card has been found, a repeated Init changes only the manager. If m_CardParent
// has no child, mCardSmall stays null and ShowCard leaves that part out.
void UIPageSupportSupporterListContent::Init(Ref<UIPageSupportSupporterList> list) {
    mManager = std::move(list);
    if (!mCardSmall && m_CardParent->ChildCount() > 0)
        mCardSmall = m_CardParent->Children()[0]->GetComponent<UI_CardSmall>();
}

// Worked out from the stored finish time on each call, so the countdown does not drift with the
// frame rate.
std::string UIPageSupportSupporterListContent::RemainingTime() const {
    return HalvTime::ParserShort(mSupportWaitFinishTime - Now(), false);
}

void UIPageSupportSupporterListContent::SetupVideo(int ad_idn, const std::string& message_key, std::string tag) {
    m_AdReward->Setup(message_key, {}, {}, ad_idn, eAdType::AdMob,
                      Bind(this, &UIPageSupportSupporterListContent::ADResultCallback), {}, {}, std::move(tag));
    // Written at once, because OnLateUpdate may take up to a second to refresh it.
    m_AdReward->SetText(RemainingTime());
}

// With a video the advert control carries the time, so the plain label keeps the alpha of 0 that
// Setup gave it.
void UIPageSupportSupporterListContent::ShowRestTime(bool has_video) {
    if (has_video) return;
    m_LeftTimeText->SetAlpha(1);
    m_LeftTimeText->SetText(RemainingTime());
}

// Expects mHasAdReward to be false on entry, as Setup leaves it, since this method only raises it.
// The finish time is stored before SetupVideo and ShowRestTime run because both format it.
void UIPageSupportSupporterListContent::ShowWait(DateTime finish, int ad_idn, const std::string& message_key,
                                                 std::string tag, bool video_usable) {
    mHasWaittime = true;
    mSupportWaitFinishTime = finish;
    // An ad_idn below 1, or an advert whose type is None, leaves the entry with a plain countdown
    // and a disabled button.
    if (ad_idn >= 1 && PlayerAdRewardData::Instance().IsAdEnabled(ad_idn) != eAdType::None) {
        mHasAdReward = true;
        SetupVideo(ad_idn, message_key, std::move(tag));
    }
    ShowRestTime(mHasAdReward);
    ButtonEnabled(false, mHasAdReward, video_usable);
}

// An entry may be filled again, so whatever an earlier record left in the flags and alphas is
// cleared first. The button starts open and only ShowWait closes it. With a null record nothing
// more is filled in, and OnClickCheck ignores the entry.
void UIPageSupportSupporterListContent::Setup(Shared<CS_CardBaseShortData> record, bool selected) {
    mCardData = std::move(record);
    m_PaymentRoot->SetAlpha(0);
    m_LeftTimeText->SetAlpha(0);
    mHasAdReward = false;
    mHasWaittime = false;
    mIsRestraint = false;
    m_Restraint->SetAlpha(0);
    std::string name;
    ButtonEnabled(true, false, true);
    if (!mCardData) return;

    if (const auto friend_card = As<CS_SupportFriendCardData>(mCardData)) {
        name = friend_card->nickname;
        if (!CheckEnableButton(mCardData)) {
            const auto config = PlayerFriendData::Instance().FriendConfig();
            // The wait ends at a time the record derives from the configured minutes. The tag
            // joins the supporter type and the friend's index, so index 42 gives a tag ending in
            // ":42". An advert can be present yet unusable for now, which is why CheckEnableAD is
            // asked separately.
            ShowWait(friend_card->GetEnableSupportTime(config->friend_support_timeout_minutes), config->ad_idn,
                     "PAGE_Support_AdRewardGMSupportConfirm",
                     Format("{0}:{1}", EnumName(eSUPPORTER_TYPE::Friend), friend_card->friend_idx),
                     CheckEnableAD(mCardData));
        }
    } else if (const auto gm = As<CS_SupportGMCardData>(mCardData)) {
        name = gm->nickname.empty() ? GlobalData::GetLocalizeText("PAGE_Support_FriendGMDefaultName") : gm->nickname;
        if (!CheckEnableButton(mCardData)) {
            const PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
            // The last support time belongs to the player, not to the record, so GM entries share
            // one wait: support at 12:00 with a timeout of 30 minutes ends at 12:30. The final
            // true agrees with CheckEnableAD, which does not limit this type.
            ShowWait(dungeons.m_LastGMSupportTime.AddMinutes(dungeons.m_GMSupportTimeoutMin), gm->ad_idn,
                     "PAGE_Support_AdRewardGMSupportConfirm", {}, true);
        }
    } else if (const auto mercenary = As<CS_SupportMercenaryCardData>(mCardData)) {
        name = mercenary->nickname;
        // Needs no wait branch, because CheckEnableButton returns true for a mercenary.
        ShowPrice(mercenary->price_gold);
    } else if (const auto guild_friend = As<CS_SupportGuildFriendCardData>(mCardData)) {
        const PlayerGuildData& guild = PlayerGuildData::Instance();
        // The record holds only the member's index, so the name comes from the guild's list. A
        // member who is not found there leaves the name empty, and the card's own name is shown.
        const auto member = guild.FindGuildUser(guild_friend->guild_friend_idx);
        name = member ? member->nickname : std::string();
        if (!CheckEnableButton(mCardData)) {
            const CS_GuildFriendsConfig& config = *guild.GuildConfig()->friends_config;
            ShowWait(guild_friend->GetEnableSupportTime(config.support_timeout_minutes), config.ad_idn,
                     "PAGE_Support_AdRewardSupportConfirm",
                     Format("{0}:{1}", EnumName(eSUPPORTER_TYPE::GuildFriend), guild_friend->guild_friend_idx),
                     CheckEnableAD(mCardData));
        }
    }
    // A player's name is shown as typed; the card's name from the tables stands in for none.
    m_PlayerName->SetText(name.empty() ? PlayerCardData::GetName(mCardData->card_idn) : PlayerText(name).ToString());
    ShowCard();
    // Has to follow the branches above, because UpdateSelect turns down a choice according to the
    // flags they set.
    UpdateSelect(selected);
}

// The label gets the undiscounted price first, and the buff tip is then given that same price and
// the list of discounts. Only modes with a mercenary discount of their own get a tip; without a
// manager the mode is _None_, which ends in the default case.
void UIPageSupportSupporterListContent::ShowPrice(int32_t price_gold) {
    m_PaymentRoot->SetAlpha(1);
    m_PaymentText->SetText(ToText(price_gold, "N0"));
    List<eGameBuffType> buffs{eGameBuffType::AllMercenaryDiscount};
    bool tip = true;
    switch (mManager ? mManager->PageSupport()->BattleMode() : eBattleMode::_None_) {
        case eBattleMode::EventDungeon: buffs.Add(eGameBuffType::EventDungeonMercenaryDiscount); break;
        case eBattleMode::SoulTower2: buffs.Add(eGameBuffType::SoulTower2MercenaryDiscount); break;
        case eBattleMode::WorldDungeon:
        case eBattleMode::ZuriredirDungeon: buffs.Add(eGameBuffType::WorldDungeonMercenaryDiscount); break;
        default: tip = false; break;
    }
    if (tip) UIGameBuffTip::CheckGameBuffTip(&m_PaymentText->Object(), price_gold, false, buffs);
}

// Reads mCardData without a test, so Setup returns on a null record before calling it. A card_idn
// missing from the tables shows "invalid" and leaves the small card as it was.
void UIPageSupportSupporterListContent::ShowCard() {
    const Shared<CardInfo> info = CardInfoManager::Instance().GetInfoByIntKey(mCardData->card_idn);
    if (!info) {
        m_CardName->SetText("invalid");
        m_CardType->SetText("invalid");
        return;
    }
    if (mCardSmall) mCardSmall->Setup(mCardData, info, false);
    const std::string card_name = GlobalData::GetLocalizeText(info->NameKey);
    // Level 30 with enchant 2 reads "Lv.30 Name (+2)"; with enchant 0 the bracket is dropped.
    m_CardName->SetText(mCardData->enchant > 0
                            ? Format("Lv.{0} {1} (+{2})", mCardData->level, card_name, int{mCardData->enchant})
                            : Format("Lv.{0} {1}", mCardData->level, card_name));
    m_CardType->SetText(Format("{0} {1}", PlayerCardData::GetCardTypeName(info->GetMainCardType()),
                               PlayerCardData::GetRaceName(info->RaceType)));
}

// Paints one of three states: open, resting with an advert, or resting without one. The usable
// flag disables the button only in the advert state. mHasAdReward is not touched here, so callers
// that open the button clear it themselves.
void UIPageSupportSupporterListContent::ButtonEnabled(bool enable, bool has_video, bool video_usable) {
    if (enable) {
        m_SelectBtnNormalRoot->SetAlpha(1);
        m_SelectBtnAdRoot->SetAlpha(0);
        m_SelectBtnDisabler->SetDisable(false);
        m_LeftTimeText->SetAlpha(0);
        mHasWaittime = false;
    } else if (has_video) {
        m_SelectBtnNormalRoot->SetAlpha(0);
        m_SelectBtnAdRoot->SetAlpha(1);
        m_SelectBtnDisabler->SetDisable(!video_usable);
        mHasWaittime = true;
    } else {
        m_SelectBtnNormalRoot->SetAlpha(1);
        m_SelectBtnAdRoot->SetAlpha(0);
        m_SelectBtnDisabler->SetDisable(true);
        mHasWaittime = true;
    }
    // Kept so that OnLateUpdate repaints the button only when the answer changes.
    mLastUseableAD = video_usable;
}

// Record types without a wait, such as mercenaries, count as enabled. Null counts as not enabled,
// so an advert result that arrives after UnInit leads to Setup, which stops at the null record.
bool UIPageSupportSupporterListContent::CheckEnableButton(const Shared<CS_CardBaseShortData>& record) {
    if (!record) return false;
    const DateTime now = Now();
    if (const auto friend_card = As<CS_SupportFriendCardData>(record))
        return PlayerFriendData::Instance().IsSupportEnable(*friend_card, now);
    if (As<CS_SupportGMCardData>(record)) return PlayerDungeonData::Instance().IsGMSupportEnable(now);
    if (const auto guild_friend = As<CS_SupportGuildFriendCardData>(record))
        return PlayerGuildData::Instance().IsSupportEnable(*guild_friend, now);
    return true;
}

// Only friends and guild friends have a limit on adverts here; other records pass.
bool UIPageSupportSupporterListContent::CheckEnableAD(const Shared<CS_CardBaseShortData>& record) {
    if (!record) return false;
    const DateTime now = Now();
    if (const auto friend_card = As<CS_SupportFriendCardData>(record))
        return PlayerFriendData::Instance().IsSupportADEnable(*friend_card, now);
    if (const auto guild_friend = As<CS_SupportGuildFriendCardData>(record))
        return PlayerGuildData::Instance().IsSupportADEnable(*guild_friend, now);
    return true;
}

// Call it after Setup, which clears the restraint and opens the button again.
void UIPageSupportSupporterListContent::SetRestraint(bool not_allowed) {
    mIsRestraint = not_allowed;
    if (!not_allowed) {
        m_Restraint->SetAlpha(0);
        return;
    }
    // The rest time, when shown, says enough.
    if (m_LeftTimeText->Alpha() < 1) m_Restraint->SetAlpha(1);
    m_SelectBtnDisabler->SetDisable(true);
}

// The outline is the only record of the choice; UpdateSelect sets its index to 1 or 0.
bool UIPageSupportSupporterListContent::IsChosen() const {
    return m_OutLine->ActiveIndex() == 1;
}

// Choosing is refused for a restrained entry and for one resting without an advert, while taking a
// choice back goes through in any state.
void UIPageSupportSupporterListContent::UpdateSelect(bool chosen) {
    if (chosen) {
        if ((mHasWaittime && !mHasAdReward) || mIsRestraint) return;
        m_SelectBtnSprite->SetActiveIndex(1);
        m_SelectBtnIcon->SetActiveIndex(1);
        m_OutLine->SetActiveIndex(1);
        m_SelectBtnText->SetText("PAGE_Support_SupportUnSelect");
        return;
    }
    m_SelectBtnSprite->SetActiveIndex(0);
    m_SelectBtnIcon->SetActiveIndex(0);
    m_OutLine->SetActiveIndex(0);
    m_SelectBtnText->SetText("PAGE_Support_SupportSelect");
}

void UIPageSupportSupporterListContent::OnClickCheck() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mIsRestraint || (mHasWaittime && !mHasAdReward) || !mCardData) return;
    if (!mHasAdReward) {
        if (mManager) mManager->OnSupportCardSelected(this);
        return;
    }
    // Asked afresh, since mLastUseableAD can be about a second old.
    if (CheckEnableAD(mCardData)) m_AdReward->OnAdClicked();
}

// A result counts only when the advert both succeeded and gave its reward. If the card is still
// resting after that, Setup rebuilds the entry with the current wait; otherwise the card is
// selected at once, without a second click.
void UIPageSupportSupporterListContent::ADResultCallback(bool success, bool rewarded) {
    if (!success || !rewarded) return;
    if (!CheckEnableButton(mCardData)) {
        Setup(mCardData, false);
        return;
    }
    mHasAdReward = false;
    ButtonEnabled(true, false, true);
    if (mManager) mManager->OnSupportCardSelected(this);
}

void UIPageSupportSupporterListContent::OnLateUpdate() {
    if (!mHasWaittime || mIsRestraint || !mCardData) return;
    // Tested on each frame, before the once-a-second part, so the button opens promptly. A finish
    // time equal to now already counts as over.
    if (mSupportWaitFinishTime <= Now()) {
        mHasAdReward = false;
        ButtonEnabled(true, false, true);
        return;
    }
    // Unscaled time keeps the refresh going when game time is slowed. Setting the counter to zero
    // drops the fraction above one second, which does no harm because the text is computed from
    // the clock.
    tmpCheckSeconds += Time::UnscaledDelta();
    if (tmpCheckSeconds < 1) return;
    tmpCheckSeconds = 0;
    if (mHasAdReward) {
        const bool usable = CheckEnableAD(mCardData);
        if (usable != mLastUseableAD) ButtonEnabled(false, true, usable);
        m_AdReward->SetText(RemainingTime());
    } else {
        m_LeftTimeText->SetText(RemainingTime());
    }
}

}  // namespace zqd
