/*
 * Declares the guild's donation tab, which redraws from the guild's state and offers either a
 * donation or a reward through one button. The button's meaning is held in a single flag that
 * Refresh sets and the click handler reads.
 */
#pragma once

#include "base/routine.h"
#include "base/value.h"
#include "net/packets/fwd.h"
#include "screens/guild/page_guild.h"

namespace zqd {

class LocalizeText;
class QJUI_ImageLoader;
class UILabel;
class UIPageGuildLobbyIntroduce;
class UIPageGuildLobbyNotice;
class UIPanel;
class UIProgressBar;
class UISprite;
class UISpriteMulti;
class UITweener;

// The donation tab: the player's last donation, the guild's donation mileage with its level, progress and reward,
// one button that donates or takes a full level's reward, and the notice and the introduction.
class UIPageGuildDonation : public UIPageGuildTabBody {
    ZQD_COMPONENT(UIPageGuildDonation, UIPageGuildTabBody);

public:
    // Init loads these sounds as a set and UnInit unloads them.
    ZQD_NESTED_ENUM(eSound, int32_t, UI_NewDungeon);

    void Init(const Ref<PAGE_Guild>& page) override;
    void UnInit() override;
    void Begin() override;
    void Show() override;
    void Hide() override;
    void Refresh();
    // Lets the page redraw the tab from the state already held, without a new request to the
    // server.
    void RefreshFromPage() override { Refresh(); }

    void OnDonationClicked();
    void OnRewardShowClicked();
    void OnHelpTooltipClicked();

    Ref<UIWidget> m_Root;
    Ref<UIPanel> m_EffectPanel;
    // How many seconds before the end of the effect the rewards start to appear; a larger value
    // shows them sooner.
    float m_MileageEffectOffTime = 2;
    Ref<LocalizeText> m_LastDonationDateText;
    Ref<QJUI_ImageLoader> m_RewardImageLoader;
    Ref<UITweener> m_RewardImageBackRayTween;
    Ref<UISprite> m_RewardImageBackRay;
    Ref<UILabel> m_RewardNameText;
    // Index 1 is the look for taking a reward, 0 the one for donating.
    Ref<UISpriteMulti> m_DonationBtn;
    Ref<LocalizeText> m_DonationBtnText;
    Ref<LocalizeText> m_MileageLevelText;
    Ref<UIProgressBar> m_MileageProgress;
    Ref<UILabel> m_MileageProgressText;
    Ref<UITabManager> m_DescriptionTabManager;
    Ref<UIPageGuildLobbyNotice> m_LobbyNotice;
    Ref<UIPageGuildLobbyIntroduce> m_LobbyIntroduce;

private:
    void OnDonationClosed(int button, const ValueList& params);
    void G2C_GuildDonationInfoGetAckHandler(const G2C_GuildDonationInfoGetAck& packet);
    void G2C_GuildDonationMileageRewardTakeAckHandler(const G2C_GuildDonationMileageRewardTakeAck& packet);
    // Takes the shared pointer by value, so the coroutine keeps the packet alive across its waits.
    Routine TakeMileageReward(Shared<G2C_GuildDonationMileageRewardTakeAck> packet);

    bool mIsRewardTakeEnable = false;
};

}  // namespace zqd
