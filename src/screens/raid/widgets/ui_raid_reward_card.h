#pragma once

#include <string>

#include "base/delegate.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "net/packets/raid_enums.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class ClipPlayer;
class QJUI_ImageLoader;
class TextAsset;
class UI_CardSmall;
class UILabel;
class UIPanel;
class UIRewardListItem;
class UISprite;
class UIWidget;

// One face-down reward card after a raid: who took it, the reward it turns over to, the experience it brought the
// player's card, and the leader's bonus pick.
class UIRaid_RewardCard : public Component {
    ZQD_COMPONENT(UIRaid_RewardCard, Component);

public:
    using selectCardDelegate = Delegate<void(int position)>;
    static constexpr const char* CARD_LEVEUP_EFFECT_ID = "UI_CardLevelUp";

    void Init(int position, bool forced_select_disable);
    void UnInit();
    void AppearRewardCardAnim(float delay, Action finished);
    void SetSelectEnabled(bool on);
    void OnCardSelect();
    void OnRewardSelected(int64_t account, const Shared<CS_CardBaseData>& raid_card, const std::string& nickname,
                          bool is_mine);
    // `opened` is the result panel's, which learns when the card has turned over; it reads the raid's kind for the
    // experience tip, and the level-up effect draws from the first render queue of the panel's effect panel.
    void Setup(Action opened, eRAID_CONTENT_TYPE content_type, Ref<UIPanel> effect_panel,
               const Shared<CS_RaidRewardData>& reward);
    void SetRewardExpAmount(int exp);
    void PlayLevelUpEffect();
    void SetBonusCard(bool on) { mIsBonusCard = on; }
    void ReleasePlayerCard();

    int64_t PlayerIndex() const { return mPlayerIndex; }
    int RewardPosition() const { return mPosition; }
    bool IsOpenFinished() const { return mIsOpenFinished; }
    const std::string& PlayerName() const { return mPlayerName; }
    bool SelectEnabled() const { return mSelectEnabled; }
    bool IsBonusCard() const { return mIsBonusCard; }
    const Shared<CS_RaidRewardData>& RewardData() const { return mRewardData; }

    Ref<ClipPlayer> m_Animation;
    Ref<UIWidget> m_SelectMark;
    Ref<UIWidget> m_PlayerInfo;
    // The empty place of the picker until a pick or the cards' turn fills it.
    Ref<UIWidget> m_PickWaiting;
    Ref<UIWidget> m_RewardRoot;
    Ref<UIWidget> m_SelectLight;
    Ref<QJUI_ImageLoader> m_BackIMGLoader;
    Shared<TextAsset> m_BackIMGAsset;
    Ref<UIWidget> m_Back;
    Ref<QJUI_ImageLoader> m_FrontIMGLoader;
    Shared<TextAsset> m_FrontIMGAsset;
    Ref<UIWidget> m_Front;
    Ref<UILabel> m_RewardName;
    Ref<SceneObject> m_PlayerCardSlot;
    Ref<UISprite> m_RewardExpIcon;
    Ref<UILabel> m_RewardExpAmountText;
    Ref<UILabel> m_playerName;
    Ref<UILabel> m_playerFriendName;
    Ref<UIWidget> m_LeaderBonus;
    Ref<UIRewardListItem> m_UIRewardItem;

    selectCardDelegate m_OnSelectCard;
    selectCardDelegate m_OnBonusSelectCard;

private:
    void MakePlayerCard();
    void OnOpenFinished();
    bool IsEmptiedByProtection() const;

    PooledUI<UI_CardSmall> mPlayerCardInfo;
    Shared<CS_RaidRewardData> mRewardData;
    std::string mPlayerName;
    int64_t mPlayerIndex = -1;
    int mPosition = 0;
    int mCardIDN = 0;
    bool mIsBonusCard = false;
    bool mSelectEnabled = false;
    bool mHasRewardExp = false;
    bool mIsOpenFinished = false;
    Action mResultParent;
    Ref<UIPanel> mEffectPanel;
    eRAID_CONTENT_TYPE mContentType{};
    bool mForcedSelectDisable = false;
};

}  // namespace zqd
