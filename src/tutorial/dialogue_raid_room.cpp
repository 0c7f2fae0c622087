/*
 * Leads the player through readying up in a private raid room, with companions added by request.
 * Talk 903 leads to AddGuideAI, which ends in talk 904 and a pointer at the start button; the
 * room's OnRoomEnterReady event brings talk 905, after which the player's ready goes out. The
 * room's ready reply comes back as a custom event and starts ReadyAI. mRunGuide gates the talk and
 * event handlers, so they stay idle until the check has set it.
 */
#include "tutorial/dialogue_raid_room.h"

#include "client/network_content.h"
#include "engine/scene/describe.h"
#include "net/packets/account.h"
#include "net/packets/raid_room.h"
#include "player/player_data.h"
#include "player/player_raid_data.h"
#include "screens/raid/room/page_raid_room.h"
#include "system/global_data.h"
#include "system/save/save_data.h"
#include "tutorial/current_page.h"

namespace zqd {

namespace {

constexpr auto kRaid = eFORCED_DIALOGUE_TYPE::Raid;
constexpr int kFirstCompanion = 2;
constexpr int kLastCompanion = 4;

// Only these editions send the ready at once; the others report the step first.
bool ReadiesAtOnce() {
    return GlobalData::IsGlobal(List<eGlobalType>{eGlobalType::NE, eGlobalType::CN});
}

// Gives the page only when its room data is there too, so callers may read RoomData() after a
// single null test.
Ref<PAGE_RaidRoom> RoomPage() {
    const Ref<PAGE_RaidRoom> page = CurrentPageAs<PAGE_RaidRoom>();
    return page && page->RoomData() ? page : nullptr;
}

}  // namespace

ZQD_DESCRIBE(Dialogue_RaidRoom) {
    ZQD_HANDLERS(OnDialogueTalkFinished);
}

// Packs owner and position into one negative number: owner 123 at position 2 gives -(1230 + 2) =
// -1232. The position takes the last decimal digit, so it must stay within 0 to 9 for two
// companions not to share an index. For a positive owner the result is below zero and cannot equal
// a positive player index.
int64_t Dialogue_RaidRoom::CompanionIndex(int64_t owner_player_idx, int position) {
    return -(owner_player_idx * 10 + position);
}

bool Dialogue_RaidRoom::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) {
    if (!DialogueManager::CheckForcedDialogue(forced_dialogue)) return false;
    const Ref<PAGE_RaidRoom> page = RoomPage();
    if (forced_dialogue != kRaid || PlayerData::Instance().IsLockedContent("Raid_1") || !page ||
        page->RoomData()->room_type != eRAID_ROOM_TYPE::Private)
        return false;
    if (const Ref<DialogueManager> current = Instance()) current->Talk(903, &Object(), true, false, false);
    mRunGuide = "Raid_1";
    return true;
}

void Dialogue_RaidRoom::OnDialogueTalkFinished(int finished_talk_scene) {
    if (mRunGuide.empty() || !CurrentPageAs<PAGE_RaidRoom>()) return;
    switch (finished_talk_scene) {
        case 903: StartRoutine(AddGuideAI(), "AddGuideAI"); return;
        case 904:
            if (const Ref<DialogueManager> current = Instance()) {
                current->Guide(904, 1, CurrentPageAs<PAGE_RaidRoom>()->m_Guide_Start, true);
            }
            return;
        case 905:
            // Input is locked before either branch, so the player cannot act while the ready is on
            // its way. One branch sends it now; the other reports step 1 and leaves the sending to
            // the acknowledgement handler.
            GameMain::LockInput(false, false);
            if (ReadiesAtOnce()) return SendPlayerReady();
            if (const Ref<DialogueManager> current = Instance()) current->SetForcedDialogueStep(kRaid, 1, true);
            return;
        default: return;
    }
}

void Dialogue_RaidRoom::G2C_ForcedDialogueCompleteStepAckHandler(const G2C_ForcedDialogueCompleteStepAck& packet) {
    DialogueManager::G2C_ForcedDialogueCompleteStepAckHandler(packet);
    // Only an acknowledgement of step 1 or lower leads to the ready; one for a later raid step
    // passes through the base handler alone.
    if (packet.dialogue_type == kRaid && packet.complete_step <= 1 && RoomPage()) SendPlayerReady();
}

void Dialogue_RaidRoom::CustomEvent(const std::string& callScriptName, const Value& script) {
    if (callScriptName.empty() || mRunGuide.empty()) return;
    if (callScriptName == "OnRoomEnterReady") {
        Talk(905, &Object(), true, false, false);
    } else if (callScriptName == "CS2C_RaidRoomReadyAckHandler") {
        const auto reply = script.GetOr<Shared<CS2C_RaidRoomReadyAck>>();
        // A refused request, or a reply that takes the ready back, leaves the companions alone.
        if (reply && reply->is_success && reply->is_ready) StartRoutine(ReadyAI(), "ReadyAI");
    }
}

// The reply unlocks input before the room's own handler runs, also when the server refuses.
void Dialogue_RaidRoom::SendPlayerReady() {
    const Ref<PAGE_RaidRoom> page = RoomPage();
    // With no room there is no request, and so no reply to lift the lock taken after talk 905; it
    // is lifted here instead.
    if (!page) return GameMain::UnlockInput();
    C2CS_RaidRoomReady request;
    request.raid_key = page->RoomData()->raid_key;
    request.player_idx = PlayerData::Instance().AccountPlayerIdx();
    request.is_ready = true;
    request.use_auto_first_skill = SaveData::Instance().IsAutoFirstSkillBattle(eBattleMode::Raid);
    NetworkContent::Instance().Ask(request, eContentServerFlags::Raid,
                                   Bind(page, &PAGE_RaidRoom::CS2C_RaidRoomReadyAckHandler), eAskLock::UntilReply);
}

Routine Dialogue_RaidRoom::AddGuideAI() {
    GameMain::LockInput(false, false);
    co_await WaitSeconds(0.4f);
    // One request goes out for each of positions 2, 3 and 4, with a pause after each. Input stays
    // locked for about 0.4 + 3 * 0.3 = 1.3 seconds, and talk 904 starts only after the unlock.
    for (int position = kFirstCompanion; position <= kLastCompanion; ++position) {
        C2CS_RaidRoomAIAdd request;
        request.raid_key = PlayerRaidData::Instance().RaidKey();
        request.player_idx = PlayerData::Instance().AccountPlayerIdx();
        request.position = static_cast<uint8_t>(position);
        NetworkContent::Instance().SendRaidPacket(request);
        co_await WaitSeconds(0.3f);
    }
    GameMain::UnlockInput();
    if (const Ref<DialogueManager> current = Instance()) current->Talk(904, &Object(), true, false, false);
}

Routine Dialogue_RaidRoom::ReadyAI() {
    const Ref<PAGE_RaidRoom> page = RoomPage();
    if (!page) co_return;
    // The key is copied before the first wait, so the loop does not depend on the page still being
    // open when the routine resumes.
    const int64_t raid_key = page->RoomData()->raid_key;
    GameMain::LockInput(false, false);
    co_await WaitSeconds(0.5f);
    for (int position = kFirstCompanion; position <= kLastCompanion; ++position) {
        C2CS_RaidRoomReady request;
        request.raid_key = raid_key;
        // The companion's index stands where the player's own would, so each request readies one
        // companion. The waits add up to 0.5 + 3 * 0.7 = 2.6 seconds.
        request.player_idx = CompanionIndex(PlayerData::Instance().AccountPlayerIdx(), position);
        request.is_ready = true;
        request.use_auto_first_skill = false;
        NetworkContent::Instance().SendRaidPacket(request);
        co_await WaitSeconds(0.7f);
    }
    GameMain::UnlockInput();
}

}  // namespace zqd
