/*
 * Runs one reward card of a raid's result from face down to opened. Init resets it,
 * SetSelectEnabled opens it for touches, and OnCardSelect reports its position through a callback.
 * OnRewardSelected then records and shows who picked it, and Setup fills in the reward and plays
 * the opening, which ends in OnOpenFinished. The later steps for experience and level-up compare
 * mPlayerIndex with the player's own index, so they act only on the player's own card.
 */
#include "screens/raid/widgets/ui_raid_reward_card.h"

#include "base/format.h"
#include "base/guards.h"
#include "engine/assets/asset.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/clip_player.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/card_data.h"
#include "net/packets/raid_room.h"
#include "net/packets/reward.h"
#include "player/battle_data.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "qjlib/qjx_bytes.h"
#include "system/global_data.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_card_small.h"
#include "ui/widgets/ui_game_buff_tip.h"
#include "ui/widgets/ui_reward_list_item.h"

namespace zqd {

namespace {

constexpr float kAppearSeconds = 0.2f;
constexpr float kPickFadeSeconds = 0.5f;
constexpr int kCardDepthStep = 20;

// The loader is emptied first, so a missing asset or a picture that fails to load leaves the face
// blank instead of showing the former one.
void LoadFace(const Ref<QJUI_ImageLoader>& loader, const Shared<TextAsset>& bytes) {
    loader->UnSet();
    if (!bytes) return;
    if (const Shared<Texture> picture = QJX_Bytes::ImageLoad(bytes, false)) loader->SetupByTexture(picture);
}

}  // namespace

ZQD_DESCRIBE(UIRaid_RewardCard) {
    ZQD_FIELDS(m_Animation, m_SelectMark, m_PlayerInfo, m_RewardRoot, m_SelectLight, m_BackIMGLoader, m_Back,
               m_FrontIMGLoader, m_Front, m_RewardName, m_PlayerCardSlot, m_RewardExpIcon, m_RewardExpAmountText,
               m_playerName, m_playerFriendName, m_LeaderBonus, m_UIRewardItem);
    // These may be unset: LoadFace accepts a null asset, and m_PickWaiting is tested before each
    // use.
    ZQD_OPTIONAL_FIELDS(m_BackIMGAsset, m_FrontIMGAsset, m_PickWaiting);
    ZQD_HANDLERS(OnCardSelect);
}

void UIRaid_RewardCard::Init(int position, bool forced_select_disable) {
    mForcedSelectDisable = forced_select_disable;
    LoadFace(m_BackIMGLoader, m_BackIMGAsset);
    LoadFace(m_FrontIMGLoader, m_FrontIMGAsset);
    mIsBonusCard = false;
    m_SelectLight->SetAlpha(0);
    m_SelectMark->SetAlpha(1);
    m_PlayerInfo->SetAlpha(0);
    if (m_PickWaiting) m_PickWaiting->SetAlpha(1);
    m_Back->SetAlpha(1);
    m_Front->SetAlpha(0.01f);
    // -1 stands for no picker yet. Setup compares the reward's player_idx with this to see whether
    // the pick has been recorded.
    mPlayerIndex = -1;
    mPosition = position;
    m_playerName->SetText("");
    SetSelectEnabled(false);
    m_LeaderBonus->SetAlpha(0);
    MakePlayerCard();
    m_RewardExpIcon->SetAlpha(0);
    m_RewardExpAmountText->SetText("");
    mHasRewardExp = false;
    mIsOpenFinished = false;
    m_UIRewardItem->SetupEmpty();
}

// Keeps a card it already has, so Init and OnRewardSelected can both call it. After
// ReleasePlayerCard, or when an earlier attempt got no card, the next call tries to take one
// again.
void UIRaid_RewardCard::MakePlayerCard() {
    if (mPlayerCardInfo) return;
    mPlayerCardInfo = PrefabManager::Instance().TakeUI<UI_CardSmall>(m_PlayerCardSlot);
    if (!mPlayerCardInfo) return;
    mPlayerCardInfo->AddWidgetsDepth(kCardDepthStep, -1);
    mPlayerCardInfo->ClickEnable(false, {});
}

// Keeps the flag that OnCardSelect tests and the visible mark in step; mForcedSelectDisable still
// blocks touches when this is on.
void UIRaid_RewardCard::SetSelectEnabled(bool on) {
    mSelectEnabled = on;
    m_SelectMark->SetAlpha(on ? 1.0f : 0.0f);
}

// Fades the root to full alpha in 0.2 seconds after the delay. The finished action is set for one
// run only, so it does not fire again if the tween is reused.
void UIRaid_RewardCard::AppearRewardCardAnim(float delay, Action finished) {
    const auto tween = TweenAlpha::Begin(&m_RewardRoot->Object(), kAppearSeconds, 1.0f);
    tween->delay = delay;
    tween->ResetToBeginning();
    tween->PlayForward();
    if (finished) tween->on_finished_once.Set(std::move(finished));
}

void UIRaid_RewardCard::OnCardSelect() {
    if (!mSelectEnabled || mForcedSelectDisable) return;
    // A bonus card reports through its own callback and is not held back by the room's automatic
    // selection, which makes an ordinary card ignore the touch altogether, light included.
    if (mIsBonusCard) {
        if (m_OnBonusSelectCard) m_OnBonusSelectCard(mPosition);
    } else {
        const Shared<P_RaidRoomEnterData>& room = BattleData::Instance().RaidRoomData;
        if (room && room->HasOption(eRAID_ROOM_OPTION_FLAG::RewardAutoSelect)) return;
        if (m_OnSelectCard) m_OnSelectCard(mPosition);
    }
    m_SelectLight->SetAlpha(1);
}

void UIRaid_RewardCard::OnRewardSelected(int64_t account, const Shared<CS_CardBaseData>& raid_card,
                                         const std::string& nickname, bool is_mine) {
    mPlayerIndex = account;
    m_playerName->SetAlpha(is_mine ? 1.0f : 0.0f);
    m_playerFriendName->SetAlpha(is_mine ? 0.0f : 1.0f);
    // A player's name, shown as it was typed.
    (is_mine ? m_playerName : m_playerFriendName)->SetText(PlayerText(nickname));
    // 0 means the picker's card is unknown. PlayLevelUpEffect later looks up the owned card by
    // this id.
    mCardIDN = raid_card ? raid_card->card_idn : 0;
    mPlayerName = nickname;
    MakePlayerCard();
    if (mPlayerCardInfo) {
        mPlayerCardInfo->SetAlpha(1);
        if (raid_card) mPlayerCardInfo->Setup(raid_card, false);
    }
    SetSelectEnabled(false);
    m_SelectLight->SetAlpha(1);
    TweenAlpha::Begin(&m_PlayerInfo->Object(), kPickFadeSeconds, 1.0f);
    // The empty place goes at once, so that its words never stand under the picker's name as it fades in.
    if (m_PickWaiting) m_PickWaiting->SetAlpha(0);
    TweenAlpha::Begin(&m_SelectMark->Object(), kPickFadeSeconds, 0.0f);
}

// True only when the protection flag is set and nothing is left of the reward: a count of 0 with
// the flag gives true, a count of 5 with it gives false. Before Setup has stored a reward it is
// false.
bool UIRaid_RewardCard::IsEmptiedByProtection() const {
    return mRewardData && HasAnyFlag(mRewardData->reward_apply_flags, eRewardApplyFlags::HasAddictionProtect) &&
           mRewardData->reward_count < 1;
}

void UIRaid_RewardCard::Setup(Action opened, eRAID_CONTENT_TYPE content_type, Ref<UIPanel> effect_panel,
                              const Shared<CS_RaidRewardData>& reward) {
    mResultParent = std::move(opened);
    mContentType = content_type;
    mEffectPanel = std::move(effect_panel);
    // Without a reward the card stays unopened and the opened action is kept but not called from
    // here.
    if (!reward) return;
    // The pick may not have been recorded on this card, or may name another player. It is then
    // rebuilt from the battle data, which needs both the player's card and their entry in the
    // room; if either is missing, the card keeps the picker it had.
    if (reward->player_idx != mPlayerIndex) {
        BattleData& data = BattleData::Instance();
        const Shared<CS_RaidPlayerCardData> card =
            data.RaidPlayerCardList
                ? FirstWith(*data.RaidPlayerCardList, &CS_RaidPlayerCardData::player_idx, reward->player_idx)
                : nullptr;
        const Shared<CS_RaidPlayer> picker =
            data.RaidRoomData ? data.RaidRoomData->GetPlayer(reward->player_idx) : nullptr;
        if (card && picker)
            OnRewardSelected(reward->player_idx, card, picker->user_nickname,
                             reward->player_idx == PlayerData::Instance().AccountPlayerIdx());
    }
    m_SelectMark->SetAlpha(0);
    if (m_PickWaiting) m_PickWaiting->SetAlpha(0);
    // Must come before the IsEmptiedByProtection calls below, which read mRewardData.
    mRewardData = reward;
    m_UIRewardItem->Init(reward);
    m_UIRewardItem->Setup();
    m_RewardName->SetText(GlobalData::GetRewardText(reward, false));
    if (IsEmptiedByProtection()) {
        m_SelectLight->SetAlpha(0);
        // Stays set until the next Init, so a later SetSelectEnabled(true) does not make this card
        // selectable.
        mForcedSelectDisable = true;
    } else {
        m_SelectLight->SetAlpha(1);
    }
    mHasRewardExp = reward->has_reward_exp;
    // An emptied reward skips the clip, and a clip that cannot play returns false. Both go
    // straight to OnOpenFinished, so the card still ends face up and the opened action still runs.
    if (IsEmptiedByProtection() || !m_Animation->Play("Open", Bind(this, &UIRaid_RewardCard::OnOpenFinished)))
        OnOpenFinished();
}

void UIRaid_RewardCard::OnOpenFinished() {
    mIsOpenFinished = true;
    // Sets the final faces outright, since this is also reached without the clip having run.
    m_Front->SetAlpha(1);
    m_Back->SetAlpha(0);
    if (mHasRewardExp) {
        m_RewardExpIcon->SetAlpha(1);
        if (mResultParent) {
            // Prison boss raids check two buffs, the general raid one and their own; every other
            // content type checks just the general one.
            List<eGameBuffType> types{eGameBuffType::RaidRewardExpUp};
            if (mContentType == eRAID_CONTENT_TYPE::PrisonBoss || mContentType == eRAID_CONTENT_TYPE::PrisonBoss2)
                types.Add(eGameBuffType::RaidPrisionBossRewardExpUp);
            UIGameBuffTip::CheckGameBuffTip(&m_RewardExpIcon->Object(), 0, true, types);
        }
    } else {
        m_RewardExpIcon->SetAlpha(0);
    }
    // Called last, so the caller finds the card fully opened.
    if (mResultParent) mResultParent();
}

// Works only after Setup, which sets mHasRewardExp. An amount of 120 shows as "+120", while 0 or
// less clears the text.
void UIRaid_RewardCard::SetRewardExpAmount(int exp) {
    if (mPlayerIndex != PlayerData::Instance().AccountPlayerIdx() || !mHasRewardExp) return;
    m_RewardExpAmountText->SetText(exp < 1 ? std::string() : Format("+{0}", exp));
}

void UIRaid_RewardCard::PlayLevelUpEffect() {
    if (mPlayerIndex != PlayerData::Instance().AccountPlayerIdx() || !mPlayerCardInfo || !mEffectPanel) return;
    // The level comes from the player's stored card, not from the raid's copy, so the new level
    // must be stored there before this is called.
    const Shared<CS_CardData> owned = PlayerCardData::Instance().GetCard(mCardIDN);
    if (!owned) return;
    mPlayerCardInfo->UpdateLevel(owned->level);
    FxParticleCamera& effects = FxParticleCamera::Instance();
    // The effect is loaded with the panel's starting render queue before it is played; the panel
    // is the one handed to Setup.
    effects.LoadEffectImmediate(CARD_LEVEUP_EFFECT_ID, mEffectPanel->StartingRenderQueue());
    effects.PlayEffectEmitterStaticName(CARD_LEVEUP_EFFECT_ID, "Act", "Act", 0.3f, false, m_PlayerCardSlot, false,
                                        {0, 0.07f, 0});
}

// Gives up the pooled card and blanks both name labels. mPlayerCardInfo is empty afterwards, which
// lets MakePlayerCard take a new one.
void UIRaid_RewardCard::ReleasePlayerCard() {
    mPlayerCardInfo.Reset();
    m_playerName->SetText("");
    m_playerName->SetAlpha(0);
    m_playerFriendName->SetText("");
    m_playerFriendName->SetAlpha(0);
}

void UIRaid_RewardCard::UnInit() {
    m_BackIMGLoader->UnSet();
    m_FrontIMGLoader->UnSet();
    FxParticleCamera::Instance().DestroyEffect(CARD_LEVEUP_EFFECT_ID);
    mIsBonusCard = false;
    m_UIRewardItem->UnInit();
    ReleasePlayerCard();
}

}  // namespace zqd
