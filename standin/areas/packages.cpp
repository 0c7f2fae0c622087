// The packages sold for money, from "packages.json": a package whose product the account has bought is sold out, and
// after a purchase the client asks for the bought package and the list again.
//
// Their details come from "package_infos.json". The reward of step 0 comes with the purchase. A package whose rewards
// are not sent by themselves hands out each further step once it is bought and the account has reached ten levels a
// step; what a step gives goes straight into the account, and the new totals of its currencies follow.

#include "standin/areas/packages.h"

#include "base/shared_list.h"
#include "net/packets/account.h"
#include "net/packets/currency.h"
#include "net/packets/purchase.h"
#include "net/packets/reward.h"
#include "standin/accounts.h"
#include "standin/player.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

using Result = eInAppPurchaseResult;
using Info = CS_IAPPackageInfoData;
using Step = CS_IAPPackageRewardInfoData;

// Step n opens at level n * 10, so step 3 needs level 30. Step 0 never reaches this test as an
// open step, because the purchase itself marks it as taken.
constexpr int kLevelsPerStep = 10;

// The steps that the account has taken, kept as their packages with only the steps' numbers.
SharedList<Shared<Info>>& TakenSteps(Peer& peer) {
    // Returned by reference so that MarkTaken adds to the account's own section and not to a copy.
    // The list may be absent, which is why readers go through OrEmpty and see no steps taken.
    return peer.GetAccount().Section<G2C_InAppPurchaseAck>("package_steps").package_info_list;
}

Shared<Info> TakenOf(Peer& peer, int package_idn) {
    return OrEmpty(TakenSteps(peer)).Find([&](const auto& info) { return info->package_idn == package_idn; });
}

// A package without a record has no step taken. Step 0 gets no record here: Infos derives it from
// the purchase.
bool IsTaken(Peer& peer, int package_idn, int reward_idx) {
    const Shared<Info> taken = TakenOf(peer, package_idn);
    return taken &&
           OrEmpty(taken->reward_list).Exists([&](const auto& step) { return step->reward_idx == reward_idx; });
}

// Does not look for an existing entry of the same step. TakeStep keeps the entries unique by
// calling this only for a step that Infos has just shown as not taken.
void MarkTaken(Peer& peer, int package_idn, int reward_idx) {
    Shared<Info> taken = TakenOf(peer, package_idn);
    if (!taken) {
        taken = MakeShared<Info>();
        taken->package_idn = package_idn;
        // The list and this function share the record, so the step added to it below also lands in
        // the account's section.
        AddToList(TakenSteps(peer), taken);
    }
    const auto step = MakeShared<Step>();
    step->reward_idx = reward_idx;
    AddToList(taken->reward_list, step);
}

// Works out the flags from the account's purchases, level and taken steps on each call, so nothing
// computed here has to be saved.
List<Shared<Info>> Infos(Peer& peer) {
    const auto file = peer.GetServer().Data().Load<G2C_InAppPurchaseAck>("package_infos");
    List<Shared<Info>> infos = OrEmpty(file->package_info_list);
    const int level = Player(peer).State().level;
    for (const Shared<Info>& info : infos) {
        const bool bought = HasBought(peer, info->product_id);
        info->is_purchase_enable = !bought;
        info->is_already_purchased = bought;
        // The reason in the data applies to a package that is sold out, so it stays only on a
        // bought one.
        if (!bought) info->is_purchase_disable_reason.clear();
        for (const Shared<Step>& step : OrEmpty(info->reward_list)) {
            const bool at_purchase = step->reward_idx == 0;
            step->is_alreayd_taked = bought && (at_purchase || IsTaken(peer, info->package_idn, step->reward_idx));
            // Reads the taken flag, so that one must be set first. At level 25, a bought package
            // without automatic sending has step 2 open (25 >= 20) and step 3 closed (25 < 30).
            step->is_take_enable = bought && !info->reward_auto_send && !step->is_alreayd_taked &&
                                   level >= step->reward_idx * kLevelsPerStep;
        }
    }
    return infos;
}

Shared<Info> FindInfo(Peer& peer, int package_idn) {
    return Infos(peer).Find([&](const auto& info) { return info->package_idn == package_idn; });
}

G2C_InAppPackagePageInfoListGetAck Pages(Peer& peer) {
    G2C_InAppPackagePageInfoListGetAck pages =
        *peer.GetServer().Data().Load<G2C_InAppPackagePageInfoListGetAck>("packages");
    // Pages that are not bought keep the flags and state from the data, unlike Infos, which sets
    // its purchase flags either way.
    for (const auto& page : OrEmpty(pages.package_page_info_data_list)) {
        if (!HasBought(peer, page->product_id)) continue;
        page->is_purchase_enable = false;
        page->is_already_purchased = true;
        page->package_purchase_state = "Bought";
    }
    return pages;
}

void SendPages(Peer& peer, const C2G_InAppPackagePageInfoListGet&) {
    peer.Send(Pages(peer));
}

void SendBought(Peer& peer, const C2G_InAppPackagePageInfoRelayDataGet& request) {
    const G2C_InAppPackagePageInfoListGetAck pages = Pages(peer);
    G2C_InAppPackagePageInfoRelayDataGetAck reply;
    reply.purchased_package_idn = request.package_idn;
    // Stays null when no page has the requested number; the lists are sent all the same.
    reply.purchased_package = OrEmpty(pages.package_page_info_data_list).Find([&](const auto& page) {
        return page->package_idn == request.package_idn;
    });
    reply.package_page_info_data_list = pages.package_page_info_data_list;
    const auto& names = peer.GetAccount().Section<G2C_CheckUpdateDataAck>("update_check").package_name_list;
    reply.package_name_list = ShareList<Shared<CS_IAPPackageNameData>>();
    for (const auto& name : OrEmpty(names)) {
        // A copy, so that the names in the account's update check keep their own flag. A name
        // without a page is sent with the flag it had.
        const auto entry = MakeShared<CS_IAPPackageNameData>(*name);
        const auto page = OrEmpty(pages.package_page_info_data_list).Find([&](const auto& each) {
            return each->package_idn == name->package_idn;
        });
        if (page) entry->is_purchase_enable = page->is_purchase_enable;
        reply.package_name_list->Add(entry);
    }
    peer.Send(reply);
}

void SendInfo(Peer& peer, const C2G_PackageInfoGet& request) {
    G2C_PackageInfoGetAck reply;
    // An unknown package gives a reply with a null info.
    reply.package_info = FindInfo(peer, request.package_idn);
    peer.Send(reply);
}

void TakeStep(Peer& peer, const C2G_PackageRewardTake& request) {
    G2C_PackageRewardTakeAck reply;
    reply.package_idn = request.package_idn;
    reply.reward_idx = request.reward_idx;
    // Looks the step up afresh, so the decision rests on the account's present level and purchases
    // and not on what the client last saw.
    const Shared<Info> info = FindInfo(peer, request.package_idn);
    const Shared<Step> step =
        info ? OrEmpty(info->reward_list).Find([&](const auto& each) { return each->reward_idx == request.reward_idx; })
             : nullptr;
    if (!step) {
        reply.result = Result::NotFoundIAPData;
    } else if (step->is_alreayd_taked) {
        reply.result = Result::AlreadySendedReward;
    } else if (!step->is_take_enable) {
        reply.result = Result::CannotPurchaseNow;
    } else {
        Player player(peer);
        CS_RewardApplyData applied;
        player.Grant(OrEmpty(step->reward_list), applied);
        // The flags on the step belong to this lookup only. This record is what makes the next
        // Infos call show the step as taken and stops a second grant.
        MarkTaken(peer, request.package_idn, request.reward_idx);
        player.NotifyOtherPoints(peer, applied);
        reply.result = Result::Success;
    }
    peer.Send(reply);
}

const Area kArea([](Routes& routes) {
    routes.On(SendPages);
    routes.On(SendBought);
    routes.On(SendInfo);
    routes.On(TakeStep);
});

}  // namespace

// Purchases are kept by product and not by package, so packages that share a product are sold out
// together.
bool HasBought(Peer& peer, const std::string& product_id) {
    const auto& granted = peer.GetAccount().Section<C2G_InAppPurchase>("purchases").purchase_data_list;
    return granted.Find([&](const auto& entry) { return entry->product_id == product_id; }) != nullptr;
}

// The flags tell the state at the time of the call: a purchase recorded later shows only in a new
// call. A product without packages gives an empty list.
List<Shared<CS_IAPPackageInfoData>> PackageInfosOfProduct(Peer& peer, const std::string& product_id) {
    return Infos(peer).FindAll([&](const auto& info) { return info->product_id == product_id; });
}

}  // namespace zqd::standin
