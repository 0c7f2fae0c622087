/*
 * Shows what a piece of equipment turns into when promoted, with the materials and the cost, and
 * runs the promotion. Init finds the source piece from the property and fills the view, and the
 * button checks the materials, then the cost, then asks the server. The reply starts a routine
 * that plays the effects, shows the new piece, applies the rewards and closes with kYes. The
 * source info found in Init drives all of this: while it is null, nothing is drawn and the button
 * sends nothing.
 */
#include "screens/equipment/popup_equipment_promotion.h"

#include "base/format.h"
#include "client/network.h"
#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/card_data.h"
#include "net/packets/equipment.h"
#include "net/packets/reward.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_equip_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "qjlib/qjx_bytes.h"
#include "screens/equipment/ui_popup_equipment_promotion_parts.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/equipment_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_reward_item.h"
#include "ui/tooltips/tooltip_equipment.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_equip.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_reward_contents.h"
#include "ui/widgets/ui_reward_list_item.h"

namespace zqd {

// The two optional background fields are tested for null before use; the other widgets are used
// without a test, so the layout has to supply them.
ZQD_DESCRIBE(POPUP_EquipmentPromotion) {
    ZQD_FIELDS(m_EffectPanel, m_Title, m_LinkManager, m_Materials, m_CostTable, m_CostIcon, m_Cost,
               m_PromotionRewardItem);
    ZQD_OPTIONAL_FIELDS(m_BackGroundAsset, m_BackGroundLoader);
    ZQD_HANDLERS(OnRunPromotionClicked);
}

void POPUP_EquipmentPromotion::OpnePopup(int expand_idn, delegatePopupCallback close_callback) {
    const auto request = MakeShared<PopupEquipmentPromotionProperty>();
    request->m_ExpandIDN = expand_idn;
    request->m_Callback = std::move(close_callback);
    PopupManager::Instance().OpenPopup(request);
}

// For a piece worn by a card. Init chooses its lookup by m_CardIDN, so card_idn has to be 1 or
// more: with a lower value it would search by m_ExpandIDN, which is not set here.
void POPUP_EquipmentPromotion::OpnePopup(int card_idn, eEQUIP_SOCKET_TYPE socket_type,
                                         delegatePopupCallback close_callback) {
    const auto request = MakeShared<PopupEquipmentPromotionProperty>();
    request->m_CardIDN = card_idn;
    request->m_SocketType = socket_type;
    request->m_Callback = std::move(close_callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_EquipmentPromotion::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    SoundManager::Instance().Load<eSound>();
    if (m_BackGroundLoader) {
        const Shared<Texture> background = m_BackGroundAsset ? QJX_Bytes::ImageLoad(m_BackGroundAsset, false) : nullptr;
        // Cleared first, so that a picture that fails to load leaves the background empty and not
        // showing an earlier one.
        m_BackGroundLoader->UnSet();
        if (background) m_BackGroundLoader->SetupByTexture(background);
    }
    if (mProp->m_CardIDN < 1) {
        mEquipExpandData = PlayerEquipData::Instance().FindExpandEquipData(mProp->m_ExpandIDN);
    } else if (const Shared<CS_CardData> card = PlayerCardData::Instance().GetCard(mProp->m_CardIDN)) {
        mEquipExpandData = card->GetEquipmentExpandData(mProp->m_SocketType);
        // Written back because the request later takes expand_idn from the property. Opened for
        // card 7 whose socket holds expand 31, the popup sends card_idn 7 and expand_idn 31.
        if (mEquipExpandData) mProp->m_ExpandIDN = mEquipExpandData->expand_idn;
    }
    mSourceEquipmentInfo =
        mEquipExpandData ? EquipmentInfoManager::Instance().GetInfoByIntKey(mEquipExpandData->equipment_idn) : nullptr;
    // Also reached when the card is gone or its socket is empty, since the lookup above then gives
    // no expand data.
    if (!mSourceEquipmentInfo) return;
    const EquipmentPromotionInfo& promotion = mSourceEquipmentInfo->PromotionInfo;
    // Kept as a member because Refresh sets the reward item up from it again.
    mPromotionRewardData =
        MakeShared<CS_RewardData>(promotion.RewardType, promotion.RewardValue, promotion.RewardCount);
    const std::string name = promotion.RewardType == eREWARD_TYPE::EquipmentIDN
                                 ? Tooltip_Equipment::GetName(promotion.RewardValue, 0)
                                 : GlobalData::GetRewardText(mPromotionRewardData, false);
    m_Title->SetText("POPUP_EquipmentPromotion_TitlePrefix", {name});
    m_PromotionRewardItem->Init(mPromotionRewardData, {}, false);
    Refresh();
}

// Both effects are loaded ahead under custom ids; the promotion routine plays them by those ids
// and UnInit destroys them by the same ones.
void POPUP_EquipmentPromotion::Begin() {
    PopupBase::Begin();
    FxParticleCamera& fx = FxParticleCamera::Instance();
    const int queue = m_EffectPanel->StartingRenderQueue() + 5;
    fx.LoadEffectImmediate(ITEM_MAKE_EFFECT_ID, queue, false, 0, ITEM_MAKE_EFFECT_CUSTOM_ID);
    fx.LoadEffectImmediate(ITEM_MAKE_RESULT_EFFECT_ID, queue, false, 0, ITEM_MAKE_RESULT_EFFECT_CUSTOM_ID);
}

// Gives back what Init and Begin took, the sounds and the two effects included, before the base
// class shuts down.
void POPUP_EquipmentPromotion::UnInit() {
    if (m_BackGroundLoader) m_BackGroundLoader->UnSet();
    for (const Ref<UIPopupEquipmentPromotionMaterial>& slot : m_Materials) slot->UnInit();
    m_PromotionRewardItem->UnInit();
    FxParticleCamera& fx = FxParticleCamera::Instance();
    fx.DestroyEffect(ITEM_MAKE_EFFECT_CUSTOM_ID);
    fx.DestroyEffect(ITEM_MAKE_RESULT_EFFECT_CUSTOM_ID);
    SoundManager::Instance().Unload<eSound>();
    PopupBase::UnInit();
}

// The layouts have room for two requirements; those beyond are still asked for before the promotion is sent.
int POPUP_EquipmentPromotion::ShownRequirements() const {
    return mSourceEquipmentInfo ? std::min(mSourceEquipmentInfo->PromotionInfo.ReqList.Count(), 2) : 0;
}

Ref<UIPopupEquipmentPromotionMaterial> POPUP_EquipmentPromotion::GetMaterialByMaterialCount(int count,
                                                                                            int index) const {
    // The slots of the three layouts lie one after another in m_Materials: slot 0 for one item, 1
    // and 2 for two, 3 to 5 for three. With count 3 and index 1 the result is slot 3 + 1 = 4. Null
    // comes back for a count or index out of range, so callers test the result.
    if (count < 1 || count > 3 || index < 0 || index >= count) return nullptr;
    static constexpr int kFirstSlot[] = {0, 0, 1, 3};
    return m_Materials.AtOr(kFirstSlot[count] + index);
}

void POPUP_EquipmentPromotion::Refresh() {
    if (!mSourceEquipmentInfo) return;
    m_PromotionRewardItem->Setup(mPromotionRewardData);
    const Shared<UIRewardContents>& contents = m_PromotionRewardItem->RewardContents();
    const Ref<UI_Equip> equip = contents ? contents->Equip() : nullptr;
    // The reward need not be equipment, so the equip widget is touched only while it is the one on
    // display. It then shows the resources of the piece being promoted.
    if (equip && contents->CurrentUI() == Ref<UIBase>(equip) && mEquipExpandData) {
        equip->UpdateResource(mEquipExpandData->equipment_resource_list);
    }
    m_LinkManager->Setup(mSourceEquipmentInfo);
    // Every slot is emptied, not just those about to be filled, because the layouts for the other
    // counts share the same list.
    for (const Ref<UIPopupEquipmentPromotionMaterial>& slot : m_Materials) {
        slot->Init(this);
        slot->SetEmpty();
    }
    const EquipmentPromotionInfo& promotion = mSourceEquipmentInfo->PromotionInfo;
    // The source piece takes index 0 and the requirements follow, hence the extra one here and
    // ReqList[i - 1] below. With four requirements, two are shown and count is 3.
    const int count = ShownRequirements() + 1;
    if (const auto source = GetMaterialByMaterialCount(count, 0)) {
        source->Setup(eREWARD_TYPE::EquipmentIDN, mSourceEquipmentInfo->IDN, 1, mEquipExpandData);
    }
    for (int i = 1; i < count; ++i) {
        const EquipmentPromotionInfo::PromotionReqInfo& require = promotion.ReqList[i - 1];
        if (const auto slot = GetMaterialByMaterialCount(count, i))
            slot->Setup(require.ReqType, require.ReqValue, require.ReqCount, nullptr);
    }
    if (promotion.CostType == eREWARD_TYPE::None) {
        // The icon is hidden by alpha alone, which is why the branch with a cost has to set it
        // back to 1.
        m_CostIcon->SetAlpha(0);
        m_Cost->SetText("");
        return;
    }
    m_CostIcon->SetAlpha(1);
    m_CostIcon->SetupRewardIcon(promotion.CostType, promotion.CostValue);
    const int owned = PlayerData::Instance().GetHaveItemCount(promotion.CostType, promotion.CostValue, 0);
    // Owning exactly the cost is enough: with a cost of 500, 499 owned gives red and 500 gives the
    // normal colour.
    m_Cost->SetColor(UIColor::GetPresetColor(owned < promotion.CostCount ? UIColor::eCOLOR_PRE_SET::Red
                                                                         : UIColor::eCOLOR_PRE_SET::WhiteGra));
    m_Cost->SetText(ToText(promotion.CostCount, "N0"));
}

void POPUP_EquipmentPromotion::OnRunPromotionClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    if (!mSourceEquipmentInfo) return;
    // The popup shows the piece before its promotion until the reply: promoted again, it would be a piece that the
    // account no longer holds, which the server refuses.
    if (NetworkHandler::Instance().IsAwaited_G2C<G2C_EquipmentPromotionAck>()) return;
    const EquipmentPromotionInfo& promotion = mSourceEquipmentInfo->PromotionInfo;
    // Walks the whole list, not ShownRequirements, and stops at the first item that is short,
    // before the cost is looked at.
    for (const EquipmentPromotionInfo::PromotionReqInfo& require : promotion.ReqList) {
        if (PlayerData::Instance().GetHaveItemCount(require.ReqType, require.ReqValue, 0) < require.ReqCount) {
            AlarmManager::Instance().Show("POPUP_EquipmentPromotion_DonthaveItem");
            return;
        }
    }
    // The request is not sent from here: the cost check answers through the callback, which goes
    // on only with kYes.
    PlayerData::Instance().CheckEnoughReward(
        MakeShared<CS_RewardData>(promotion.CostType, promotion.CostValue, promotion.CostCount),
        Bind(this, &POPUP_EquipmentPromotion::OnEnoughCheckCallback), ePointMixDisableContents::EquipPromotion, false);
}

void POPUP_EquipmentPromotion::OnEnoughCheckCallback(int btn_id, const ValueList& /*parms*/) {
    if (btn_id != kYes || !mSourceEquipmentInfo) return;
    C2G_EquipmentPromotion request;
    request.card_idn = mProp->m_CardIDN;
    request.equipment_idn = mSourceEquipmentInfo->IDN;
    request.expand_idn = mProp->m_ExpandIDN;
    Network::Instance().Ask(request, Bind(this, &POPUP_EquipmentPromotion::G2C_EquipmentPromotionAckHandler));
}

void POPUP_EquipmentPromotion::G2C_EquipmentPromotionAckHandler(const G2C_EquipmentPromotionAck& reply) {
    // The routine runs on after this handler returns, so it gets its own shared copy of the reply.
    StartRoutine(PlayEquipmentPromotionEffect(MakeShared<G2C_EquipmentPromotionAck>(reply)), "promotion");
}

// The reward popup's opening frees the input, and the routine holds it again once it has closed.
Routine POPUP_EquipmentPromotion::PlayEquipmentPromotionEffect(Shared<G2C_EquipmentPromotionAck> reply) {
    GameMain::LockInput();
    SoundManager::Instance().PlayOneShot(eSound::UI_ItemMake);
    FxParticleCamera& fx = FxParticleCamera::Instance();
    const int count = ShownRequirements() + 1;
    float duration = 0;
    for (int i = 0; i < count; ++i) {
        const auto slot = GetMaterialByMaterialCount(count, i);
        if (!slot) continue;
        // The clones all start before the single wait below, so the materials play together;
        // duration holds the value of the last slot played and stays 0 if no slot was found.
        duration = fx.PlayEffectEmitterClone(ITEM_MAKE_RESULT_EFFECT_CUSTOM_ID, "Act", 1, false,
                                             &slot->m_RewardItem->Object());
    }
    if (duration > 0) co_await WaitSeconds(duration);
    // The emitter is chosen by the number of items on show: the source with two requirements gives
    // "Act_3".
    const std::string emitter = Format("{0}_{1}", "Act", count);
    co_await WaitSeconds(fx.PlayEffectEmitterStaticName(ITEM_MAKE_EFFECT_CUSTOM_ID, emitter, emitter, 1, false,
                                                        &m_PromotionRewardItem->Object()));
    if (reply->new_expand_data || reply->new_equip_data) {
        // The expand data wins when the reply carries both; with neither, the success popup is
        // skipped and the rewards are still processed.
        const int new_idn = reply->new_expand_data ? reply->new_expand_data->equipment_idn : reply->new_equip_data->idn;
        // Set before the popup opens: set afterwards, it could overwrite a close that had already
        // happened, and the loop below would never end.
        mRewardPopupOpen = true;
        POPUP_RewardItem::OpenPopup(MakeShared<CS_RewardData>(eREWARD_TYPE::EquipmentIDN, new_idn, 1),
                                    eREWARD_EFFECT_ID::UI_GetItem, "POPUP_EquipmentPromotion_PromotionSuccessMessage",
                                    Bind(this, [this] { mRewardPopupOpen = false; }));
        while (mRewardPopupOpen) co_await NextFrame();
    }
    // Comes after the success popup has closed, and the promotion popup itself stays open until
    // the processing is done.
    co_await PlayerData::Instance().RealRewardProcess(reply->real_reward_list, reply->reward_apply_data, false,
                                                      eREWARD_EFFECT_ID::UI_GetItem);
    GameMain::UnlockInput();
    SetDefaultPlaySoundWhenClosed(false);
    CloseWith(kYes);
}

}  // namespace zqd
