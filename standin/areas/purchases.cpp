// Purchases, and what the client reports about its device.

#include "base/shared_list.h"
#include "net/packets/account.h"
#include "net/packets/purchase.h"
#include "standin/accounts.h"
#include "standin/areas/packages.h"
#include "standin/player.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

using Result = eInAppPurchaseResult;

// Settles the client's store purchases in gems, and tells it whether a package is on sale. A
// request's purchases are handled one by one: each ends either among the consumed ones, with its
// reward, or among the failed ones, with a reason, and a single reply carries both lists.
// Delivered transactions are kept in the account's purchases section, where a repeated one is
// recognised. The package check only looks up a table and records nothing, so a purchase does not
// depend on an earlier check.
const std::map<std::string, int> kGemsOfProduct{
    {"gems_small", 100},         {"gems_medium", 550},    {"gems_large", 1200}, {"package_starter", 300},
    {"package_adventurer", 980}, {"package_weekly", 600}, {"package_path", 480}};
// The packages on sale, by their number, and the store products that buy them.
const std::map<int, std::string> kProductOfPackage{{1, "package_starter"},
                                                   {2, "package_adventurer"},
                                                   {301, "package_starter"},
                                                   {302, "package_weekly"},
                                                   {304, "package_path"}};

// Adds to a list that must exist already: Purchase creates it before its loop.
void Fail(G2C_InAppPurchaseAck& reply, const P_InAppPurchaseData& entry, Result code, const char* message) {
    const auto failure = MakeShared<P_InAppPurchaseFailData>();
    failure->product_id = entry.product_id;
    failure->transaction_id = entry.transaction_id;
    failure->payload = entry.payload;
    failure->fail_code = code;
    failure->fail_message = message;
    reply.fail_consume_list->Add(failure);
}

void Purchase(Peer& peer, const C2G_InAppPurchase& request) {
    Player player(peer);
    auto& granted = peer.GetAccount().Section<C2G_InAppPurchase>("purchases").purchase_data_list;

    G2C_InAppPurchaseAck reply;
    reply.is_restore = request.is_restore;
    reply.consume_list = ShareList<Shared<P_InAppPurchaseData>>();
    reply.fail_consume_list = ShareList<Shared<P_InAppPurchaseFailData>>();
    reply.real_reward_list = ShareList<Shared<CS_RewardData>>();
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
    for (const auto& entry : request.purchase_data_list) {
        const auto gems = kGemsOfProduct.find(entry->product_id);
        if (gems == kGemsOfProduct.end()) {
            Fail(reply, *entry, Result::VerifyFailed, "This product is not for sale.");
        } else if (granted.Find([&](const auto& old) { return old->transaction_id == entry->transaction_id; })) {
            Fail(reply, *entry, Result::ExistTransaction, "This purchase has already been delivered.");
        } else {
            // Recorded before the next entry is looked at, so a transaction sent twice in one
            // request pays once: of two equal gems_small entries the first brings 100 gems, the
            // second fails as ExistTransaction.
            granted.Add(entry);
            reply.consume_list->Add(entry);
            reply.real_reward_list->Add(player.Grant({eREWARD_TYPE::Gem, 0, gems->second}, *reply.reward_apply_data));
            reply.added_gem += gems->second;
            for (const auto& info : PackageInfosOfProduct(peer, entry->product_id))
                AddToList(reply.package_info_list, info);
        }
    }
    // Read after the loop, once the grants are made, while added_gem sums this request alone:
    // gems_small and gems_medium add 100 + 550 = 650.
    reply.update_gem = player.Point(ePOINT_TYPE::Gem);
    peer.Send(reply);
}

void CheckPackage(Peer& peer, const C2G_PackagePurchaseCheck& request) {
    G2C_PackagePurchaseCheckAck reply;
    // Numbers may share a product: 1 and 301 both lead to package_starter. A product listed there
    // needs its gems in kGemsOfProduct too, or its purchase fails after a successful check.
    const auto product = kProductOfPackage.find(request.package_idn);
    if (product == kProductOfPackage.end()) {
        reply.result = Result::NotFoundIAPData;
        reply.message = "This package is not on sale.";
    } else {
        reply.result = Result::Success;
        reply.product_id = product->second;
    }
    peer.Send(reply);
}

const Area kArea([](Routes& routes) {
    routes.On(Purchase);
    routes.On(CheckPackage);
    routes.Accept<C2G_UpdatePushToken>();
    routes.Accept<C2G_PlatformAchievementCheckList>();
    routes.Accept<C2G_AppRateUSNotifyAck>();
});

}  // namespace

}  // namespace zqd::standin
