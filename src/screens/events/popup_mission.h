#pragma once

#include "net/packets/fwd.h"
#include "player/record_lists.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/events.h"

namespace zqd {

class DP2ListItemBase;
class LocalizeText;
class POPUP_Mission;
class UIButton;
class UIDraggablePanel2;
class UIIcon;
class UILabel;
class UIRewardListItem;
class UISprite;
class UISpriteMulti;

// One mission of the mission popup: its cycle, progress and reward, and a button that takes the reward of a finished
// mission or goes to the content of an unfinished one.
class UIMissionContent : public Component {
    ZQD_COMPONENT(UIMissionContent, Component);

public:
    void Init(const Ref<POPUP_Mission>& popup);
    void UnInit();
    void Setup(const Shared<CS_MissionData>& mission);
    void OnClickedTake();

    int IDN() const { return mIDN; }

    Ref<UIIcon> m_MissionIcon;
    Ref<UILabel> m_MissionName;
    Ref<UILabel> m_MissionDescription;
    Ref<UILabel> m_MissionReward;
    Ref<UILabel> m_Progress;
    Ref<UIButton> m_TakeBtn;
    Ref<UISpriteMulti> m_TakeBTNMulti;
    Ref<LocalizeText> m_TakeBTNTXT;
    Ref<UIRewardListItem> m_Reward;
    Ref<UISprite> m_Disable;

private:
    Ref<POPUP_Mission> mPopupMission;
    int mIDN = 0;
};

// A row of the contents that an account level opens.
class UIAccountLevelUp_Conents : public Component {
    ZQD_COMPONENT(UIAccountLevelUp_Conents, Component);

public:
    void Setup(const std::string& open_content_text, bool bg_enable);

    Ref<LocalizeText> m_WhatOpen;
    Ref<UISprite> m_BG;
};

// Every periodic mission in one list, rewards to take first. It fetches the missions on opening, again on a new day
// and after a popup above it while a finished mission waits.
class POPUP_Mission : public PopupOf<PopupMissionProperty> {
    ZQD_COMPONENT(POPUP_Mission, PopupBase);

public:
    static void OpenPopup();

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void Begin() override;
    void UnInit() override;
    void OnReActive(const std::string& prevPopupName, bool hasInteraction) override;

    void GetMissionData();
    void Refresh();
    void OnClickedTake(int mission_idn);

    const Records<CS_MissionData>& MissionSortedList() const { return mMissionSortedList; }

    Ref<UIDraggablePanel2> m_MissionScrollview;
    // Says that there is no mission, once the list has come and is empty.
    Ref<UIWidget> m_EmptyText;

protected:
    void OnLateUpdate() override;

private:
    using Items = List<Shared<DP2ListItemBase>>;

    void G2C_MissionGetAckHandler(const G2C_MissionGetAck& packet);
    void G2C_MissionTakeRewardAckHandler(const G2C_MissionTakeRewardAck& packet);
    Routine AppearMissionReward(SharedRecords<CS_RewardData> real_reward_list,
                                Shared<CS_RewardApplyData> reward_apply_data);

    Records<CS_MissionData> mMissionSortedList;
    float tmpCheckSeconds = 0;
    bool dontCheckTime = false;
};

}  // namespace zqd
