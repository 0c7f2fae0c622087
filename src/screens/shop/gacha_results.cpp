/*
 * Picks the popup that reveals a draw and supplies the steps that reveals share: filling slots,
 * bringing them in, opening their seals and reporting whether any is still sealed. Open passes the
 * values of a Draw on in the popup's request. The helpers keep no state between calls; slots,
 * overflow and the `shown` flag belong to the caller. The routines take their slots by value,
 * since they run on over many frames after the call.
 */
#include "screens/shop/gacha_results.h"

#include "base/format.h"
#include "base/shared_list.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/reward.h"
#include "net/packets/shop.h"
#include "player/player_data.h"
#include "screens/cards/popup_card_book_detail.h"
#include "screens/shop/ui_gacha_sealed_reward.h"
#include "system/localize_text.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_base.h"
#include "ui/framework/popup_content.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/requests/shop.h"
#include "ui/widgets/ui_card_large.h"

namespace zqd {

// OrEmpty turns a missing list into an empty one, so later code can loop without a null check.
// `closed` does not come from the reply and is left unset here.
GachaResults::Draw::Draw(const G2C_GachaShopAck& reply, Shared<CS_GachaShopGoods> goods_drawn)
    : products(OrEmpty(reply.gacha_product_list)),
      apply_data(reply.reward_apply_data),
      bonus(OrEmpty(reply.bonus_reward_show_list)),
      continue_discount(reply.continue_gacha_discount),
      flags(reply.flags),
      result_ui_version(reply.result_ui_version),
      goods(std::move(goods_drawn)) {}

bool GachaResults::IsCard(eREWARD_TYPE type) {
    return type == eREWARD_TYPE::CardGrade || type == eREWARD_TYPE::CardIDN;
}

namespace {

// The request of a reveal with what all three take from the draw.
template <class Request>
Shared<Request> RequestOf(const GachaResults::Draw& draw) {
    const auto request = MakeShared<Request>();
    request->m_GachaProductList = draw.products;
    request->m_RewardApplyData = draw.apply_data;
    request->m_BonusShowList = draw.bonus;
    request->m_ContinueDiscount = draw.continue_discount;
    request->m_GachaFlags = draw.flags;
    // The callback is copied into the request at this point, so it has to be set on the draw
    // before Open is called.
    request->m_Callback = draw.closed;
    return request;
}

}  // namespace

void GachaResults::Open(const Draw& draw) {
    // A draw without products has no reward that is not a card, so it counts as all cards.
    const bool all_cards = !draw.products.Exists([](const auto& reward) { return !IsCard(reward->reward_type); });
    if (!all_cards) {
        PopupManager::Instance().OpenPopup(RequestOf<GachaShopItemResultProperty>(draw));
    } else if (draw.result_ui_version == 1) {
        const auto request = RequestOf<GachaShopCardResultNewProperty>(draw);
        request->m_PointType = draw.goods ? draw.goods->point_type : ePOINT_TYPE::Gem;
        PopupManager::Instance().OpenPopup(request);
    } else {
        const auto request = RequestOf<GachaShopCardResultProperty>(draw);
        request->m_GachaGoods = draw.goods;
        PopupManager::Instance().OpenPopup(request);
    }
}

List<bool> GachaResults::PiecesFlags(const List<Shared<CS_GachaProductReward>>& products,
                                     const Shared<CS_RewardApplyData>& apply_data) {
    List<bool> flags;
    List<int> seen;
    for (const auto& product : products) {
        const bool card = IsCard(product->reward_type);
        const int card_idn = product->reward_value;
        // With no apply data, the cards 7, 7, 9 give false, true, false: only the repeat shows as
        // pieces. Other rewards never enter `seen`, because their value could equal a card's
        // number by chance.
        flags.Add(card && ((apply_data && apply_data->IsCardToPiece(card_idn)) || seen.Contains(card_idn)));
        if (card) seen.Add(card_idn);
    }
    return flags;
}

void GachaResults::SetupContinueDiscount(const Ref<UIWidget>& table, const Ref<LocalizeText>& line,
                                         const std::string& key, float discount) {
    line->Object().SetActive(discount > 0);
    line->SetText(key, {ToText(discount, "P0")});
    // The table is optional, the line is not. Without a table the line is still set, but neither
    // the gap nor the flush below is reached.
    if (!table) return;
    table->Object().SetActive(true);
    // The caption's rows stand apart only when the discount line is there.
    if (const Ref<LayoutBox> rows = table->Object().GetComponent<LayoutBox>()) rows->SetGap(discount > 0 ? 2 : 0);
    LayoutBox::Flush();
}

void GachaResults::ShowBonusRewards(Component& owner, bool& shown, const List<Shared<CS_RewardData>>& bonus,
                                    const Shared<CS_RewardApplyData>& apply_data) {
    // The exchange comes first, so even a call with an empty list uses up the one showing.
    // Anything to be added to the bonus, such as the overflow of FillSlots, has to be in the list
    // before the first call.
    if (std::exchange(shown, true) || bonus.IsEmpty()) return;
    owner.StartRoutine(
        PlayerData::Instance().RealRewardProcess(ShareList(bonus), apply_data, false, eREWARD_EFFECT_ID::UI_GetItem));
}

GachaResults::Slots GachaResults::FillSlots(const Ref<SceneObject>& grid, int products,
                                            List<Shared<CS_RewardData>>& overflow,
                                            const List<Shared<CS_GachaProductReward>>& list) {
    Slots slots;
    for (const Ref<SceneObject>& child : grid->Children()) {
        const Ref<UIGachaSealedReward> slot = child->GetComponent<UIGachaSealedReward>();
        if (!slot) continue;
        // Compared with the slots taken so far, not with the child's index, so a child without the
        // slot component uses up no product.
        if (slots.Count() < products) {
            BuildPopupContent(*child);
            slots.Add(slot);
        } else {
            child->SetActive(false);
        }
    }
    // Starts at the first product left without a slot: four products over three slots add only
    // list[3]. The caller's list is appended to, not cleared.
    for (int i = slots.Count(); i < list.Count(); ++i) overflow.Add(list[i]);
    return slots;
}

bool GachaResults::AllOpen(const Slots& slots) {
    // An empty list counts as all open, so ShowSealState then shows `finished`.
    return !slots.Exists([](const auto& slot) { return slot->IsSeal(); });
}

bool GachaResults::ShowSealState(const Slots& slots, const Ref<UIWidget>& all_open_button,
                                 const Ref<UIWidget>& finished) {
    const bool all_open = AllOpen(slots);
    all_open_button->SetAlpha(all_open ? 0.0f : 1.0f);
    finished->SetAlpha(all_open ? 1.0f : 0.0f);
    return all_open;
}

Routine GachaResults::AppearTogether(Slots slots) {
    // The tweens may report after the wait has been dropped with its popup.
    const auto appearing = MakeShared<bool>(true);
    // All slots share one flag, so any of them can end the wait. With no slots nothing would ever
    // clear it, which is why the loop below also tests for an empty list.
    for (const auto& slot : slots) {
        slot->Appear(Unowned([appearing] { *appearing = false; }));
        // This routine does not switch the touches on again when it ends.
        slot->SetSealClickEnable(false);
    }
    while (*appearing && !slots.IsEmpty()) co_await NextFrame();
}

Routine GachaResults::AppearOneByOne(Slots slots, std::string sound) {
    for (const auto& slot : slots) {
        if (!slot) continue;
        SoundManager::Instance().PlayOneShotUnlessTapSounded(sound);
        // Each slot gets a flag of its own, so a late report from an earlier one cannot cut this
        // wait short.
        const auto appearing = MakeShared<bool>(true);
        slot->Appear(Unowned([appearing] { *appearing = false; }));
        slot->SetSealClickEnable(false);
        while (*appearing) co_await NextFrame();
    }
}

Routine GachaResults::OpenAll(Slots slots, float delay) {
    for (const auto& slot : slots) {
        // Tested when the slot's turn comes, so one that was opened during the earlier delays is
        // passed over without a pause.
        if (!slot || !slot->IsSeal()) continue;
        slot->SetSeal(false, true);
        co_await WaitSeconds(delay);
    }
}

float GachaResults::Play(std::string_view effect, std::string_view emitter) {
    FxParticleCamera& fx = FxParticleCamera::Instance();
    if (!fx.ContainEmitter(std::string(effect), std::string(emitter))) return 0;
    return fx.PlayEffectEmitterStaticName(std::string(effect), std::string(emitter));
}

std::string GachaResults::NumberedEffect(std::string_view base, int value) {
    // Zero stands for the plain name: `Open` stays `Open` for 0 and becomes `Open2` for 2.
    return value == 0 ? std::string(base) : std::string(base) + std::to_string(value);
}

PooledUI<UI_CardLarge> GachaResults::ShowLargeCard(const Ref<SceneObject>& parent, const Shared<CardInfo>& card,
                                                   Delegate<void(Ref<UIBase>)> clicked) {
    PooledUI<UI_CardLarge> large = PrefabManager::Instance().TakeUI<UI_CardLarge>(parent);
    large->AddWidgetsDepth(30, 50);
    // Without card data the large card still appears and takes touches, but is not set up.
    if (card) large->Setup(card, 1, 0, false);
    large->ClickEnable(true, std::move(clicked));
    return large;
}

void GachaResults::OpenCardDetail(const Ref<UIBase>& card) {
    // The parameter has the type that ShowLargeCard's `clicked` delivers, so this method can serve
    // as that handler. Anything but a large card is ignored, without a sound.
    const Ref<UI_CardLarge> large = As<UI_CardLarge>(card);
    if (!large) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    POPUP_CardBookDetail::OpenPopup(large->CardIDN(), false, {}, {});
}

void GachaResults::Continue(PopupBase& popup, eGachaShopFlag flags) {
    // A draw that allows no continuing leaves the popup open and silent.
    if (HasAnyFlag(flags, eGachaShopFlag::DisableContinue)) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // The button has already sounded, so the popup's own closing sound is turned off, which must
    // happen before the close.
    popup.SetDefaultPlaySoundWhenClosed(false);
    popup.CloseWith(kYes);
}

}  // namespace zqd
