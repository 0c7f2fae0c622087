// The store of the player's device, which takes the money before the game server grants a purchase. A desktop has
// none, so its client asks this one: the prices, the purchases it holds unfinished, and the outcome of each buy.
//
//   store next RESULT...   the outcomes of the next purchases, one each: success, cancel, owned, failure or
//                          unfinished (paid, but the answer never reaches the game); afterwards success again
//   store prices on|off    whether the store tells its own prices
//   store clear            forgets the purchases it holds and the outcomes asked for

#include <deque>

#include "base/format.h"
#include "base/json.h"
#include "base/text.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

const std::map<std::string, std::string> kPrices{{"gems_small", "$0.99"},         {"gems_medium", "$4.99"},
                                                 {"gems_large", "$9.99"},         {"package_starter", "$1.99"},
                                                 {"package_adventurer", "$9.99"}, {"package_weekly", "$4.99"},
                                                 {"package_path", "$7.99"}};

struct Held {
    std::string sku, order_id, payload, token;
};

struct DeviceStore {
    bool tells_prices = true;
    std::deque<std::string> outcomes;
    std::vector<Held> held;
    int orders = 0;
};

HttpResponse Answer(const Json& json) {
    HttpResponse response;
    response.body = json.ToString();
    return response;
}

Json ToJson(const Held& purchase) {
    Json entry = Json::Object();
    entry.Set("sku", purchase.sku);
    entry.Set("order_id", purchase.order_id);
    entry.Set("payload", purchase.payload);
    entry.Set("token", purchase.token);
    return entry;
}

HttpResponse Prices(Server& server, const HttpRequest&) {
    Json prices = Json::Object();
    if (server.State<DeviceStore>().tells_prices) {
        for (const auto& [product, price] : kPrices) prices.Set(product, price);
    }
    return Answer(prices);
}

HttpResponse Inventory(Server& server, const HttpRequest&) {
    Json list = Json::Array();
    for (const Held& purchase : server.State<DeviceStore>().held) list.Add(ToJson(purchase));
    return Answer(list);
}

Json Failure(int code, const char* message) {
    Json answer = Json::Object();
    answer.Set("result", "failure");
    answer.Set("code", code);
    answer.Set("message", message);
    return answer;
}

HttpResponse Buy(Server& server, const HttpRequest& request) {
    DeviceStore& store = server.State<DeviceStore>();
    std::string outcome = "success";
    if (!store.outcomes.empty()) {
        outcome = store.outcomes.front();
        store.outcomes.pop_front();
    }
    const std::string product = request.Field("product");
    const bool holds = std::ranges::any_of(store.held, [&](const Held& held) { return held.sku == product; });
    Json answer = Json::Object();
    if (outcome == "cancel") {
        answer.Set("result", "cancel");
        return Answer(answer);
    }
    if (outcome == "failure") return Answer(Failure(6, "The store could not take the payment."));
    const Held paid{product, Format("store-{0}", ++store.orders), request.Field("payload"),
                    Format("token-{0}", store.orders)};
    // An unfinished purchase of the same product keeps the store from selling it again.
    if (holds || outcome == "owned") {
        if (!holds) store.held.push_back({paid.sku, paid.order_id, "", paid.token});
        answer.Set("result", "owned");
        return Answer(answer);
    }
    store.held.push_back(paid);
    if (outcome == "unfinished") return Answer(Failure(-1, "The store stopped before it finished."));
    answer.Set("result", "success");
    answer.Set("purchase", ToJson(paid));
    return Answer(answer);
}

HttpResponse Consume(Server& server, const HttpRequest& request) {
    auto& held = server.State<DeviceStore>().held;
    std::erase_if(held, [&](const Held& purchase) { return purchase.sku == request.Field("product"); });
    return Answer(Json::Object());
}

std::string Command(Server& server, const std::string& line) {
    DeviceStore& store = server.State<DeviceStore>();
    const List<std::string> words = Split(Trim(line), ' ', EmptyPieces::Drop);
    const std::string what = words.IsEmpty() ? "" : words[0];
    if (what == "next" && words.Count() > 1) {
        for (int i = 1; i < words.Count(); ++i) {
            if (!List<std::string>{"success", "cancel", "owned", "failure", "unfinished"}.Contains(words[i]))
                throw Error(Format("{0} is no outcome of a purchase", words[i]));
            store.outcomes.push_back(words[i]);
        }
    } else if (what == "prices" && words.Count() == 2 && (words[1] == "on" || words[1] == "off")) {
        store.tells_prices = words[1] == "on";
    } else if (what == "clear" && words.Count() == 1) {
        store.held.clear();
        store.outcomes.clear();
    } else {
        throw Error("store takes next RESULT..., prices on|off or clear");
    }
    return {};
}

const Area kArea([](Routes& routes) {
    routes.http["/store/prices"] = Prices;
    routes.http["/store/inventory"] = Inventory;
    routes.http["/store/buy"] = Buy;
    routes.http["/store/consume"] = Consume;
    routes.commands["store"] = Command;
});

}  // namespace

}  // namespace zqd::standin
