/*
 * Sends purchase records to the game server and acts on its answer. SendInAppPurchase leaves the
 * callback and the consume step in members, and G2C_InAppPurchaseAckHandler takes them out when
 * the reply comes, so one purchase request can be under way at a time. SortOutReply splits the
 * reply into refused records, which leave the saved list, and granted ones, which go through the
 * consume step one after another. The callback runs before PurchaseFinished shows the rewards,
 * except when purchasing is disabled, where the callback alone runs.
 */
#include "platform/zqd_iap.h"

#include "base/format.h"
#include "base/text.h"
#include "client/network.h"
#include "engine/scene/time.h"
#include "net/packets/purchase.h"
#include "player/player_data.h"
#include "player/player_flows.h"
#include "system/shell.h"

namespace zqd {

namespace {

using Result = eInAppPurchaseResult;

// Limit for each record, in seconds of summed frame time: three records without an answer hold
// ConsumeAll for about 90 seconds.
constexpr float kConsumeSeconds = 30;

Result Outcome(bool success, bool is_restore) {
    if (is_restore) return success ? Result::RestroreSuccess : Result::RestoreFailed;
    return success ? Result::Success : Result::Failed;
}

// The development store keeps no records, so the reply alone tells its outcome.
void ReportWithoutStore(const G2C_InAppPurchaseAck& packet, const ZQDIAP::delegateZQDIAPResult& callback) {
    bool success = packet.result == Result::Success || packet.result == Result::RestroreSuccess;
    List<std::string> messages;
    if (packet.fail_consume_list) {
        for (const auto& entry : *packet.fail_consume_list) {
            // On a restore, a transaction the server already knows was granted before and does not
            // spoil the outcome.
            if (packet.is_restore && entry->fail_code == Result::ExistTransaction) continue;
            success = false;
            // VerifyRestoreEmpty still makes the outcome a failure but adds no text; with no other
            // message, disabled_message is used below.
            if (entry->fail_code != Result::VerifyRestoreEmpty) messages.Add(entry->fail_message);
        }
    }
    if (!success && messages.IsEmpty()) messages.Add(packet.disabled_message);
    callback(Outcome(success, packet.is_restore), Join("\n", messages));
}

}  // namespace

std::string ZQDIAP::ErrorText(const std::optional<StoreError>& error) {
    return error ? Format("{0}({1})", error->message, error->code) : "unknown";
}

void ZQDIAP::SendPackagePurchaseCheck(int package_idn, delegateZQDIAPPackageCheckResult callback) {
    // There is one slot, so a second check sent before the first answer replaces the first
    // callback.
    OnZQDIAPPackageCheckResultHandler = std::move(callback);
    C2G_PackagePurchaseCheck request;
    request.package_idn = package_idn;
    Network::Instance().Ask(request, Bind(this, &ZQDIAP::G2C_PackagePurchaseCheckAckHandler));
}

void ZQDIAP::G2C_PackagePurchaseCheckAckHandler(const G2C_PackagePurchaseCheckAck& packet) {
    OnZQDIAPPackageCheckResultHandler.Take()(packet.result, packet.message, packet.product_id);
}

void ZQDIAP::SendPending(delegateZQDIAPResult callback, delegateZQDIAPRestore count, ConsumeStep consume) {
    if (mSavedIAPList.IsEmpty()) return callback(Result::RestoreEmpty, "");
    count(mSavedIAPList.Count());
    SendInAppPurchase(mSavedIAPList, true, std::move(callback), std::move(consume));
}

void ZQDIAP::SendInAppPurchase(const List<Pending>& records, bool is_restore, delegateZQDIAPResult callback,
                               ConsumeStep consume) {
    // Rewards left from an earlier purchase would otherwise be shown by PurchaseFinished after
    // this one.
    mTmpRewardApplyData = nullptr;
    mTmpRealRewardList = nullptr;
    OnZQDIAPResultHandler = std::move(callback);
    OnIAPConsumeHandler = std::move(consume);

    C2G_InAppPurchase request;
    request.is_restore = is_restore;
    for (const Pending& record : records) request.purchase_data_list.Add(record->ToPacket());
    Network::Instance().Ask(request, Bind(this, &ZQDIAP::G2C_InAppPurchaseAckHandler), eAskLock::None);
}

// Drops the records that the server refused, and returns those to finish at the store.
List<ZQDIAP::Pending> ZQDIAP::SortOutReply(const G2C_InAppPurchaseAck& packet, std::string& fail_text) {
    List<Pending> granted;
    List<std::string> messages;
    bool dropped = false;
    if (packet.fail_consume_list) {
        for (const auto& entry : *packet.fail_consume_list) {
            // Null for entries that match no saved record, such as the made-up purchase of
            // SendInAppPurchaseDevelop.
            const Pending record = FindSavedData(*entry);
            if (!record) continue;
            // The server granted this one before, so just the store's step is left to do.
            if (record->is_restore && entry->fail_code == Result::ExistTransaction) {
                granted.Add(record);
                continue;
            }
            if (entry->fail_code != Result::VerifyRestoreEmpty) messages.Add(entry->fail_message);
            dropped |= mSavedIAPList.Remove(record);
        }
    }
    if (dropped) DoSave();
    if (packet.consume_list) {
        for (const auto& entry : *packet.consume_list) {
            // Runs after the removals, so a record refused above is no longer found.
            if (const Pending record = FindSavedData(*entry)) granted.Add(record);
        }
    }
    fail_text = Join("\n", messages);
    return granted;
}

void ZQDIAP::G2C_InAppPurchaseAckHandler(const G2C_InAppPurchaseAck& packet) {
    const bool is_restore = packet.is_restore;
    // A restore leaves both members null, so PurchaseFinished shows no rewards for it.
    if (!is_restore) {
        mTmpRewardApplyData = packet.reward_apply_data;
        mTmpRealRewardList = packet.real_reward_list;
    }
    std::string fail_text;
    const List<Pending> granted = SortOutReply(packet, fail_text);
    // Held as locals, so that a callback that starts a new request can fill the members again.
    const delegateZQDIAPResult callback = OnZQDIAPResultHandler.Take();
    const ConsumeStep consume = OnIAPConsumeHandler.Take();
    // Nothing is consumed here; records the server did not refuse stay saved.
    if (packet.result == Result::GuestDisabled || packet.result == Result::PurchaseDisabled) {
        return callback(packet.result, packet.disabled_message);
    }

    if (!consume) {
        ReportWithoutStore(packet, callback);
        PurchaseFinished();
    } else if (granted.IsEmpty()) {
        callback(Outcome(false, is_restore), fail_text);
        PurchaseFinished();
    } else if (granted.Count() == 1) {
        ConsumeOne(consume, granted[0], Bind(this, [=, this](StoreFailure failure) {
                       callback(Outcome(!failure, is_restore), failure ? ErrorText(failure) : "");
                       PurchaseFinished();
                   }));
    } else {
        Shell::Current().Main()->StartRoutine(ConsumeAll(consume, granted, is_restore, callback));
    }
}

void ZQDIAP::ConsumeOne(ConsumeStep consume, Pending record, Delegate<void(StoreFailure)> done) {
    consume(record, Bind(this, [=, this](StoreFailure failure) {
                // The record goes even when the store step failed, since it is kept until the
                // server has answered and that has happened.
                RemoveSavedData(record->product_id, record->transaction_id, record->payload, false);
                done(failure);
            }));
}

// The parameters are taken by value because the routine lives on over many frames, after the
// handler that started it has returned.
Routine ZQDIAP::ConsumeAll(ConsumeStep consume, List<Pending> records, bool is_restore, delegateZQDIAPResult callback) {
    int successes = 0;
    for (const Pending& record : records) {
        // Each record has its own answer, so that a late one cannot count for the next.
        const auto answer = std::make_shared<std::optional<bool>>();
        ConsumeOne(consume, record, Unowned([answer](StoreFailure failure) { *answer = !failure; }));
        // A step that answers at once, like AppleConsume's, ends this loop before a frame is
        // awaited. No answer in time counts as a failure below.
        for (float waited = 0; !answer->has_value() && waited < kConsumeSeconds; waited += Time::Delta()) {
            co_await NextFrame();
        }
        if (answer->value_or(false)) ++successes;
    }
    // With 3 records and 2 successes the callback gets a failure and "count:1"; with 3 successes
    // it gets "count:3".
    const int failures = records.Count() - successes;
    callback(Outcome(failures == 0, is_restore), Format("count:{0}", failures == 0 ? successes : failures));
    PurchaseFinished();
}

void ZQDIAP::PurchaseFinished() {
    PlayerFlows::Current().CheckPointAlarm();
    if (!mTmpRewardApplyData || !mTmpRealRewardList || mTmpRealRewardList->IsEmpty()) return;
    // The exchange empties both members, so the same rewards are not shown twice.
    PlayerFlows::Current().ShowRealRewards(std::exchange(mTmpRealRewardList, nullptr),
                                           std::exchange(mTmpRewardApplyData, nullptr), eREWARD_EFFECT_ID::UI_GetItem);
}

}  // namespace zqd
