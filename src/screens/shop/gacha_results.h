#pragma once

#include "base/list.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "net/packets/reward_enums.h"
#include "net/packets/shop_enums.h"
#include "ui/framework/pooled_ui.h"
#include "ui/requests/popup_property.h"

namespace zqd {

class CardInfo;
class FxParticleCamera;
class LocalizeText;
class PopupBase;
class UIBase;
class UIGachaSealedReward;
class UIWidget;
class UI_CardLarge;

// What the gacha page and the shop page share of a draw's result: the choice of the reveal that a reply asks for,
// and the parts that the three reveals have alike.
class GachaResults {
public:
    // A reply's values, copied: the reveal reads them long after the packet handler has returned.
    struct Draw {
        Draw(const G2C_GachaShopAck& reply, Shared<CS_GachaShopGoods> goods);

        List<Shared<CS_GachaProductReward>> products;
        Shared<CS_RewardApplyData> apply_data;
        List<Shared<CS_RewardData>> bonus;
        float continue_discount = 0;
        eGachaShopFlag flags{};
        uint8_t result_ui_version = 0;
        Shared<CS_GachaShopGoods> goods;
        delegatePopupCallback closed;
    };

    // A draw with any reward that is not a card is revealed as items; cards by the reveal of the reply's version.
    static void Open(const Draw& draw);
    static bool IsCard(eREWARD_TYPE type);
    // For each product, whether it shows as pieces: a card that the draw turned into pieces, or one that came
    // earlier in the same draw.
    static List<bool> PiecesFlags(const List<Shared<CS_GachaProductReward>>& products,
                                  const Shared<CS_RewardApplyData>& apply_data);
    // The continue caption's discount line, in whole per cent, shown only for a discount.
    static void SetupContinueDiscount(const Ref<UIWidget>& table, const Ref<LocalizeText>& line, const std::string& key,
                                      float discount);
    // Presents the bonus rewards; `shown` keeps it to once.
    static void ShowBonusRewards(Component& owner, bool& shown, const List<Shared<CS_RewardData>>& bonus,
                                 const Shared<CS_RewardApplyData>& apply_data);
    using Slots = List<Ref<UIGachaSealedReward>>;
    // The slots of a grid that the products fill, product i in slot i, each built if its content waited for a draw to
    // fill it. A slot without a product is hidden and left out; a product without a slot joins `overflow`, to be
    // presented with the bonus rewards.
    static Slots FillSlots(const Ref<SceneObject>& grid, int products, List<Shared<CS_RewardData>>& overflow,
                           const List<Shared<CS_GachaProductReward>>& list);
    static bool AllOpen(const Slots& slots);
    // The all-open button while a slot is still sealed, `finished` once none is; whether none is.
    static bool ShowSealState(const Slots& slots, const Ref<UIWidget>& all_open_button, const Ref<UIWidget>& finished);
    // All fly in at once; the first to arrive ends the wait. Touches stay off meanwhile.
    static Routine AppearTogether(Slots slots);
    // Each drops in after the one before has arrived, with `sound`.
    static Routine AppearOneByOne(Slots slots, std::string sound);
    // Opens what is still sealed, `delay` apart.
    static Routine OpenAll(Slots slots, float delay);
    // The length of an emitter, 0 without one; a missing effect does not stall a reveal.
    static float Play(std::string_view effect, std::string_view emitter);
    static std::string NumberedEffect(std::string_view base, int value);

    // The card of a single draw, large below `parent`, answering a touch with `clicked`.
    static PooledUI<UI_CardLarge> ShowLargeCard(const Ref<SceneObject>& parent, const Shared<CardInfo>& card,
                                                Delegate<void(Ref<UIBase>)> clicked);
    // A touch on the large card opens its detail.
    static void OpenCardDetail(const Ref<UIBase>& card);
    // Continue closes the reveal with yes, which draws again, unless the draw allows none.
    static void Continue(PopupBase& popup, eGachaShopFlag flags);
};

}  // namespace zqd
