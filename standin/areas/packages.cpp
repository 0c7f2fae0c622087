// The packages sold for money, from "packages.json": a package whose product the account has bought is sold out, and
// after a purchase the client asks for the bought package and the list again.

#include "base/shared_list.h"
#include "net/packets/account.h"
#include "net/packets/purchase.h"
#include "standin/accounts.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

bool Bought(Peer& peer, const std::string& product_id) {
    const auto& granted = peer.GetAccount().Section<C2G_InAppPurchase>("purchases").purchase_data_list;
    return granted.Find([&](const auto& entry) { return entry->product_id == product_id; }) != nullptr;
}

G2C_InAppPackagePageInfoListGetAck Pages(Peer& peer) {
    G2C_InAppPackagePageInfoListGetAck pages =
        *peer.GetServer().Data().Load<G2C_InAppPackagePageInfoListGetAck>("packages");
    for (const auto& page : OrEmpty(pages.package_page_info_data_list)) {
        if (!Bought(peer, page->product_id)) continue;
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
    reply.purchased_package = OrEmpty(pages.package_page_info_data_list).Find([&](const auto& page) {
        return page->package_idn == request.package_idn;
    });
    reply.package_page_info_data_list = pages.package_page_info_data_list;
    const auto& names = peer.GetAccount().Section<G2C_CheckUpdateDataAck>("update_check").package_name_list;
    reply.package_name_list = ShareList<Shared<CS_IAPPackageNameData>>();
    for (const auto& name : OrEmpty(names)) {
        const auto entry = MakeShared<CS_IAPPackageNameData>(*name);
        const auto page = OrEmpty(pages.package_page_info_data_list).Find([&](const auto& each) {
            return each->package_idn == name->package_idn;
        });
        if (page) entry->is_purchase_enable = page->is_purchase_enable;
        reply.package_name_list->Add(entry);
    }
    peer.Send(reply);
}

const Area kArea([](Routes& routes) {
    routes.On(SendPages);
    routes.On(SendBought);
});

}  // namespace

}  // namespace zqd::standin
