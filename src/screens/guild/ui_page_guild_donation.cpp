/*
 * Runs the guild's donation tab, where one button either opens the donation popup or takes the
 * reward of a full mileage level. Refresh derives the whole display from PlayerGuildData and sets
 * mIsRewardTakeEnable, which OnDonationClicked then follows. Taking a reward goes from the request
 * through the reply handler to the TakeMileageReward routine, which plays an effect, hands out the
 * rewards and refreshes the tab. Input is locked from the request until the handler or the routine
 * releases it.
 */
#include "screens/guild/ui_page_guild_donation.h"

#include "base/checked.h"
#include "base/format.h"
#include "client/network.h"
#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweener.h"
#include "net/packets/guild.h"
#include "player/player_data.h"
#include "player/player_guild_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/guild/guild_screens.h"
#include "screens/guild/popup_guild_point_donation.h"
#include "screens/guild/ui_page_guild_lobby.h"
#include "screens/shop/popup_gacha_reward_list.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "system/url_data.h"
#include "tables/game_item_info.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIPageGuildDonation) {
    ZQD_FIELDS(m_Root, m_EffectPanel, m_MileageEffectOffTime, m_LastDonationDateText, m_RewardImageLoader,
               m_RewardImageBackRayTween, m_RewardImageBackRay, m_RewardNameText, m_DonationBtn, m_DonationBtnText,
               m_MileageLevelText, m_MileageProgress, m_MileageProgressText, m_DescriptionTabManager, m_LobbyNotice,
               m_LobbyIntroduce);
    ZQD_HANDLERS(OnDonationClicked, OnRewardShowClicked, OnHelpTooltipClicked);
}

namespace {

// Loading, playing and destroying the effect use this same name, so it is kept in one place.
constexpr char kRewardEffect[] = "UI_DungeonOpen";

PlayerGuildData& Guild() {
    return PlayerGuildData::Instance();
}

}  // namespace

void UIPageGuildDonation::Init(const Ref<PAGE_Guild>& page) {
    UIPageGuildTabBody::Init(page);
    m_DescriptionTabManager->Init({});
    m_LobbyIntroduce->Init(page);
    m_LobbyNotice->Init(page);
    // Paired with Unload in UnInit. TakeMileageReward plays a sound of this set, so it has to run
    // between the two.
    SoundManager::Instance().Load<eSound>();
}

void UIPageGuildDonation::UnInit() {
    m_DescriptionTabManager->UnInit();
    m_RewardImageLoader->UnSet();
    SoundManager::Instance().Unload<eSound>();
    // The camera is looked up and may be absent, for instance when it has been destroyed before
    // this tab.
    if (const auto camera = FxParticleCamera::Find()) camera->DestroyEffect(kRewardEffect);
}

void UIPageGuildDonation::Begin() {
    UIPageGuildTabBody::Begin();
    m_DescriptionTabManager->Begin(nullptr);
    // Draws what the guild's state already holds, without waiting for the request that Show sends.
    Refresh();
}

void UIPageGuildDonation::Show() {
    ShowTab(m_Root, eGuildUITab::Donation, true);
    C2G_GuildDonationInfoGet request;
    // Forced while there is no donation configuration, since OnDonationClicked does not open the
    // popup without one.
    request.forced = Guild().DonationConfig() == nullptr;
    Network::Instance().Ask(request, Bind(this, &UIPageGuildDonation::G2C_GuildDonationInfoGetAckHandler));
}

void UIPageGuildDonation::Hide() {
    HideTab(m_Root);
    // Hiding the root does not by itself end text entry, so both inputs are deselected explicitly.
    m_LobbyNotice->InputDeSelect();
    m_LobbyIntroduce->InputDeSelect();
}

void UIPageGuildDonation::G2C_GuildDonationInfoGetAckHandler(const G2C_GuildDonationInfoGetAck& packet) {
    if (packet.result == eGuildResult::Success) return Refresh();
    ShowFailure(packet.result);
}

void UIPageGuildDonation::Refresh() {
    m_LobbyNotice->Refresh();
    m_LobbyIntroduce->Refresh();
    const auto member = Guild().FindGuildUser(PlayerData::Instance().AccountPlayerIdx());
    // A default DateTime stands for no donation yet. It is shown as "-", the same as when the
    // player is not found among the members.
    if (member && member->donation_time != DateTime()) {
        m_LastDonationDateText->SetText(
            "PAGE_Guild_LastDonatonTime_Prefix",
            {GlobalData::GetLocalizeText("PAGE_Guild_LastDonatonTime_Time", member->donation_time)});
    } else {
        m_LastDonationDateText->SetText("PAGE_Guild_LastDonatonTime_Prefix", {"-"});
    }

    // Cleared first, so that without a mileage value the button falls back to donating.
    mIsRewardTakeEnable = false;
    const auto& config = Guild().DonationConfig();
    const auto& value = Guild().DonationMileageCurrentValue();
    const auto& info = value ? value->info_data : nullptr;
    if (!info) {
        m_RewardImageLoader->UnSet();
        m_RewardNameText->SetText("");
    } else {
        const URLData::Image image = URLData::GetUIImage(info->reward_image_name);
        // Refresh runs often, and the image is loaded again only when its tag has changed.
        if (image.tag != m_RewardImageLoader->ImageTag()) {
            m_RewardImageLoader->UnSet();
            m_RewardImageLoader->Setup(image.tag, image.url, image.file_path);
        }
        // Only the first reward of the level is named, and OnRewardShowClicked opens that same
        // one.
        m_RewardNameText->SetText(info->reward_data_list.IsEmpty()
                                      ? std::string()
                                      : GlobalData::GetRewardNameText(info->reward_data_list.First(), false));
    }
    if (value) {
        // A full bar alone is not enough: at 600 of 600 with is_donated false, the button still
        // donates.
        mIsRewardTakeEnable = value->is_donated && value->current_value >= value->complete_value;
        // A level without a target shows an empty bar.
        const float fill = value->complete_value > 0
                               ? static_cast<float>(value->current_value) / static_cast<float>(value->complete_value)
                               : 0.0f;
        m_MileageProgress->SetValue(fill);
        // For 150 of 600 the fill is 0.25. With the ValueDetail flag the text reads "150 / 600";
        // without the flag, or without a configuration, it gives the fill as a percentage with two
        // decimals.
        m_MileageProgressText->SetText(config && config->HasFlag(eGuildDonationValueFlag::ValueDetail)
                                           ? Format("{0} / {1}", value->current_value, value->complete_value)
                                           : Format("{0:P2} / 100%", fill));
        m_MileageLevelText->SetText("PAGE_Guild_DonationMileageTitle", {value->level});
    } else {
        m_MileageProgress->SetValue(0);
        m_MileageProgressText->SetText("");
        m_MileageLevelText->SetText("");
    }
    // From here on the one flag sets the button's text, colour and sprite and the rays behind the
    // reward, so they cannot disagree.
    m_DonationBtnText->SetText(mIsRewardTakeEnable ? "PAGE_Guild_DonatonMileageRewardGetBtn" : "PAGE_Guild_GPDonation");
    m_DonationBtnText->Label()->SetColor(UIColor::GetButtonWordsColor(mIsRewardTakeEnable));
    m_RewardImageBackRay->SetAlpha(mIsRewardTakeEnable ? 1 : 0);
    m_RewardImageBackRayTween->SetEnabled(mIsRewardTakeEnable);
    m_DonationBtn->SetActiveIndex(mIsRewardTakeEnable ? 1 : 0);
}

void UIPageGuildDonation::OnDonationClicked() {
    if (mIsRewardTakeEnable) {
        SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
        // The button offers the level's reward until the reply: taken again, it would be a reward taken already.
        if (NetworkHandler::Instance().IsAwaited_G2C<G2C_GuildDonationMileageRewardTakeAck>()) return;
        const auto& value = Guild().DonationMileageCurrentValue();
        // The guild's state may have changed since the button was drawn. If the level is no longer
        // full, redraw the button instead of sending a request.
        if (!value || value->current_value < value->complete_value) return Refresh();
        C2G_GuildDonationMileageRewardTake request;
        request.level = value->level;
        // With this lock the reply alone does not free the input. Every way out of the handler
        // must reach GameMain::UnlockInput: a failure calls it at once, a success inside
        // TakeMileageReward.
        Network::Instance().Ask(request, Bind(this, &UIPageGuildDonation::G2C_GuildDonationMileageRewardTakeAckHandler),
                                eAskLock::UntilHandlerUnlocks);
        return;
    }
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (Guild().DonationConfig())
        POPUP_GuildPointDonation::OpenPopup(Bind(this, &UIPageGuildDonation::OnDonationClosed));
}

void UIPageGuildDonation::OnDonationClosed(int button, const ValueList& params) {
    // Three outcomes: kYes redraws the page, button 2 reports a result from the popup, and any
    // other button changes nothing.
    if (button == kYes) return mPAGE_Guild->Refresh();
    if (button != 2) return;
    const auto result = params.AtOr(0).TryGet<eGuildResult>();
    // Button 2 without a result, or with a value of another type, shows no error and just fetches
    // the guild's information again.
    if (!result) return mPAGE_Guild->GetForceGuildInfo();
    Guild().ShowError(*result);
    // A player who is no longer a member has no guild to fetch, so the page goes back to its main
    // view instead.
    if (*result == eGuildResult::IsNotMember) return mPAGE_Guild->GotoMainPage();
    mPAGE_Guild->GetForceGuildInfo();
}

void UIPageGuildDonation::G2C_GuildDonationMileageRewardTakeAckHandler(
    const G2C_GuildDonationMileageRewardTakeAck& packet) {
    if (packet.result == eGuildResult::Success) {
        // The routine goes on after this handler returns, when the packet reference may no longer
        // be valid, so it gets a shared copy.
        StartRoutine(TakeMileageReward(MakeShared<G2C_GuildDonationMileageRewardTakeAck>(packet)));
        return;
    }
    GameMain::UnlockInput();
    ShowFailure(packet.result);
}

// Input stays locked through the effect, until the rewards are shown.
Routine UIPageGuildDonation::TakeMileageReward(Shared<G2C_GuildDonationMileageRewardTakeAck> packet) {
    float length = 0;
    // Without the camera the length stays 0, the wait below is 0 as well, and the rewards are
    // still given.
    if (const Ref<FxParticleCamera> camera = FxParticleCamera::Find()) {
        camera->LoadEffectImmediate(kRewardEffect, m_EffectPanel->StartingRenderQueue());
        co_await NextFrame();
        length = camera->PlayEffectEmitterStaticName(kRewardEffect, "Act", "Act", 1, false,
                                                     Ref<SceneObject>(&m_EffectPanel->Object()), true);
    }
    SoundManager::Instance().PlayOneShot(eSound::UI_NewDungeon);
    // The rewards appear before the effect ends. An effect of 5 seconds with an off time of 2
    // waits 3, and one of 1.5 seconds would give -0.5, which is raised to 0.
    co_await WaitSeconds(std::max(0.0f, length - m_MileageEffectOffTime));
    GameMain::UnlockInput();
    // The rewards are applied to the player's data before they are presented, and the tab is
    // redrawn only after the presentation has finished.
    PlayerData::Instance().ApplyReward(packet->reward_apply_data);
    co_await PlayerData::Instance().RealRewardProcess(packet->real_reward_list, packet->reward_apply_data, false,
                                                      eREWARD_EFFECT_ID::UI_GetItem);
    Refresh();
}

void UIPageGuildDonation::OnRewardShowClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    const auto& value = Guild().DonationMileageCurrentValue();
    // The checks run in this order because each depends on the one before, and First() needs a
    // list that is not empty.
    if (!value || !value->info_data || value->info_data->reward_data_list.IsEmpty()) return;
    const auto reward = value->info_data->reward_data_list.First();
    switch (reward->reward_type) {
        case eREWARD_TYPE::GameItem: {
            const auto item = GameItemInfoManager::Instance().GetInfoByIntKey(reward->reward_value);
            // Only items that contain other rewards have a list to show; for others the click just
            // makes its sound.
            if (!item || (item->ItemType != eGameItemType::Openable && item->ItemType != eGameItemType::GiftSelect))
                return;
            // For an item, the contents are described by the item's own RewardType and
            // OptionValue. The gift box and gacha cases below pass on the reward's type and value
            // directly.
            return POPUP_GachaRewardList::OpenPopup(item->RewardType, ToInt(item->OptionValue),
                                                    GlobalData::GetRewardNameText(reward, false), {});
        }
        case eREWARD_TYPE::GiftBox:
        case eREWARD_TYPE::GachaIDN:
            return POPUP_GachaRewardList::OpenPopup(reward->reward_type, reward->reward_value,
                                                    GlobalData::GetRewardNameText(reward, false), {});
        default: return;
    }
}

void UIPageGuildDonation::OnHelpTooltipClicked() {
    GuildScreens::ShowHelpText(GlobalData::GetLocalizeText("PAGE_Guild_HelpTooltip_Donation"));
}

}  // namespace zqd
