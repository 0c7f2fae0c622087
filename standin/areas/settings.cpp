// The settings: coupons, moving a guest's account to a platform, customer support by packet and by the web form
// (whose configuration is a fixed reply), and the play-time reminders.

#include <map>
#include <set>

#include "base/text.h"
#include "net/codec/describe.h"
#include "net/codec/record_json.h"
#include "net/packets/account.h"
#include "net/packets/content_server.h"
#include "net/packets/web_board.h"
#include "standin/player.h"
#include "standin/server.h"

namespace zqd::standin {

// The coupons that an account has redeemed.
struct RedeemedCoupons : VRL::Record {
    ZQD_RECORD;
    List<std::string> codes;
};
ZQD_DESCRIBE_RECORD(RedeemedCoupons, Record, ZQD_FIELD(codes));

namespace {

using CustomerSupport::WebAPI_AckCS;
using CustomerSupport::WebAPI_SendCS;

// The codes that the sample world hands out. Every other code is unknown.
const std::map<std::string, eCouponResult, std::less<>> kCoupons{
    {"WELCOME2026", eCouponResult::Success},
    {"HARVEST2025", eCouponResult::ExpiredCode},
};

constexpr const char* kSupportKey = "standin-support";
constexpr int kSupportIntervalSeconds = 60;

void RedeemCoupon(Peer& peer, const C2G_CouponInput& request) {
    G2C_CouponInputAck reply;
    const std::string code = ToUpper(Trim(request.coupon_code));
    const auto found = kCoupons.find(code);
    RedeemedCoupons& redeemed = peer.GetAccount().Section<RedeemedCoupons>("coupons");
    if (found == kCoupons.end()) {
        reply.result = eCouponResult::InvalidCode;
    } else if (found->second != eCouponResult::Success) {
        reply.result = found->second;
    } else if (redeemed.codes.Contains(code)) {
        reply.result = eCouponResult::AlreadyUsed;
    } else {
        redeemed.codes.Add(code);
        reply.result = eCouponResult::Success;
    }
    peer.Send(reply);
}

// A guest's account takes the platform, unless the platform's id has an account of its own.
void MigrateAccount(Peer& peer, const C2G_AccountPlatformMigration& request) {
    G2C_AccountPlatformMigrationAck reply;
    reply.login_platform = request.login_platform;
    reply.platform_id = request.platform_id;
    reply.platform_key = request.platform_key;
    auto& connected = Player(peer).State().connected_platform_list;
    if (!connected) connected = MakeShared<List<Shared<CS_LoginPlatformConnectedData>>>();
    if (request.platform_id.empty() || request.platform_key.empty()) {
        reply.result = eAccountPlatformMigrationResult::CannnotLogin;
    } else if (peer.GetServer().GetAccounts().Find(request.platform_id)) {
        reply.result = eAccountPlatformMigrationResult::NeedRelogin;
    } else {
        const auto data = MakeShared<CS_LoginPlatformConnectedData>();
        data->login_connected_platform = request.login_platform;
        data->connected_time = peer.GetServer().Now();
        data->platform_username = request.platform_name;
        connected->Add(data);
        reply.result = eAccountPlatformMigrationResult::MigrationSuccess;
    }
    peer.Send(reply);
}

void TakeInquiry(Peer& peer, const C2G_CustomerSupport& request) {
    G2C_CustomerSupportAck reply;
    if (Trim(request.content).empty() || !Contains(request.email, "@")) {
        reply.error_code = 1;
    } else {
        reply.submit_time = peer.GetServer().Now();
    }
    peer.Send(reply);
}

// By account: when the web form last took an inquiry.
struct WebInquiries {
    std::map<int64_t, DateTime> last_taken;
};

// The support service's form. It answers a wrong key with code 2, an inquiry without text or address with code 3, and
// one within a minute of the account's last with code 4.
HttpResponse PostInquiry(Server& server, const HttpRequest& request) {
    const std::optional<Json> body = Json::TryParse(request.body);
    if (request.method != "POST" || !body) return {R"({"error_code":1,"error_msg":"The inquiry is unreadable."})"};
    WebAPI_SendCS inquiry;
    VRL::ReadJson(*body, inquiry, {.ignore_unknown_keys = true});
    WebAPI_AckCS reply;
    DateTime& last = server.State<WebInquiries>().last_taken[inquiry.account_idx];
    if (inquiry.public_key != kSupportKey) {
        reply.error_code = 2;
        reply.error_msg = "The key does not match.";
    } else if (Trim(inquiry.contents).empty() || !Contains(inquiry.email, "@")) {
        reply.error_code = 3;
        reply.error_msg = "The inquiry is incomplete.";
    } else if (last != DateTime::MinValue() && server.Now() < last.AddSeconds(kSupportIntervalSeconds)) {
        reply.error_code = 4;
        reply.error_msg = "Please wait before sending another inquiry.";
    } else {
        last = server.Now();
        reply.last_send_time = last;
    }
    return {VRL::ToJson(reply).ToString()};
}

void NextPlayTimeAlarm(Peer& peer, const C2G_AddictionProtectNextAlarm&) {
    peer.Send(G2C_AddictionProtectNextAlarmAck());
}

const Area kArea([](Routes& routes) {
    routes.On(RedeemCoupon);
    routes.On(MigrateAccount);
    routes.On(TakeInquiry);
    routes.On(NextPlayTimeAlarm);
    routes.Accept<C2G_GameSetting>();
    routes.Accept<C2CS_LocalizeChange>();
    routes.http["/support/inquiry"] = PostInquiry;
});

}  // namespace
}  // namespace zqd::standin
