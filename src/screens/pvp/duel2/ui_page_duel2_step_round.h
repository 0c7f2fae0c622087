#pragma once

#include "base/value.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "net/packets/reward_enums.h"
#include "player/player_duel2_data.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class DP2ListItemBase;
class LocalizeText;
class PAGE_Duel2;
class QJUI_ImageLoader;
class UICostButton;
class UIDisable;
class UIDraggablePanel2;
class UILabel;
class UIRewardListItem;
class UISprite;
class UIWidget;
class UI_GuildEmblem;
class UIPageDuel2StepRound;

// One round of the challenge: its enemy, its reward and whether it is won, or a round still hidden.
class UIPageDuel2StepRoundContent : public Component {
    ZQD_COMPONENT(UIPageDuel2StepRoundContent, Component);

public:
    using RoundContainer = PlayerDuel2Data::RoundContainer;

    void Init(const Ref<UIPageDuel2StepRound>& step);
    void UnInit();
    void Setup(const Shared<RoundContainer>& round);
    void SetupUnknown(int round_number);
    void SetGuildName(const std::string& guild_name, const std::string& emblem);
    void SetClear(bool cleared);
    void OnRoundClicked();

    const Shared<RoundContainer>& Round() const { return mRoundContainer; }

    Ref<UIWidget> m_Elite;
    Ref<UILabel> m_RoundText;
    Ref<UISprite> m_DisableCover;
    // The tutorial points at it.
    Ref<QJUI_ImageLoader> m_UserFace;
    Ref<UISprite> m_UnknownUser;
    Ref<UILabel> m_NickName;
    Ref<UIWidget> m_GuildTable;
    Ref<SceneObject> m_ParentGuildEmblem;
    Ref<UILabel> m_GuildName;
    Ref<UIRewardListItem> m_Reward;
    Ref<UIWidget> m_UnknownReward;
    Ref<UIWidget> m_MarkClear;
    Ref<UIWidget> m_MarkGotReward;
    Ref<UIDisable> m_DisableFace;
    Ref<UIDisable> m_DisableReward;

private:
    PooledUI<UI_GuildEmblem> mGuildEmblem;
    Shared<RoundContainer> mRoundContainer;
    Ref<UIPageDuel2StepRound> mStepRound;
};

// The round step: the rounds that the server has revealed and those still hidden, the offer to resume a battle that
// the server holds open, and the reset of the challenge, free once its time has come or else for a price.
class UIPageDuel2StepRound : public Component {
    ZQD_COMPONENT(UIPageDuel2StepRound, Component);

public:
    using RoundContainer = PlayerDuel2Data::RoundContainer;

    void Init(const Ref<PAGE_Duel2>& page);
    void UnInit();
    void Begin();
    void End();
    void Refresh();
    bool IsShow() const;

    void OnResetChallengeClicked();
    void OnHelpTooltipClicked();
    void OnRoundClicked(const Shared<RoundContainer>& round);
    Ref<UIPageDuel2StepRoundContent> GetCurrentRoundContent() const;
    bool CheckResetChallenge(std::string& key);
    void G2C_Duel2BattleResumeAckHandler(const G2C_Duel2BattleResumeAck& packet);
    void G2C_Duel2ResetChallengeAckHandler(const G2C_Duel2ResetChallengeAck& packet);

    // Read by the tests.
    bool IsUpdatePaused() const { return mUpdatePause; }

    Ref<UIWidget> m_Panel;
    Ref<UIDraggablePanel2> m_ScrollRound;
    Ref<LocalizeText> m_Description;
    Ref<UIDisable> m_DisableResetChallengeButton;
    Ref<UICostButton> m_ResetChallngeButton;

private:
    using Rows = List<Shared<DP2ListItemBase>>;

    void OnLateUpdate() override;
    void OnRowsChanged(const Rows& items);
    void OnResumeAnswered(int button);
    void SendReset();
    void OnResetPriceEnough(int button);

    bool mUpdatePause = true;
    bool mIsForceUpdate = false;
    Ref<PAGE_Duel2> mPageDuel2;
    eREWARD_TYPE mTmpReqItemType{};
    Shared<CS_RewardData> mTmpPrice;
    float tmpCheckSeconds = 0;
};

}  // namespace zqd
