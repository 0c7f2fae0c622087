/*
 * Runs two shops in one popup: gem products bought with money, and portions of another point, such
 * as gold, paid for with a point. Init picks the shop from m_TargetPoint, and later steps branch
 * on mShowType. Begin asks the server where needed, then _DoPointBegin or OnStoreProductLoaded
 * filters the entries into the list that the scroll rows index. A tapped row comes back to
 * OnClickedGem, which opens the matching confirmation. Slot 0 of the game menu may show another
 * point meanwhile, and Close puts the former one back.
 */
#include "screens/shop/popup_gem_store.h"

#include "base/parse.h"
#include "base/text.h"
#include "client/network.h"
#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/common.h"
#include "net/packets/currency.h"
#include "net/packets/lookup.h"
#include "net/packets/purchase.h"
#include "net/packets/reward.h"
#include "platform/zqd_iap.h"
#include "player/player_ad_reward_data.h"
#include "player/player_data.h"
#include "player/player_package_data.h"
#include "screens/shop/popup_gacha_shop_purchase.h"
#include "screens/shop/popup_gem_confirm.h"
#include "screens/shop/ui_gem_in_gem_store.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "tables/edition.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_reward_item.h"
#include "ui/services/game_menu.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_GemStore) {
    ZQD_FIELDS(m_Title, m_Scroll, m_RestoreRoot, m_RestoreAlarmIcon, m_LoadingPriceText);
    ZQD_HANDLERS(OnPurchaseSyncClicked);
}

namespace {

void OpenStore(ePOINT_TYPE point, delegatePopupCallback callback) {
    const auto request = MakeShared<PopupGemStoreProperty>();
    request->m_TargetPoint = point;
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

}  // namespace

void POPUP_GemStore::OpenPopup(delegatePopupCallback callback) {
    OpenStore(ePOINT_TYPE::Gem, std::move(callback));
}

void POPUP_GemStore::OpenPopupForPoint(ePOINT_TYPE point, delegatePopupCallback callback) {
    OpenStore(point, std::move(callback));
}

// Prepares only the look: the loading text is up, the currency is blank and the list starts with 0
// rows, because the entries are known only after Begin. Target Gem means products for money; any
// other point means the point store, where the restore button is hidden.
void POPUP_GemStore::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    // The offers that the opening of a popup may bring wait until the list is shown.
    mPackagePopupCheckIgnore = true;
    PopupBase::Init(addedPanelDepth, property);
    // Opened by its name alone, it is the gem store.
    mProp = As<PopupGemStoreProperty>(property);
    if (!mProp) {
        mProp = MakeShared<PopupGemStoreProperty>();
        mProp->m_TargetPoint = ePOINT_TYPE::Gem;
    }
    mCurrency.clear();
    m_LoadingPriceText->SetAlpha(1);
    if (mProp->m_TargetPoint == ePOINT_TYPE::Gem) {
        mShowType = eIAPShowType::GemStore;
        m_RestoreRoot->SetAlpha(1);
        m_Title->SetText("POPUP_GemStore_Title");
    } else {
        mShowType = eIAPShowType::PointStore;
        m_RestoreRoot->SetAlpha(0);
        m_Title->SetText(mProp->m_TargetPoint == ePOINT_TYPE::Gold ? "POPUP_GemStore_TitleGoldStore" : "");
    }
    m_RestoreAlarmIcon->SetAlpha(0);
    m_Scroll->Init(0, Bind(this, &POPUP_GemStore::OnItemInit), Bind(this, &POPUP_GemStore::OnItemRemove),
                   Bind(this, &POPUP_GemStore::OnScrollChangeCallback));
}

bool POPUP_GemStore::IsKoreanEdition() const {
    // Defined by exclusion, so an edition that matches none of these three counts as Korean, a
    // newly added one included.
    return !GlobalData::IsGlobal({eGlobalType::JP, eGlobalType::NE, eGlobalType::CN});
}

void POPUP_GemStore::ShowInMenu(ePOINT_TYPE point) {
    GameMenu& menu = GameMenu::Current();
    // A point the menu already shows needs no change, and mCurrentMenuPoint0 is then left alone.
    // Otherwise the point in slot 0 is remembered before it is replaced, since it could not be
    // read afterwards.
    if (menu.HasCurrentPointType(point)) return;
    mCurrentMenuPoint0 = menu.GetCurrentPointType(0);
    menu.SetPointShow(0, point, true);
}

void POPUP_GemStore::Begin() {
    PopupBase::Begin();
    if (mShowType == eIAPShowType::PointStore) {
        ShowInMenu(mProp->m_TargetPoint);
        const auto config = PlayerData::Instance().GetPointChargetConfig(mProp->m_TargetPoint);
        // A config whose reset time has come is out of date and is asked for again before the rows
        // are built. The moment itself counts: with a reset at 12:00:00 the request goes out from
        // that second on, and before it the rows are built at once.
        if (config && config->HasFlag(ePointChargeFlag::HasResetTime) &&
            config->next_reset_time <= HalvTime::REAL_TIME()) {
            C2G_PointChargeConfigGet request;
            request.point_type = config->point_type;
            Network::Instance().Ask(request, Bind(this, &POPUP_GemStore::G2C_PointChargeConfigGetAckHandler));
            return;
        }
        return _DoPointBegin();
    }
    m_RestoreAlarmIcon->SetAlpha(ZQDIAP::Instance().HasRestore() ? 1 : 0);
    if (IsKoreanEdition()) ShowInMenu(ePOINT_TYPE::Ether);
    C2G_GemStoreGet request;
    // Set only while no product list is held at all; a list that is held but empty does not set
    // it.
    request.need_force = !PlayerPackageData::Instance().GemStoreDataList();
    // Input stays locked until the store has loaded its prices.
    Network::Instance().Ask(request, Bind(this, &POPUP_GemStore::G2C_GemStoreGetAckHandler),
                            eAskLock::UntilHandlerUnlocks);
}

void POPUP_GemStore::G2C_PointChargeConfigGetAckHandler(const G2C_PointChargeConfigGetAck&) {
    // The reply itself is not read here; _DoPointBegin looks the config up in PlayerData again.
    _DoPointBegin();
}

void POPUP_GemStore::_DoPointBegin() {
    m_LoadingPriceText->SetAlpha(0);
    if (const auto config = PlayerData::Instance().GetPointChargetConfig(mProp->m_TargetPoint)) {
        mPointPriceList.Clear();
        for (const auto& entry : OrEmpty(config->charge_price_list)) {
            // OnClickedGem needs the price_index and icon_id from addition_data, so an entry
            // without it is not offered.
            if (!entry->addition_data) continue;
            const int ad_idn = entry->addition_data->ad_idn;
            // An ad_idn of 1 or more ties the entry to an ad and hides it while that ad is not
            // enabled. With 0 or less the entry is listed without this check.
            if (ad_idn >= 1 && PlayerAdRewardData::Instance().IsAdEnabled(ad_idn) == eAdType::None) continue;
            mPointPriceList.Add(entry);
        }
    }
    m_Scroll->Refresh(mPointPriceList.Count());
    PlayerPackageData::Instance().CheckPackagePopupShowCondition(
        eIAPPackagePopupCondition::POPUPOpen, static_cast<int>(mProp->m_TargetPoint), 0, 0, PopupName(), {});
}

// The input lock from Begin's request ends in the store's answer below, not when this handler
// returns. The currency is copied into the callback, which may run after the packet is gone. The
// bool is ignored; OnStoreProductLoaded judges by the product list and the store flags.
void POPUP_GemStore::G2C_GemStoreGetAckHandler(const G2C_GemStoreGetAck& packet) {
    GameMain::Instance().ShowIndicator(true);
    // The store may answer after the popup has closed; input is unlocked whatever happens.
    const Ref<POPUP_GemStore> self(this);
    ZQDIAP::Instance().DoStoreProductLoad(Unowned([self, currency = packet.currency](bool) {
        GameMain::UnlockInput();
        GameMain::Instance().ShowIndicator(false);
        if (self) self->OnStoreProductLoaded(currency);
    }));
}

void POPUP_GemStore::OnStoreProductLoaded(std::string currency) {
    m_LoadingPriceText->SetAlpha(0);
    const PlayerPackageData& packages = PlayerPackageData::Instance();
    const auto& list = packages.GemStoreDataList();
    // Without products or under maintenance only a notice appears: the popup stays open, with no
    // rows and a blank currency.
    if (IsNullOrEmpty(list) || packages.HasGemStoreFlag(eGemStoreFlag::Maintenance)) {
        const bool beta = GlobalData::g_ApplicationIdentifier == ApplicationIdentifier::zqd_kr_beta;
        AlarmManager::Instance().Show(beta ? "UI_MENU_GemStoreMaintenanceBeta" : "UI_MENU_GemStoreMaintenance");
        return;
    }
    mCurrency = std::move(currency);
    mGemProductList.Clear();
    for (const auto& product : *list) {
        // Products with the ad prefix are listed only while CheckAdReward finds a config for them;
        // the others need no check. Row indices therefore refer to mGemProductList, not to the
        // player's full list.
        if (StartsWith(product->product_id, PlayerPackageData::IAP_AD_DATA_PREFIX) && !CheckAdReward(product)) continue;
        mGemProductList.Add(product);
    }
    m_Scroll->Refresh(mGemProductList.Count());
    PlayerPackageData::Instance().CheckPackagePopupShowCondition(eIAPPackagePopupCondition::POPUPOpen, 0, 0, 0,
                                                                 PopupName(), {});
}

// Takes the ad number from what follows the prefix in product_id: "7" stands for ad 7, while text
// that is no number, or a number below 1, gives null. An ad that is not enabled gives null too.
// The prefix is tested here as well, because substr throws when its start lies past the end.
Shared<CS_AdRewardConfigData> POPUP_GemStore::CheckAdReward(const Shared<CS_GemStoreIAPData>& product) {
    if (!product || !StartsWith(product->product_id, PlayerPackageData::IAP_AD_DATA_PREFIX)) return nullptr;
    const std::string_view rest =
        std::string_view(product->product_id).substr(PlayerPackageData::IAP_AD_DATA_PREFIX.size());
    const int ad_idn = TryParse<int>(rest).value_or(0);
    if (ad_idn < 1) return nullptr;
    const PlayerAdRewardData& ads = PlayerAdRewardData::Instance();
    const eAdType type = ads.IsAdEnabled(ad_idn);
    return type == eAdType::None ? nullptr : ads.FindConfig(ad_idn, type);
}

int POPUP_GemStore::RowCount() const {
    return mShowType == eIAPShowType::PointStore ? mPointPriceList.Count() : mGemProductList.Count();
}

void POPUP_GemStore::OnItemInit(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UI_GemInGemStore>()->Init(this);
}

void POPUP_GemStore::OnItemRemove(const Items& items) {
    EachRow<UI_GemInGemStore>(items, [](UI_GemInGemStore& row) { row.UnInit(); });
}

void POPUP_GemStore::OnScrollChangeCallback(const Items& items) {
    for (const auto& item : items) {
        if (!item->NeedRefresh) continue;
        const auto row = item->ItemComponent<UI_GemInGemStore>();
        const int index = item->Index();
        // The same index means a portion in the point store and a product in the gem store. One
        // beyond its list leaves the row unchanged.
        if (mShowType == eIAPShowType::PointStore) {
            if (const auto portion = mPointPriceList.AtOr(index)) row->SetupForPoint(mProp->m_TargetPoint, portion);
        } else if (const auto product = mGemProductList.AtOr(index)) {
            row->SetupForGem(product);
        }
    }
}

void POPUP_GemStore::OnClickedGem(const Shared<CS_GemStoreIAPData>& product,
                                  const Shared<CS_PointChargePriceData>& portion) {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    // A product takes precedence over a portion. A portion goes on only in the gold store and only
    // with addition_data, which the lines below read without a further test.
    if (product) return PurchaseGem(product);
    if (!portion || mProp->m_TargetPoint != ePOINT_TYPE::Gold || !portion->addition_data) return;
    // As in the gold tree's popup: no purchase from the gems shown while one waits for its reply.
    if (NetworkHandler::Instance().IsAwaited_G2C<G2C_GoldChargeByGemAck>()) return;

    const std::string title = GlobalData::GetRewardText(eREWARD_TYPE::Gold, 0, portion->charge_count_per, false);
    std::string prefix;
    // The last discount in the list decides the prefix: 10 followed by 20 shows 20. Without a
    // discount the prefix stays empty.
    for (const auto& added : OrEmpty(portion->shop_added_data_list)) {
        if (added->add_type != eShopAddType::HasDiscount) continue;
        prefix = GlobalData::GetLocalizeText("POPUP_GemStore_PriceDiscountPrefix", static_cast<int>(added->value));
    }
    // Nothing is sent unless the confirmation closes with kYes. The portion is captured by shared
    // ownership, so it outlasts a refill of the list while the player decides. The server is told
    // the index of the price, not the price or the amount of gold.
    const auto bought = Bind(this, [this, portion](int button, const ValueList&) {
        if (button != kYes) return;
        C2G_GoldChargeByGem charge;
        charge.price_type = portion->point_type;
        charge.multiply = 1;
        charge.price_idx = portion->addition_data->price_index;
        Network::Instance().Ask(charge, Bind(this, &POPUP_GemStore::G2C_GoldChargeByGemAckHandler));
    });
    // The picture's name joins a fixed prefix to the icon_id, so an icon_id of "2" gives
    // "goods_gold_2".
    POPUP_GachaShopPurchase::OpenPopupReward(eREWARD_TYPE::Gold, title, "goods_gold_" + portion->addition_data->icon_id,
                                             portion->point_type, portion->price, prefix, bought);
}

// The network layer leaves this reply to the screen, so it is applied here once.
void POPUP_GemStore::G2C_GoldChargeByGemAckHandler(const G2C_GoldChargeByGemAck& packet) {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_GoldGet);
    PlayerData& player = PlayerData::Instance();
    player.ApplyReward(packet.apply_reward_data);
    player.UpdatePoint(ePOINT_TYPE::Gold, packet.update_gold);
    SetHasInteraction();
    // Built for the reward popup alone. The player's gold was already updated above from
    // update_gold, while get_gold is the amount to show.
    const auto gold = MakeShared<CS_RewardData>();
    gold->reward_type = eREWARD_TYPE::Gold;
    gold->reward_count = packet.get_gold;
    POPUP_RewardItem::OpenPopup(gold, eREWARD_EFFECT_ID::UI_GetItem, {});
}

void POPUP_GemStore::PurchaseGem(const Shared<CS_GemStoreIAPData>& product, int64_t /*friend_idn*/) {
    // A guest is turned away with a notice unless the store's GuestEnable flag is set, and such a
    // tap does not count as an interaction.
    if (!PlayerPackageData::Instance().HasGemStoreFlag(eGemStoreFlag::GuestEnable) &&
        GlobalData::g_LoginPlatform == LoginPlatform::Guest) {
        return AlarmManager::Instance().Show("POPUP_GemStore_IsGuestDisabled");
    }
    SetHasInteraction();
    POPUP_GemConfirm::OpenPopup(product, mCurrency, Bind(this, [this](int button, const ValueList&) {
                                    // The rows are filled again in place, so that bonuses and event marks follow.
                                    if (button == kYes) m_Scroll->Refresh();
                                }));
}

void POPUP_GemStore::OnPurchaseSyncClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    // HasRestore is asked again once the check has finished, so the mark stays if something is
    // still left to restore.
    const auto finished = Bind(this, [this] { m_RestoreAlarmIcon->SetAlpha(ZQDIAP::Instance().HasRestore() ? 1 : 0); });
    GameMain::Instance().CheckIAPRestoreSilent(finished, false, true);
}

void POPUP_GemStore::Close() {
    // These are the two cases in which Begin can have called ShowInMenu. None in
    // mCurrentMenuPoint0 means that there is no point to put back.
    const bool restores = mShowType == eIAPShowType::PointStore || IsKoreanEdition();
    if (restores && mCurrentMenuPoint0 != ePOINT_TYPE::None) {
        GameMenu::Current().SetPointShow(0, mCurrentMenuPoint0, true);
    }
    PopupBase::Close();
}

void POPUP_GemStore::UnInit() {
    m_Scroll->ItemDestroy();
    PopupBase::UnInit();
}

}  // namespace zqd
