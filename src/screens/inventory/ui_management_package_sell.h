#pragma once

#include <cstdint>

#include "base/delegate.h"
#include "base/enum.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"

namespace zqd {

class LocalizeText;
class UILabel;
class UIRect;
class UISpriteMulti;

// The bulk-sell panel of a list: while it is shown, a tap on an item of the owner's list ticks it, the panel adds up
// the gold of every owned copy of what is ticked, and its button sells all of it in one request after asking.
class UIManagementPackageSell : public Component {
    ZQD_COMPONENT(UIManagementPackageSell, Component);

public:
    ZQD_NESTED_ENUM(eSellType, int32_t, None, Equipment, UseItem, CardPiece, GameItem);

    struct SellPackageIDNX {
        int item_idn = 0;
        // Below 0 for an equipment piece of its own; 0 for a plain stack and every other kind.
        int expand_idn = 0;
    };

    void Init(eSellType sell_type);
    void SetShow(bool show, Action on_off = {}, Action refresh = {});
    void Close();
    void OnSellItemClicked(int item_idn, int expand_idn);
    bool IsContain(int item_idn, int expand_idn) const;
    void OnSellClicked();
    void SetActiveButton(bool active);
    void UpdateTotalPackageItemSellGold();
    void UpdatePackageButton();

    bool IsShow() const { return mIsShow; }
    const List<SellPackageIDNX>& Selection() const { return mSellPackageList; }
    // Gold for every owned copy of one entry; 0 without its row.
    static int64_t PriceOf(eSellType sell_type, const SellPackageIDNX& entry);
    // Whether an item of the kind may be sold at all.
    static bool IsSellable(eSellType sell_type, int item_idn);

    Ref<UIRect> m_SellPanel;
    Ref<UILabel> m_TotalPackageGold;
    Ref<UISpriteMulti> m_SellPackageButton;
    Ref<LocalizeText> m_SellPackageButtonText;

private:
    void TakePanelContent();
    void OnConfirmed(int button);
    void G2CEquipmentSellPackageAckHandler(const G2C_EquipmentSellPackageAck& packet);
    void G2CUseItemSellPackageAckHandler(const G2C_UseItemSellPackageAck& packet);
    void G2CCardPieceSellPackageAckHandler(const G2C_CardPieceSellPackageAck& packet);
    void C2G_GameItemSellPackageAckHandler(const G2C_GameItemSellPackageAck& packet);
    void OnSold();

    eSellType mSellType = eSellType::None;
    bool mIsShow = false;
    // In 64 bits: a large stack times its price passes what 32 bits hold.
    int64_t mSellPackageTotalGold = 0;
    List<SellPackageIDNX> mSellPackageList;
    Action mRefreshCallback;
    Action mOnOffCallback;
};

}  // namespace zqd
