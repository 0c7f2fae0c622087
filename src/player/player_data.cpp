/*
 * Fills the account's core state from the server's login replies and keeps its level figures up to
 * date afterwards. Init hooks up the recharge reply and the one-second check. SetupFromLogin then
 * stores flags, identity, currencies and configuration, and SetupFromLoginPost adds the screen
 * switches and reconciles the seen dialogues with the local save. The second step relies on the
 * first, because it reads the login flags, the game configuration and the account level.
 * UpdateExpData later changes level, experience and SP, from which the progress and limit getters
 * are worked out on demand.
 */
#include "player/player_data.h"

#include "battle/game_calculator.h"
#include "client/network_handler.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/account.h"
#include "net/packets/account_login.h"
#include "net/packets/card.h"
#include "player/player_card_data.h"
#include "player/player_device.h"
#include "player/player_flows.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_manager.h"
#include "system/save/save_data.h"
#include "tables/player_hooks.h"

namespace zqd {

namespace {

void AddClientDialogues(SaveUserData& save, eClientDialogueType types) {
    for (const eClientDialogueType type : EnumValues<eClientDialogueType>()) {
        // HasAnyFlag is satisfied by a single shared bit, so _ALL_ is passed over to keep a
        // combined value from being added as if it were a dialogue of its own.
        if (type != eClientDialogueType::_ALL_ && HasAnyFlag(types, type)) save.AddClientDialogue(type, false);
    }
}

// Keeps the language of the save if the server lists it, or if the server lists none. Otherwise
// the first entry of the list is loaded, so the order of the server's list decides the fallback.
void LoadSupportedLanguage(const Records<CS_LocalizeConfig>& supported) {
    if (supported.IsEmpty() || FirstWith(supported, &CS_LocalizeConfig::localize, SaveData::Instance().Localize()))
        return;
    LocalizeManager::Instance().LoadConfig(*supported.First());
}

}  // namespace

PlayerData::PlayerData() : mAddictionUpdateData(MakeShared<CS_AddictionUpdateData>()) {
    using enum ePOINT_TYPE;
    // Only the currencies named here get an entry, so a new one must be added to this list before
    // it can be read or updated. Each starts at amount 0 without a maximum.
    for (const ePOINT_TYPE type : {SP, Gold, Gem, BlueGem, BP, RP, RP2, AP, TP, Ether, Honor, SweepTicket, GCP}) {
        mPointDic[type] = MakeShared<PointData>(type);
    }
}

void PlayerData::Init() {
    mShowWebViewWhenFirst = false;
    mCouponEnabled = false;
    NetworkHandler::Instance().Add_G2C_Handler(Bind(this, &PlayerData::G2C_PointAutoChargeAckHandler), false);
    // The timer only leads to requests for a recharge. The amounts change when the reply reaches
    // the handler registered above.
    HalvTime::AddOneSecondsTimer(Bind(this, &PlayerData::CheckEveryOneSeconds), true);

    mServerVersion = GlobalData::VERSION();
    SetLastLoadingImage(-1);
    mLastDefeatImage = 0;
    mCustomerServiceConfig = nullptr;
    mAccountPlayerCreateTime = DateTime::MinValue();
}

// The order matters. The flags are stored before anything that asks HasFlag_LoginHasFlag, the
// configurations before the lines that read them, and UpdateAccount is raised last so that its
// listeners find the new state complete.
void PlayerData::SetupFromLogin(const G2C_AccountLoginAck& loginPacket) {
    mAddictionUpdateData->Clear();
    mAddictionRuntimeOfflineTime = 0;
    mAddictionAlarmGlobalNotifyID = 0;
    mShowWebViewWhenFirst = true;
    mHasWebNoticeNew = false;

    mLoginHasFlag = loginPacket.has_flags;
    // This is a static of UILabel, so it applies beyond the labels of one screen.
    UILabel::g_shrink_scale_adjust = HasFlag_LoginHasFlag(eLOGIN_HAS_FLAG::UILabelScaleAdjust);
    SetupIdentity(loginPacket);
    SetupPoints(loginPacket);

    mEnablePushOption = HasFlag_LoginHasFlag(eLOGIN_HAS_FLAG::PushSystem);
    SaveData::Instance().SetNotificationFlag(eSettingNotificationFlag::ExternalPUSH, mEnablePushOption);
    PlayerDevice::Current().PushSubscription(mEnablePushOption);

    // A configuration missing from the packet is replaced by a blank one, which keeps the promise
    // that these two are never absent and lets the lines below dereference them.
    mAppConfig = OrBlank(loginPacket.app_config);
    mGameConfig = OrBlank(loginPacket.game_config);
    PlayerFlows::Current().SetTalkTypingSpeed(mGameConfig->dialogue_typing_speed);
    mNextCheckUpdateTime = DateTime::MinValue();
    UpdatePointChargeConfig(loginPacket.point_charge_config_list);
    LoadSupportedLanguage(mAppConfig->support_localize);
    ClearServerRewardList();
    PlayerDevice::Current().LoadSavedData();
    UpdateAccount();
}

// NeedAgree and NicknameCreate come from mLoginHasFlag and not from the packet given here, so the
// caller must have stored the flags first.
void PlayerData::SetupIdentity(const G2C_AccountLoginAck& login) {
    mServerVersion = login.server_version;
    mAccountPlayerIdx = login.player_idx;
    mAccountPlayerCreateTime = login.player_create_time;
    mAccountPlayerIdxCode = login.player_idx_code;
    mAccountNeedAgree = HasFlag_LoginHasFlag(eLOGIN_HAS_FLAG::NeedAgree);
    mAccountNickName = login.nick_name;
    mAccountNicknameCreateEnable = HasFlag_LoginHasFlag(eLOGIN_HAS_FLAG::NicknameCreate);
    mAccountNickNameChangedCount = login.nick_name_changed_count;
    mAccountNickNameLastChangedTime = login.nick_name_changed_lasttime;
    mAccountLevel = login.level;
    mAccountExp = login.exp;
    mAccountLevelBeginExp = login.level_begin_exp;
    mAccountLevelNextExp = login.level_next_exp;
    mAccountKeyCardIDN = login.key_card_idn;
    mPlayerSecurityLevel = login.security_level;
    mLoginConnectedPlatformList = OrEmpty(login.connected_platform_list);
}

// Must run after SetupFromLogin. Within it, the post flags are stored before SetupScreenSwitches
// tests them, and the locked contents before SyncClientDialogues looks up the arena lab.
void PlayerData::SetupFromLoginPost(const G2C_AccountLoginPostNotify& loginPostPacket) {
    mLoginPostHasFlag = loginPostPacket.login_post_has_flag;
    PlayerFlows::Current().SetupBlockUser(loginPostPacket.chat_block_user_list);
    mForcedDialogueList = loginPostPacket.forced_dialogue_list;
    mLockedContentList = loginPostPacket.locked_content_list;
    AttendanceUpdate(loginPostPacket.attendance_data, loginPostPacket.seq_attendance_data);
    SetupScreenSwitches(loginPostPacket);
    mDailyCountCheckList = OrEmpty(loginPostPacket.daily_count_check_list);
    SendPushTags();
    SyncClientDialogues(*OrBlank(loginPostPacket.player_save_data));
}

// Most switches are copied from the packet, but the two skip buttons are read from
// mLoginPostHasFlag, which the caller has already set.
void PlayerData::SetupScreenSwitches(const G2C_AccountLoginPostNotify& post) {
    mPageMainConfig = post.page_main_config;
    mMainUIBottomFlags = post.main_ui_bottom_flags;
    mInventoryUITopFlags = post.inventory_ui_top_flags;
    mMainUIEtcIconFlags = post.main_ui_etc_flags;
    mSettingPolicyUIButtonFlags = post.setting_policy_ui_button_flags;
    mSettingNotificationFlags = post.setting_notification_flags;
    mHallOfFameUITabFlags = post.halloffame_ui_tab_flags;
    mRaidPortalUnlockContent = post.raid_portal_unlock_content.value_or("");
    mInventoryHidePoints = OrEmpty(post.inventory_hide_points);
    mMainExclamationFlag = post.main_exclamationflag;
    mUseMainUIShortCutJump = post.HasGameOptionFlag(eGameOptionFlag::UseMainUIShortCutJump);
    mForceDialogueSkipButton = HasFlag_LoginPostHasFlag(eLOGINPOST_HAS_FLAG::ForceDialogueSkipButton);
    mBattleTalkSkipButton = HasFlag_LoginPostHasFlag(eLOGINPOST_HAS_FLAG::BattleTalkSkipButton);
}

// Decides which side's record of dialogues wins. A new account starts from the configured types
// and sends them. If the server holds none while the local list has some, the local list is sent
// up. In the remaining cases the server's record replaces the local one, and only then are the V2
// flags updated.
void PlayerData::SyncClientDialogues(const CS_PlayerSaveData& server_data) const {
    SaveUserData& save = SaveData::Instance();
    if (HasFlag_LoginHasFlag(eLOGIN_HAS_FLAG::IsNew)) {
        // DoSaveEnable stays off while the list is cleared and refilled, and is on again before
        // the single DoSave. A return added in between would leave it off.
        save.DoSaveEnable = false;
        save.ClearAllDialogue(false);
        AddClientDialogues(save, mGameConfig->enabled_client_dialogue_types);
        save.DoSaveEnable = true;
        save.DoSave();
        save.SendClientDialogueData();
        return;
    }
    if (!save.ClientDialogueList().IsEmpty() && server_data.client_dialogues == eClientDialogueType::None) {
        save.SendClientDialogueData();
        return;
    }
    save.ClearAllDialogue(true);
    AddClientDialogues(save, server_data.client_dialogues);

    // Whoever is past the level of the arena lab without having begun its introduction is spared it.
    eClientDialogueFlagV2 seen = server_data.client_dialogue_flags_v2;
    const Shared<CS_ClientUnlockContent> lab = GetLockedContent("PvP_ArenaLab");
    // Reaching the unlock level is enough: with an unlock level of 20, an account at 20 gets the
    // flag and one at 19 does not. If the content is not found, the server's flags pass through
    // unchanged.
    if (!HasAnyFlag(seen, eClientDialogueFlagV2::ArenaLabIntroduce) && lab && mAccountLevel >= lab->unlocked_level) {
        seen |= eClientDialogueFlagV2::ArenaLabIntroduce;
    }
    save.ClientDialogueFlagV2_Update(seen);
}

// The number is kept in the table hooks and not in a field of this class; the setter below writes
// to the same place.
int PlayerData::LastLoadingImage() const {
    return TablePlayerHooks::Current().LastLoadingImage;
}

void PlayerData::SetLastLoadingImage(int value) {
    TablePlayerHooks::Current().LastLoadingImage = value;
}

// With is_cardonly, the account's level, experience and SP stay as they are and only the cards
// change. The level block is also skipped when the data carries no level record. A null exp_data
// changes nothing.
void PlayerData::UpdateExpData(const Shared<CS_ExpData>& exp_data, bool update_sp, bool is_cardonly) {
    if (!exp_data) return;
    if (!is_cardonly) mAccountExp = exp_data->account_exp;
    if (const Shared<CS_AccountLevelData> level = exp_data->account_level_data; level && !is_cardonly) {
        mAccountLevel = level->account_level;
        mAccountLevelBeginExp = level->account_level_begin_exp;
        mAccountLevelNextExp = level->account_level_next_exp;
        const Shared<PointData> sp = GetPointData(ePOINT_TYPE::SP);
        // The maximum is passed on in both cases; update_sp only decides the amount. With 30 SP
        // held and a level record of 120 SP and maximum 110, true gives 120 of 110 and false gives
        // 30 of 110.
        sp->SetPoint(update_sp ? level->update_sp_by_levelup : sp->m_Point, level->update_maxsp_by_levelup);
    }
    PlayerCardData& cards = PlayerCardData::Instance();
    for (const Shared<CS_CardExpData>& gain : OrEmpty(exp_data->card_exp_list))
        cards.UpdateCardExp(gain->card_idn, gain->exp);
    // These come after the experience gains, so a card found in both lists receives its full
    // record last.
    for (const Shared<CS_CardData>& card : OrEmpty(exp_data->update_card_list)) cards.UpdateCard(card);
}

// The progress within the current level. With a begin of 100, a next of 300 and 150 held, it is 50
// / 200 = 0.25. When begin and next are equal there is no span to divide by, and the bar counts as
// full.
float PlayerData::GetAccountNextLevelExpAmount() const {
    const double begin = mAccountLevelBeginExp;
    return mAccountLevelNextExp == mAccountLevelBeginExp ? 1 : Ratio(mAccountExp - begin, mAccountLevelNextExp - begin);
}

int PlayerData::GetLeftExpOnLevelUp() const {
    return SaturatingSub(mAccountLevelNextExp, mAccountExp);
}

// A card may not outgrow the account. With a card maximum of 60, an account at level 35 allows 35
// and one at level 70 allows 60.
int PlayerData::MaxEnableCardlevel() const {
    return std::min<int>(OrBlank(GameCalculator::Instance().g_CS_CARD_CONFIG)->card_level_max, mAccountLevel);
}

// Call it before UpdateExpData, or the snapshot already holds the new figures. An existing
// snapshot is overwritten in place, so whoever still holds the pointer sees the new values; after
// ClearPrevAccountLevelData a fresh object is made.
void PlayerData::UpdatePrevAccountLevelData() {
    if (!mPrevAccountLevelData) mPrevAccountLevelData = MakeShared<PrevAccountLevelData>();
    *mPrevAccountLevelData = {mAccountLevel, mAccountExp, GetPoint(ePOINT_TYPE::SP), GetMaxPoint(ePOINT_TYPE::SP),
                              GetAccountNextLevelExpAmount()};
}

namespace {

// The texts from the web are fetched at the address that the server's configuration gives.
[[maybe_unused]] const bool kWebTextsInstalled = (LocalizeManager::WebTextAddress() = Delegate<std::string()>([] {
                                                      // The body runs when the address is asked for, not
                                                      // when the delegate is installed during static
                                                      // initialization. PlayerData is therefore not
                                                      // touched that early, and a configuration from a
                                                      // later login is picked up.
                                                      const Shared<CS_AppConfig> config =
                                                          PlayerData::Instance().GetAppConfig();
                                                      return config ? config->localize_web_url : std::string();
                                                  }),
                                                  true);

}  // namespace

}  // namespace zqd
