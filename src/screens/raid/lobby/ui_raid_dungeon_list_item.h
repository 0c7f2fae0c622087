#pragma once

#include "base/date_time.h"
#include "engine/scene/component.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class LocalizeText;
class PAGE_RaidLobby;
class QJUI_ImageLoader;
class UI_CardSmall;
class UILabel;
class UIProgressBar;
class UISprite;
class UIWidget;

// One raid of the raid lobby's list: its boss, banner and names, a line that depends on the kind of raid (the guild
// boss's runes and time, the instance boss's entry items, the crack boss's hit points and end, the second prison's open
// times), and a dark cover while it cannot be played.
class UIRaidDungeonListItem : public Component {
    ZQD_COMPONENT(UIRaidDungeonListItem, Component);

public:
    void Init(const Ref<PAGE_RaidLobby>& page);
    void UnInit();
    void Setup(int raid_idn);
    void SetSelected(bool selected);
    int RaidIDN() const { return mRaidIDN; }
    void OnSelectedClicked();

    Ref<UISprite> m_DarkCover;
    Ref<QJUI_ImageLoader> m_BGLoader;
    Ref<LocalizeText> m_BossNick;
    Ref<LocalizeText> m_BossName;
    Ref<UILabel> m_Description;
    Ref<SceneObject> m_CardParent;
    Ref<UIWidget> m_GaugeRoot;
    Ref<UIProgressBar> m_Gauge;
    Ref<LocalizeText> m_GaugeTitle;
    Ref<UILabel> m_GaugeText;
    Ref<UIWidget> m_TimeRoot;
    Ref<UILabel> m_TimeText;
    Ref<UIWidget> m_SelectedFrame;
    Ref<UIWidget> m_PaidGameItemBG;
    Ref<LocalizeText> m_PaidGameItem;
    Ref<UIWidget> m_CrackBossHPGaugeRoot;
    Ref<UIProgressBar> m_CrackBossHPGauge;
    Ref<UILabel> m_CrackBossHPPercentText;

private:
    void OnLateUpdate() override;
    void SetEmpty();
    void SetupDetail(int raid_idn);
    void SetupGuildBoss(int raid_idn);
    void SetupInstanceBoss(int raid_idn);
    void SetupCrackBoss(int raid_idn);
    void SetStageLevelCover(int raid_idn);
    void StartCountdown(DateTime end);

    PooledUI<UI_CardSmall> mBossCard;
    Ref<PAGE_RaidLobby> mRaidLobby;
    int mRaidIDN = 0;
    bool mIsCrackBoss = false;
    bool mExpireTimeCheck = false;
    DateTime mExpireTime = DateTime::MinValue();
    float _tmp_one_sec = 0;
};

}  // namespace zqd
