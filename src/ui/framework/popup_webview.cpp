/*
 * Walks through a list of web addresses: `NextUrl` loads one in the native web view, and that
 * view's events come back through `OnWebViewEvent`. Events, timeouts and finished purchases mostly
 * do not move on by themselves but set `bNext`, which `OnUpdate` turns into the next `NextUrl`; an
 * index past the list closes the popup. A countdown runs from each `NextUrl` until the view
 * reports `Open`. A purchase is a chain of callbacks, from `OnPurchaseMessage` through
 * `OnPackageChecked` to `OnPurchased`.
 */
#include "ui/framework/popup_webview.h"
#include "base/guards.h"
#include "base/text.h"
#include "client/input_lock.h"
#include "client/network.h"
#include "engine/device/device_facts.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/config.h"
#include "platform/zqd_iap.h"
#include "player/player_data.h"
#include "player/player_notice_data.h"
#include "qjlib/qjx_text.h"
#include "system/link_text.h"
#include "system/shell.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"

namespace zqd {

namespace {

using State = ZQDNative::eWebViewState;
using Result = eInAppPurchaseResult;

constexpr int kPingPauseSeconds = 300;

}  // namespace

ZQD_DESCRIBE(POPUP_Webview) {
    ZQD_FIELDS(m_CloseLabel, m_CloseBtn, m_HideTodayCheckBtn, m_Spinner);
    ZQD_HANDLERS(OnNextClicked, OnUICloseBtnClicked, OnHideTodayClicked);
}

void POPUP_Webview::OpenPopup(std::string url, bool showHideToday, delegatePopupCallback callback) {
    OpenPopup(List<std::string>{std::move(url)}, showHideToday, std::move(callback));
}

void POPUP_Webview::OpenPopup(List<std::string> urls, bool showHideToday, delegatePopupCallback callback) {
    const auto request = MakeShared<WebviewPopupProperty>();
    request->m_URLList = std::move(urls);
    request->m_ShowHideToday = showHideToday;
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_Webview::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    mWebViewCheckIgnore = true;
    mPackagePopupCheckIgnore = true;
    PopupBase::Init(addedPanelDepth, property);
    // Without a config the countdown keeps the member's default of 15.
    if (const Shared<CS_AppConfig> config = PlayerData::Instance().GetAppConfig())
        mTimeoutTime = config->webloading_timeout;
    // Hiding works through alpha; whether a click counts is decided by `mClickEnable` and
    // `mCloseClickEnable`, which the click handlers test.
    OfferSkip(false);
    m_CloseBtn->SetAlpha(0);
    m_HideTodayCheckBtn->SetAlpha(0);
}

void POPUP_Webview::Begin() {
    NextUrl();
}

// The flag is cleared first, or `OnUpdate` would skip the page just loaded. An empty list closes
// the popup on the first call.
void POPUP_Webview::NextUrl() {
    bNext = false;
    if (!mProp->m_URLList.HasIndex(mCurrentIndex)) return Close();
    mIgnoreTimecheck = false;
    mTimeoutSeconds = static_cast<float>(mTimeoutTime);
    m_Spinner->SetActive(true);
    OfferSkip(false);
    // The index moves past the address as it is read. With two addresses the first call loads
    // index 0 and leaves 1, the second loads 1 and leaves 2, and the third finds no index 2 and
    // closes.
    mCurrentURL = mProp->m_URLList[mCurrentIndex++];
    Load(mCurrentURL);
}

// Leaves the player a moment to read a toast.
void POPUP_Webview::NextUrlSoon() {
    CallLater(1, Bind(this, [this] { bNext = true; }));
}

// A link followed from inside a page comes here without `NextUrl`, so `mCurrentURL` still names
// the list's address and the countdown is not started again.
void POPUP_Webview::Load(const std::string& url) {
    ZQDNative::Instance().LoadWebView(url, Bind(this, &POPUP_Webview::OnWebViewEvent));
}

void POPUP_Webview::StopTimeout() {
    mIgnoreTimecheck = true;
    m_Spinner->SetActive(false);
    OfferSkip(false);
}

void POPUP_Webview::OfferSkip(bool offer) {
    mClickEnable = offer;
    m_CloseLabel->SetAlpha(offer ? 1 : 0);
}

void POPUP_Webview::OnUpdate() {
    if (!mIgnoreTimecheck) {
        mTimeoutSeconds -= Time::UnscaledDelta();
        // Skipping is offered at half time: with 15 the label appears once 7.5 or less remains.
        // The float divisor keeps that half from being cut to 7.
        if (mTimeoutSeconds <= mTimeoutTime / 2.f) OfferSkip(true);
        if (mTimeoutSeconds <= 0) {
            // Ends the countdown too, so the timeout fires once for each address.
            StopTimeout();
            ZQDNative::Instance().CloseWebView(true);
            bNext = true;
        }
    }
    // As this is a flag, several requests to move on before one update still advance by a single
    // address.
    if (bNext) NextUrl();
}

bool POPUP_Webview::OnWebViewEvent(State state, const WebViewMessage& message, const std::string&) {
    switch (state) {
        case State::Open:
            StopTimeout();
            // Without this login flag the two buttons are neither shown nor enabled by this event.
            if (!PlayerData::Instance().HasFlag_LoginPostHasFlag(eLOGINPOST_HAS_FLAG::ShowWebViewBtns)) break;
            mCloseClickEnable = true;
            m_CloseBtn->SetAlpha(1);
            m_HideTodayCheckBtn->SetAlpha(mProp->m_ShowHideToday ? 1 : 0);
            break;
        case State::Close: bNext = true; break;
        case State::Message: return OnMessage(message);
        // From here both buttons ignore clicks until an `Open` enables them again.
        case State::LoadBegin: mCloseClickEnable = false; break;
    }
    return false;
}

bool POPUP_Webview::OnMessage(const WebViewMessage& message) {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (message.path == "purchase") return OnPurchaseMessage(message);
    if (message.path == "plug") return false;
    if (message.path != "contents") return OnAddressMessage(message.raw_message);

    // Both arguments must be present, since they are read with `at` below.
    if (!message.args.contains("name") || !message.args.contains("param")) return false;
    ZQDNative::Instance().CloseWebView(true);
    Shell::Current().ShortcutJump(message.args.at("name"), message.args.at("param"));
    return true;
}

bool POPUP_Webview::OnPurchaseMessage(const WebViewMessage& message) {
    int package = 0;
    if (message.args.contains("package")) {
        package = QJX_Text::SafeParse(message.args.at("package"), 0);
        ZQDNative::Instance().CloseWebView(true);
    }
    // The number stays 0 when the argument is missing or does not parse, so those cases end here
    // along with negative numbers.
    if (package <= 0) {
        AlarmManager::Instance().Show("POPUP_Package_PurchaseDisabled");
        return false;
    }
    if (Shell::Current().CheckIAPRestoreSilent(nullptr, true, false)) return true;
    ZQDIAP::Instance().SendPackagePurchaseCheck(package, Bind(this, &POPUP_Webview::OnPackageChecked));
    return true;
}

bool POPUP_Webview::OnAddressMessage(const std::string& raw) {
    const size_t scheme_end = raw.find("://");
    if (scheme_end == std::string::npos) return false;
    // Skips the three characters of the separator: after a scheme of 3 letters `scheme_end` is 3
    // and the rest starts at 6.
    const std::string rest = raw.substr(scheme_end + 3);
    if (!StartsWith(rest, "openurl?")) return false;

    const std::string target = Replace(rest, "openurl?url=", "");
    const std::optional<std::string> inner = WithoutLinkPrefix(target, Shell::URL_ZQDWEB_PREFIX);
    // Tests the address that would really be opened: the part behind the prefix if there is one,
    // otherwise the whole target. A prefixed address then stays in this web view, and another is
    // handed to the device.
    if (!IsWebAddress(inner.value_or(target))) return false;
    if (inner) {
        Load(*inner);
    } else {
        DeviceFacts::OpenURL(target);
    }
    return true;
}

void POPUP_Webview::OnPackageChecked(Result result, const std::string& message, const std::string& productId) {
    if (result == Result::Success) {
        // The input lock and the ping pause last until `OnPurchased`, which has to undo both.
        InputLock::Lock();
        Network::Instance().SetPingCheckEnable(false, kPingPauseSeconds);
        return ZQDIAP::Instance().DoPurchaseProcess(productId, Bind(this, &POPUP_Webview::OnPurchased));
    }
    AlarmManager& alarms = AlarmManager::Instance();
    if (result == Result::PurchaseDisabled) {
        alarms.Show(message);
    } else if (result == Result::GuestDisabled) {
        alarms.Show("POPUP_Package_IsGuestDisabled");
    } else {
        // Other failures show the general text with a detail in brackets: the message, or the
        // result's own name if the message is empty.
        alarms.Show(Format("{0}({1})", GlobalData::GetLocalizeText("POPUP_Package_PurchaseDisabled"),
                           message.empty() ? ToText(result) : message));
    }
    NextUrlSoon();
}

void POPUP_Webview::OnPurchased(Result result, const std::string& message) {
    // Released before the result is looked at, so that the cases that return early release them
    // too.
    InputLock::Unlock();
    Network::Instance().SetPingCheckEnable(true, 0);
    AlarmManager& alarms = AlarmManager::Instance();
    // A case that breaks goes on to the next address after its toast. The default case hands
    // `NextUrl` to the message popup as its callback instead.
    switch (result) {
        case Result::Success: alarms.Show("POPUP_Package_SucceedPurchaseGem"); break;
        case Result::Cancel: alarms.Show("POPUP_Package_CancelPurchaseGem"); break;
        case Result::GuestDisabled: alarms.Show("POPUP_Package_IsGuestDisabled"); break;
        case Result::PurchaseDisabled: alarms.Show(message); break;
        case Result::PermissionGrant: return alarms.Show("Main_PermissionDeny");
        case Result::AlreadyOwned: Shell::Current().CheckIAPRestoreSilent(nullptr, true, true); return;
        default:
            return POPUP_Message::OpenPopup(
                GlobalData::GetLocalizeText("POPUP_Package_FailedPurchaseGem", result, message),
                Bind(this, &POPUP_Webview::NextUrl));
    }
    NextUrlSoon();
}

void POPUP_Webview::OnNextClicked() {
    if (!mClickEnable) return;
    ZQDNative::Instance().CloseWebView(true);
    NextUrlByTap();
}

void POPUP_Webview::OnUICloseBtnClicked() {
    if (mCloseClickEnable) NextUrlByTap();
}

void POPUP_Webview::OnHideTodayClicked() {
    if (!mCloseClickEnable) return;
    // Must come before the move, because `NextUrl` overwrites `mCurrentURL`.
    PlayerNoticeData::Instance().AddWebViewTodayNotShow(mCurrentURL);
    NextUrlByTap();
}

// Closing plays its own sound; a tap that moves on to the next page plays the same one.
void POPUP_Webview::NextUrlByTap() {
    if (mProp->m_URLList.HasIndex(mCurrentIndex)) SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_C);
    NextUrl();
}

// Leaves the whole popup, with any addresses still to come, unless the web view wants the key for
// itself.
void POPUP_Webview::HandleBackKeyClicked() {
    if (!ZQDNative::Instance().WebViewTakesBackKey()) Close();
}

void POPUP_Webview::Close() {
    mDefaultPlaySoundWhenClosed = false;
    StopTimeout();
    ZQDNative::Instance().CloseWebView(true);
    PopupBase::Close();
}

// A page switch takes the popup away without `Close`, and the web page must not stay over the next screen.
void POPUP_Webview::UnInit() {
    if (!IsClosed()) ZQDNative::Instance().CloseWebView(true);
    PopupBase::UnInit();
}

}  // namespace zqd
