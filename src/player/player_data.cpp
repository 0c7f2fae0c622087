#include "player/player_data.h"

#include "app/global_data.h"
#include "base/log.h"

namespace zqd {

void PlayerData::Init() {
    NotBuilt("player state");
}

Shared<CS_PageMainConfig> PlayerData::PageMainConfig() const {
    NotBuilt("player state");
    return {};
}

bool PlayerData::HasFlag_LoginPostHasFlag(eLOGINPOST_HAS_FLAG) const {
    NotBuilt("player state");
    return {};
}

bool PlayerData::NeedForcedDialogue(eFORCED_DIALOGUE_TYPE) const {
    NotBuilt("player state");
    return {};
}

bool PlayerData::IsLockedContent(const std::string&, int&) const {
    NotBuilt("player state");
    return {};
}

std::string PlayerData::GetPlayerTextParse(const std::string& text) const {
    NotBuilt("player state");
    return text;
}

void PlayerData::SetAddictionRuntimeOfflineTime(int) {
    NotBuilt("player state");
}

Version PlayerData::ServerVersion() const {
    NotBuilt("server version");
    return GlobalData::VERSION();
}

Shared<CS_GameConfig> PlayerData::GameConfig() const {
    NotBuilt("game configuration");
    return nullptr;
}

Shared<CS_PointChargeConfig> PlayerData::GetPointChargetConfig(ePOINT_TYPE) const {
    NotBuilt("point recharge");
    return nullptr;
}

std::string PlayerData::AccountNickName() const {
    NotBuilt("player state");
    return {};
}

int PlayerData::AccountLevel() const {
    NotBuilt("player state");
    return {};
}

int PlayerData::AccountExp() const {
    NotBuilt("player state");
    return {};
}

int PlayerData::AccountKeyCardIDN() const {
    NotBuilt("player state");
    return {};
}

int64_t PlayerData::AccountPlayerIdx() const {
    NotBuilt("player state");
    return {};
}

float PlayerData::GetAccountNextLevelExpAmount() const {
    NotBuilt("player state");
    return {};
}

int PlayerData::DungeonSweepTicket() const {
    NotBuilt("player state");
    return {};
}

Shared<PlayerData::PointData> PlayerData::GetPointData(ePOINT_TYPE) const {
    NotBuilt("player state");
    return {};
}

bool PlayerData::IsEnoughPoint(ePOINT_TYPE, int, ePointMixDisableContents) {
    NotBuilt("player state");
    return {};
}

bool PlayerData::CheckEnoughPoint(ePOINT_TYPE, int, delegatePopupCallback, ePointMixDisableContents) {
    NotBuilt("player state");
    return {};
}

int PlayerData::GetDailyCountCheckCount(eDailyCountCheckType, DateTime) const {
    NotBuilt("player state");
    return {};
}

Shared<CS_RewardData> PlayerData::FindRequireItem(const SharedList<Shared<CS_PriorityRequireItemData>>&, int) const {
    NotBuilt("player state");
    return {};
}

int PlayerData::GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE) const {
    NotBuilt("player state");
    return {};
}

bool PlayerData::HasFlag_CheckUpdateData(eCheckUpdateDataFlag) const {
    NotBuilt("player state");
    return {};
}

bool PlayerData::HasFlag_CheckUpdateData2(eCheckUpdateDataFlag2) const {
    NotBuilt("player state");
    return {};
}

bool PlayerData::IsContentOpenWait(const std::string&, bool) const {
    NotBuilt("player state");
    return {};
}

std::string PlayerData::AccountProfilePictureURL() const {
    NotBuilt("account state");
    return {};
}

bool PlayerData::UseMainUIShortCutJump() const {
    NotBuilt("account state");
    return {};
}

int PlayerData::GetHaveItemCount(const Shared<CS_RewardData>&) const {
    NotBuilt("account state");
    return {};
}

bool PlayerData::CheckEnoughReward(const Shared<CS_RewardData>&, delegatePopupCallback, ePointMixDisableContents, bool) {
    NotBuilt("account state");
    return {};
}

void PlayerData::UpdateRankRewardCache(bool, eRankRewardKindType, int, const Shared<CS_RankRewardData>&) {
    NotBuilt("account state");
}

Routine PlayerData::RealRewardProcess(SharedList<Shared<CS_RewardData>>, Shared<CS_RewardApplyData>, bool, eREWARD_EFFECT_ID, Shared<AchievementInfo>) {
    NotBuilt("account state");
    co_return;
}

}  // namespace zqd
