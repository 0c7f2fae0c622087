/*
 * Lets the player choose jewels for the sockets of one piece of equipment and asks the server to
 * install them. Choices not yet sent live in mEquipReadyResourceList; list rows and sockets report
 * touches to the page, which changes that list and calls Refresh to redraw both. Installing sends
 * copies of the choices, and the reply starts a routine that plays the effect, empties the choices
 * and reads the player's jewels again. PostInit must have set up the piece, the sockets and the
 * list before the first Refresh.
 */
#include "screens/equipment/page_equipment_resource_equip.h"

#include <algorithm>

#include "client/network.h"
#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/card_data.h"
#include "net/packets/equipment.h"
#include "net/packets/reward.h"
#include "player/player_card_data.h"
#include "player/player_equip_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "qjlib/qjx_bytes.h"
#include "qjlib/qjx_util.h"
#include "screens/equipment/equipment_pages.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "tables/equipment_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/framework/prefab_manager.h"
#include "ui/requests/inventory.h"
#include "ui/services/tutorial.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_equipment.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_change_cover.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_equip.h"
#include "ui/widgets/ui_sprite_multi.h"
#include "ui/widgets/ui_url_click.h"

namespace zqd {

ZQD_DESCRIBE(UIEquipmentResourceEquipListContent) {
    ZQD_FIELDS(m_EquipmnetParent, m_ResourceName, m_AbilityNameValue, m_Block, m_Guide_SelectBtn);
    ZQD_HANDLERS(OnSelectSocketClicked);
}

ZQD_DESCRIBE(UIEquipmentResourceEquipSlot) {
    ZQD_FIELDS(m_EquipmentParent, m_EffectReady, m_StateIMG, m_StateTxt, m_ResourceName, m_ResourceAbility);
    ZQD_HANDLERS(OnClick);
}

ZQD_DESCRIBE(PAGE_EquipmentResourceEquip) {
    ZQD_FIELDS(m_ChangeCover, m_EffectPanel, m_ResourceDirveEffectParent, m_TargetEquipmentEffect,
               m_TargetEquipmentParent, m_TargetEquipmentName, m_FirstResource, m_SecondResource, m_ResourceScrollView,
               m_ResourceTemplate, m_ResourceListOrderByIcon, m_HelpButton);
    ZQD_FIELDS(m_LeftBackGroundAsset, m_LeftCoverAsset, m_LeftBackGroundTexture, m_LeftCoverTexture);
    // May be null, so Refresh checks it before use.
    ZQD_OPTIONAL_FIELDS(m_EmptyText);
    ZQD_HANDLERS(OnClickedRunResourceEquip, OnClickedInitialize, OnClickedResourceListOrder, OnTooltipBtnClick);
}

// A row of the jewel list

void UIEquipmentResourceEquipListContent::Init(Ref<PAGE_EquipmentResourceEquip> page) {
    mPageEquipmentResourceEquip = std::move(page);
    if (mEquip) return;
    // The row takes no icon of its own: it looks for the one that came with the row template, as
    // the first child. Without it mEquip stays null, and the row still shows its texts.
    const Ref<SceneObject> icon = m_EquipmnetParent->Children().AtOr(0);
    mEquip = icon ? icon->GetComponent<UI_Equip>() : nullptr;
}

void UIEquipmentResourceEquipListContent::Setup(eEQUIP_SOCKET_TYPE socket_type, const Shared<EquipmentInfo>& info,
                                                int count, int upgrade) {
    if (!info) return;
    // Set before the free count below, which asks the page how often this very jewel is chosen.
    mResourceIDN = info->IDN;
    if (mEquip) mEquip->Setup(info);
    m_ResourceName->SetText(UIColor::GetColorizeEquipString(info->NameKey, info->Grade, upgrade, true));
    // What a jewel gives depends on the type of the equipment it goes into, so both the ability
    // and its description are looked up by that socket type.
    const Shared<EquipmentAbilityInfo> ability = info->GetAbilityBySocket(socket_type);
    const std::string description = Tooltip_Equipment::GetResourceDscription(info, socket_type, upgrade);
    m_AbilityNameValue->SetText(ability ? TooltipManager::MakeSkillTagTooltip(description, ability->Function)
                                        : description);
    UIUrlClick::CHECK_URL_CLICK(m_AbilityNameValue, false,
                                Bind(this, &UIEquipmentResourceEquipListContent::OnLinkClicked));
    // The count shown is what is left after the choices: with 2 owned and 1 chosen it is 1, and
    // with 1 owned and 1 chosen it is 0 and the block appears. The limit itself is enforced in
    // SetEquipReadyResource.
    const int free =
        count - (mPageEquipmentResourceEquip ? mPageEquipmentResourceEquip->GetOfferResourceCount(mResourceIDN) : 0);
    if (mEquip) mEquip->UpdateCount(free);
    m_Block->SetAlpha(free < 1 ? 1 : 0);
}

void UIEquipmentResourceEquipListContent::OnLinkClicked(Ref<UILabel> label, const std::string& link, Vector3 world) {
    TooltipManager::Instance().OpenFromText(link, label, world, true, false);
}

void UIEquipmentResourceEquipListContent::UnInit() {
    // The page ignores ids below 1, so a touch on a row that has been let go chooses nothing.
    mResourceIDN = 0;
    UIUrlClick::CHECK_URL_CLICK(m_AbilityNameValue, true);
}

void UIEquipmentResourceEquipListContent::OnSelectSocketClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mPageEquipmentResourceEquip) mPageEquipmentResourceEquip->OnClickedReadyResourceEquipSlot(mResourceIDN);
}

// A socket

void UIEquipmentResourceEquipSlot::Init(Ref<PAGE_EquipmentResourceEquip> page, int position) {
    mPAGE_EquipmentResourceEquip = std::move(page);
    // Positions count from 1, like the positions in the installed and chosen jewel data, and are
    // compared with JewelSlot.
    mSlotPosition = position;
    if (!mEquipment) {
        mEquipment = PrefabManager::Instance().TakeUI<UI_Equip>(m_EquipmentParent);
        if (mEquipment) {
            mEquipment->ClickEnable(false, {});
            mEquipment->AddWidgetsDepth(20, 50);
        }
    }
    // Shows the socket as locked until the page's first Refresh. It also clears mReadyInfo, so
    // after a new Init the first chosen jewel starts its glow even if it is the same as last time.
    Setup(nullptr, 0, 0);
}

void UIEquipmentResourceEquipSlot::UnInit() {
    StopReadyEffect();
    mEquipment.Reset();
}

// Draws the socket in one of three states: locked, holding a jewel, or open and empty. An id below
// 1, or one without a row in the table, counts as no jewel.
void UIEquipmentResourceEquipSlot::Setup(const Shared<EquipmentInfo>& target, int equiped_idn, int ready_idn) {
    EquipmentInfoManager& rows = EquipmentInfoManager::Instance();
    const Shared<EquipmentInfo> equiped = equiped_idn >= 1 ? rows.GetInfoByIntKey(equiped_idn) : nullptr;
    const Shared<EquipmentInfo> ready = ready_idn >= 1 ? rows.GetInfoByIntKey(ready_idn) : nullptr;
    // m_EffectReady follows the installed jewel; the glow of a chosen one is started by
    // ReadyRoutine further down.
    m_EffectReady->SetAlpha(equiped ? 1 : 0);
    const Ref<UISprite> state = m_StateIMG->Sprite();
    // A piece with JewelSlot 1 has position 1 open and position 2 locked. This comes first, so a
    // locked socket shows no jewel whatever ids are passed.
    if (!target || target->JewelSlot < mSlotPosition) {
        state->SetAlpha(1);
        m_StateIMG->SetActiveIndex(static_cast<int>(eSlotStatus::Lock));
        if (mEquipment) mEquipment->SetupEmpty();
        m_StateTxt->SetText(UIColor::GetColorizePreSetString(
            GlobalData::GetLocalizeText("PAGE_EquipmentResourceEquip_SlotLock"), UIColor::eCOLOR_PRE_SET::BeigeStrong));
        m_ResourceName->SetText("");
        m_ResourceAbility->SetText("");
    } else if (const Shared<EquipmentInfo> shown = ready ? ready : equiped) {
        state->SetAlpha(0);
        if (mEquipment) mEquipment->Setup(shown);
        m_StateTxt->SetText("");
        m_ResourceName->SetText(UIColor::GetColorizeEquipString(shown->NameKey, shown->Grade, 0, true));
        m_ResourceAbility->SetText(Tooltip_Equipment::GetResourceDscription(shown, target->SocketType, 0));
    } else {
        state->SetAlpha(1);
        m_StateIMG->SetActiveIndex(static_cast<int>(eSlotStatus::Open));
        if (mEquipment) mEquipment->SetupEmpty();
        m_StateTxt->SetText(UIColor::GetColorizePreSetString(
            GlobalData::GetLocalizeText("PAGE_EquipmentResourceEquip_SlotOpen"), UIColor::eCOLOR_PRE_SET::BeigeWeak));
        m_ResourceName->SetText("");
        m_ResourceAbility->SetText("");
    }
    // Setup runs at every Refresh, so the glow restarts only when the chosen jewel changes. Going
    // from 5 to 5 leaves it running, from 5 to 8 stops and restarts it, and from 8 to none stops
    // it.
    if (ready && (!mReadyInfo || mReadyInfo->IDN != ready->IDN)) {
        StopReadyEffect();
        StartRoutine(ReadyRoutine(), "ready");
    } else if (!ready) {
        StopReadyEffect();
    }
    // Stored last, because the test above compares against the jewel of the previous call.
    mReadyInfo = ready;
}

// Plays the glow in two steps: "Act" once, then "Finish" when the duration of "Act" has passed.
Routine UIEquipmentResourceEquipSlot::ReadyRoutine() {
    FxParticleCamera& fx = FxParticleCamera::Instance();
    const Ref<SceneObject> place = &m_StateIMG->Object();
    Ref<ParticleEmitter> act;
    const float duration = fx.PlayEffectEmitterClone(PAGE_EquipmentResourceEquip::JEWEL_READY_EFFECT_ID, "Act", 1.0f,
                                                     false, place, false, 0, &act);
    // The name is kept before the wait, so that StopReadyEffect can also stop the effect in the
    // middle of "Act".
    mEffectActName = act ? act->Name() : std::string();
    co_await WaitSeconds(duration);
    Ref<ParticleEmitter> idle;
    fx.PlayEffectEmitterClone(PAGE_EquipmentResourceEquip::JEWEL_READY_EFFECT_ID, "Finish", 1.0f, false, place, false,
                              0, &idle);
    mEffectIdleName = idle ? idle->Name() : std::string();
}

// Stopping the glow also ends the routine, so that a slot emptied during "Act" never starts "Finish".
void UIEquipmentResourceEquipSlot::StopReadyEffect() {
    StopRoutines("ready");
    FxParticleCamera& fx = FxParticleCamera::Instance();
    if (!mEffectActName.empty()) fx.StopEffect(PAGE_EquipmentResourceEquip::JEWEL_READY_EFFECT_ID, mEffectActName);
    if (!mEffectIdleName.empty()) fx.StopEffect(PAGE_EquipmentResourceEquip::JEWEL_READY_EFFECT_ID, mEffectIdleName);
    // With the names cleared, stopping twice does nothing the second time.
    mEffectActName.clear();
    mEffectIdleName.clear();
}

void UIEquipmentResourceEquipSlot::OnClick() {
    if (mPAGE_EquipmentResourceEquip) mPAGE_EquipmentResourceEquip->OnEquipedSlotClicked(mSlotPosition);
}

Ref<UIWidget> UIEquipmentResourceEquipSlot::GetChangeCoverWidget() const {
    return m_StateIMG->Sprite();
}

// The page: arriving

bool PAGE_EquipmentResourceEquip::CheckValidParam(const ValueList& params) {
    // The piece must have at least one jewel socket, so the page is not opened with both sockets
    // locked.
    return EquipmentPages::IsOwnedPiece(params, true);
}

ValueList PAGE_EquipmentResourceEquip::ConvertShortcutParams(const std::string& text) {
    return EquipmentPages::FromShortcut(text);
}

Routine PAGE_EquipmentResourceEquip::PostInit() {
    const Ref<PAGE_EquipmentResourceEquip> self(this);
    // The icon is put into the row template before the scroll view is set up, so that rows copied
    // from it already have one when their Init looks for it.
    mResourceTemplate = PrefabManager::Instance().TakeUI<UI_Equip>(m_ResourceTemplate->m_EquipmnetParent);
    if (mResourceTemplate) {
        mResourceTemplate->ClickEnable(false, {});
        mResourceTemplate->AddWidgetsDepth(20, 50);
    }
    m_ResourceScrollView->Init(0, Bind(this, &PAGE_EquipmentResourceEquip::OnRowsMade),
                               Bind(this, &PAGE_EquipmentResourceEquip::OnRowsRemoved),
                               Bind(this, &PAGE_EquipmentResourceEquip::OnRowsShown));
    mTargetEquipment = PrefabManager::Instance().TakeUI<UI_Equip>(m_TargetEquipmentParent);
    if (mTargetEquipment) {
        mTargetEquipment->ClickEnable(true, {});
        mTargetEquipment->TooltipEnable = true;
        mTargetEquipment->AddWidgetsDepth(20, 50);
    }
    // These positions tie the two widgets to the sockets in the data. The change cover relies on
    // the same order.
    m_FirstResource->Init(self, 1);
    m_SecondResource->Init(self, 2);
    m_ChangeCover->Init();
    m_ResourceListOrderByIcon->SetActiveIndex(0);

    // The three parameters are read in the order piece, expand id, card, each falling back to 0.
    mCurrentEquipmentIDN = QJX_Util::SafeCast<int>(mParams, 0, 0);
    if (mCurrentEquipmentIDN > 0)
        mCurrentEquipmentInfo = EquipmentInfoManager::Instance().GetInfoByIntKey(mCurrentEquipmentIDN);
    mCurrentExpandIDN = QJX_Util::SafeCast<int>(mParams, 1, 0);
    // Only negative expand ids have a record in the player's store; at 0 mCurrentExpandData is
    // left alone.
    if (mCurrentExpandIDN < 0) mCurrentExpandData = PlayerEquipData::Instance().FindExpandEquipData(mCurrentExpandIDN);
    mCurrentCardIDN = QJX_Util::SafeCast<int>(mParams, 2, 0);
    if (mCurrentCardIDN > 0) mCurrentCardData = PlayerCardData::Instance().GetCard(mCurrentCardIDN);

    FxParticleCamera& fx = FxParticleCamera::Instance();
    // Both effects are loaded before a socket can play them and given the effect panel's render
    // queue. HidePage destroys them.
    fx.LoadEffectImmediate(JEWEL_READY_EFFECT_ID, m_EffectPanel->StartingRenderQueue());
    fx.LoadEffectImmediate(JEWEL_DRIVE_EFFECT_ID, m_EffectPanel->StartingRenderQueue());
    SoundManager::Instance().Load<eSound>();

    mLeftBackTexture = QJX_Bytes::ImageLoad(m_LeftBackGroundAsset, false);
    mLeftCoverTexture = QJX_Bytes::ImageLoad(m_LeftCoverAsset, false);
    if (mLeftBackTexture) m_LeftBackGroundTexture->SetupByTexture(mLeftBackTexture);
    if (mLeftCoverTexture) m_LeftCoverTexture->SetupByTexture(mLeftCoverTexture);
    co_return;
}

void PAGE_EquipmentResourceEquip::Begin() {
    Tutorial::Current().CheckAllDialogue();
    Refresh(true, true);
    PageBase::Begin();
}

void PAGE_EquipmentResourceEquip::OnReActive(const std::string& /*prev_popup_name*/, bool /*has_interaction*/) {
    // The jewels are read again, so that changes made in the meantime show. Choices already made
    // are kept.
    Refresh(true, true);
}

// Leaving

void PAGE_EquipmentResourceEquip::HidePage(const Shared<WaitEventDelegate>& wait) {
    FxParticleCamera& fx = FxParticleCamera::Instance();
    fx.DestroyEffect(JEWEL_READY_EFFECT_ID);
    fx.DestroyEffect(JEWEL_DRIVE_EFFECT_ID);
    PageBase::HidePage(wait);
}

void PAGE_EquipmentResourceEquip::UnInit() {
    m_LeftBackGroundTexture->UnSet();
    m_LeftCoverTexture->UnSet();
    mCurrentEquipmentIDN = 0;
    mCurrentEquipmentInfo = nullptr;
    mCurrentExpandIDN = 0;
    mCurrentExpandData = nullptr;
    mCurrentCardIDN = 0;
    mCurrentCardData = nullptr;
    mTargetEquipment.Reset();
    mResourceTemplate.Reset();
    m_FirstResource->UnInit();
    m_SecondResource->UnInit();
    m_ResourceScrollView->ItemDestroy();
    m_ChangeCover->UnInit();
    // Matches the Load in PostInit.
    SoundManager::Instance().Unload<eSound>();
    PageBase::UnInit();
}

// What is shown

void PAGE_EquipmentResourceEquip::Refresh(bool new_data, bool resort) {
    RefreshEquipment();
    if (new_data) {
        mResourcePairDataList =
            PlayerEquipData::Instance().CreatePairData(List<eEQUIP_SOCKET_TYPE>{eEQUIP_SOCKET_TYPE::Jewel});
    }
    if (resort) {
        const bool descending = mIsDescending;
        // Incomplete entries go first, because the comparison below and OnRowsShown read m_Info
        // and m_Item without a check.
        mResourcePairDataList.RemoveAll(
            [](const Shared<EquipmentPairDataInfo>& pair) { return !pair || !pair->m_Info || !pair->m_Item; });
        // Sorted by grade in the chosen direction, while equal grades always put the higher item
        // id first. Take ids 10 and 12 of grade 3 and id 7 of grade 5: descending gives 7, 12, 10
        // and ascending gives 12, 10, 7.
        mResourcePairDataList.Sort(
            [descending](const Shared<EquipmentPairDataInfo>& a, const Shared<EquipmentPairDataInfo>& b) {
                if (a->m_Info->Grade != b->m_Info->Grade)
                    return descending ? a->m_Info->Grade > b->m_Info->Grade : a->m_Info->Grade < b->m_Info->Grade;
                return a->m_Item->idn > b->m_Item->idn;
            });
    }
    Tutorial::Current().CustomEvent("Refresh", this);
    // The rows are filled again through OnRowsShown, which is how their free counts follow the
    // choices.
    m_ResourceScrollView->Refresh(mResourcePairDataList.Count());
    // With every jewel set, the list would stand empty without a word.
    if (m_EmptyText) m_EmptyText->SetAlpha(mResourcePairDataList.IsEmpty() ? 1 : 0);
    Tutorial::Current().CustomEvent("RefreshEnd", this);
}

void PAGE_EquipmentResourceEquip::RefreshEquipment() {
    if (!mCurrentEquipmentInfo) return;
    // A worn piece is read from its card and an unworn one from its own record. A piece on a stack
    // has no record, and its name is then written with upgrade 0.
    const Shared<CS_EquipmentExpandData> record =
        mCurrentCardData ? mCurrentCardData->GetEquipmentExpandData(mCurrentEquipmentInfo->SocketType)
                         : mCurrentExpandData;
    Shared<CS_EquipmentUpgradeData> upgrade;
    if (record) {
        mEquipedResourceList = record->equipment_resource_list;
        upgrade = record->upgrade_data;
    }
    m_TargetEquipmentName->SetText(UIColor::GetColorizeEquipString(
        mCurrentEquipmentInfo->NameKey, mCurrentEquipmentInfo->Grade, upgrade ? upgrade->upgrade_value : 0, true));
    if (mTargetEquipment) {
        mTargetEquipment->Setup(mCurrentEquipmentInfo);
        mTargetEquipment->UpdateUpgrade(upgrade);
        mTargetEquipment->UpdateResource(mEquipedResourceList);
    }
    const bool filled = mEquipedResourceList && !mEquipedResourceList->IsEmpty();
    m_TargetEquipmentEffect->SetAlpha(filled ? 1 : 0);
    // Each socket gets both ids for its own position, 0 meaning none, and decides itself which one
    // to show.
    for (const Ref<UIEquipmentResourceEquipSlot>& slot : {m_FirstResource, m_SecondResource}) {
        const int position = slot->SlotPosition();
        slot->Setup(mCurrentEquipmentInfo, filled ? InstalledAt(position) : 0, ReadyAt(position));
    }
}

void PAGE_EquipmentResourceEquip::OnRowsMade(const UIDraggablePanel2::Items& items) {
    EachRow<UIEquipmentResourceEquipListContent>(items,
                                                 [this](UIEquipmentResourceEquipListContent& row) { row.Init(this); });
}

void PAGE_EquipmentResourceEquip::OnRowsRemoved(const UIDraggablePanel2::Items& items) {
    EachRow<UIEquipmentResourceEquipListContent>(items, [](UIEquipmentResourceEquipListContent& row) { row.UnInit(); });
}

void PAGE_EquipmentResourceEquip::OnRowsShown(const UIDraggablePanel2::Items& items) {
    const eEQUIP_SOCKET_TYPE socket =
        mCurrentEquipmentInfo ? mCurrentEquipmentInfo->SocketType : eEQUIP_SOCKET_TYPE::None;
    FillFoundRows<UIEquipmentResourceEquipListContent>(
        items, mResourcePairDataList,
        [socket](UIEquipmentResourceEquipListContent& row, const Shared<EquipmentPairDataInfo>& pair) {
            // The row gets the full owned count and takes off the choices itself.
            row.Setup(socket, pair->m_Info, pair->m_Item->count, 0);
        });
}

Ref<SceneObject> PAGE_EquipmentResourceEquip::GetResource(int index) const {
    const UIDraggablePanel2::Items& items = m_ResourceScrollView->GetList();
    // The index is checked against the scroll view's own items, which are what it selects from,
    // and not against the jewel list.
    if (mResourcePairDataList.IsEmpty() || index < 0 || index >= items.Count()) return nullptr;
    return items[index]->Target;
}

// The choices

int PAGE_EquipmentResourceEquip::GetOfferResourceCount(int resource_idn) const {
    int count = 0;
    // Counts sockets, so the same jewel chosen for both gives 2.
    for (const Shared<P_EquipResourceData>& ready : mEquipReadyResourceList) {
        if (ready->equip_resource_idn == resource_idn) ++count;
    }
    return count;
}

int PAGE_EquipmentResourceEquip::ReadyAt(int position) const {
    const Shared<P_EquipResourceData> ready = mEquipReadyResourceList.Find(
        [&](const Shared<P_EquipResourceData>& entry) { return entry->equip_position == position; });
    // An emptied entry stays in the list with id 0, so it reads the same as a position never
    // chosen.
    return ready ? ready->equip_resource_idn : 0;
}

int PAGE_EquipmentResourceEquip::InstalledAt(int position) const {
    // The list can be null for a piece that has no jewels yet; OrEmpty turns that into a loop
    // without steps.
    for (const Shared<CS_EquipmentResourceData>& resource : OrEmpty(mEquipedResourceList)) {
        if (resource && resource->position == position) return resource->resource_idn;
    }
    return 0;
}

int PAGE_EquipmentResourceEquip::OwnedCount(int resource_idn) const {
    return PlayerEquipData::Instance().GetPossessionCount(resource_idn);
}

// Finds the socket for a jewel touched in the list. A piece with a single socket takes it there at
// once, in place of any earlier choice. Otherwise it goes to the first position with neither an
// installed nor a chosen jewel, and if there is none the player is asked which socket to use.
void PAGE_EquipmentResourceEquip::OnClickedReadyResourceEquipSlot(int resource_idn) {
    if (!mCurrentEquipmentInfo || resource_idn < 1) return;
    const int slots = mCurrentEquipmentInfo->JewelSlot;
    if (slots == 1) {
        SetEquipReadyResource(1, resource_idn);
        return;
    }
    for (int position = 1; position <= slots; ++position) {
        // With socket 1 installed and socket 2 untouched, the jewel goes to 2. An installed jewel
        // is never picked for replacement here; that takes the player's choice through the cover.
        if (InstalledAt(position) < 1 && ReadyAt(position) < 1) {
            SetEquipReadyResource(position, resource_idn);
            return;
        }
    }
    // The number that the cover hands back is used directly as a socket position, so the widgets
    // must stand in socket order. Zero or less means that no socket was chosen.
    List<Ref<UIWidget>> covers = {m_FirstResource->GetChangeCoverWidget(), m_SecondResource->GetChangeCoverWidget()};
    m_ChangeCover->Setup(covers, Bind(this, [this, resource_idn](int slot) {
                             SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
                             if (slot > 0) OnChangeSlotChosen(slot, resource_idn);
                         }));
}

void PAGE_EquipmentResourceEquip::OnChangeSlotChosen(int slot, int resource_idn) {
    SetEquipReadyResource(slot, resource_idn);
}

// A choice may not need more pieces of a jewel than the player owns, so one jewel is never sent for two sockets.
void PAGE_EquipmentResourceEquip::SetEquipReadyResource(int position, int resource_idn) {
    Shared<P_EquipResourceData> ready = mEquipReadyResourceList.Find(
        [&](const Shared<P_EquipResourceData>& entry) { return entry->equip_position == position; });
    // Id 0 empties the position and needs no stock, so the check applies to real jewels only.
    if (resource_idn >= 1) {
        // A choice already at this position is not counted twice. With one jewel 40 owned and
        // chosen for socket 1, choosing it again for socket 1 needs 1 - 1 + 1 = 1 and passes,
        // while socket 2 needs 1 - 0 + 1 = 2 and is refused without a message.
        const int needed =
            GetOfferResourceCount(resource_idn) - (ready && ready->equip_resource_idn == resource_idn ? 1 : 0) + 1;
        if (needed > OwnedCount(resource_idn)) return;
    }
    // An entry is made once for a position and then reused, so the list never holds two choices
    // for one socket.
    if (!ready) {
        ready = MakeShared<P_EquipResourceData>();
        ready->equip_position = static_cast<uint8_t>(position);
        mEquipReadyResourceList.Add(ready);
    }
    ready->equip_resource_idn = resource_idn;
    // The owned jewels and their order have not changed, so only the display is renewed.
    Refresh(false, false);
}

void PAGE_EquipmentResourceEquip::OnEquipedSlotClicked(int position) {
    // A choice comes before the installed jewel beneath it: the first touch takes the choice back,
    // and only the next one reaches the installed jewel and its message. A socket with neither
    // stays silent.
    if (ReadyAt(position) > 0) {
        SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
        SetEquipReadyResource(position, 0);
        return;
    }
    const bool installed = mEquipedResourceList && mEquipedResourceList->Find([&](const auto& resource) {
        return resource && resource->position == position;
    });
    if (!installed) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    AlarmManager::Instance().Show("PAGE_EquipmentResourceEquip_AlreadyEquiped");
}

// Sets the choices to 0 but keeps their entries. It redraws only if there was something to clear
// and the caller does not redraw on its own.
void PAGE_EquipmentResourceEquip::ResetEquipReadyResource(bool skip_refresh) {
    bool changed = false;
    for (const Shared<P_EquipResourceData>& ready : mEquipReadyResourceList) {
        changed |= ready->equip_resource_idn > 0;
        ready->equip_resource_idn = 0;
    }
    if (changed && !skip_refresh) Refresh(false, false);
}

void PAGE_EquipmentResourceEquip::OnClickedInitialize() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    ResetEquipReadyResource(false);
}

void PAGE_EquipmentResourceEquip::OnClickedResourceListOrder() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    mIsDescending = !mIsDescending;
    m_ResourceScrollView->ResetPosition();
    // Index 0 is the icon for descending order and 1 the one for ascending.
    m_ResourceListOrderByIcon->SetActiveIndex(mIsDescending ? 0 : 1);
    // The same jewels are sorted again, without reading them from the player's data.
    Refresh(false, true);
}

void PAGE_EquipmentResourceEquip::OnTooltipBtnClick() {
    EquipmentPages::OpenHelp(m_HelpButton, "PAGE_EquipmentResourceEquip_HelpTooltip");
}

// Installing

void PAGE_EquipmentResourceEquip::OnClickedRunResourceEquip() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // The chosen jewels leave the bench at the reply: set again from there, they would be jewels that the account may
    // no longer hold, which the server refuses.
    if (NetworkHandler::Instance().IsAwaited_G2C<G2C_EquipmentResourceEquipAck>()) return;
    // Emptied entries remain in the list with id 0, so its length says nothing about whether a
    // jewel is chosen.
    const bool any = mEquipReadyResourceList.Find([](const Shared<P_EquipResourceData>& ready) {
        return ready->equip_resource_idn > 0;
    }) != nullptr;
    if (!any) {
        AlarmManager::Instance().Show("PAGE_EquipmentResourceEquip_EquipReadyResourceEmpty");
        return;
    }
    // One question covers all replacements: the first chosen jewel that meets an installed one
    // opens the popup and ends the loop. Only when no installed jewel is affected is the request
    // sent straight away.
    for (const Shared<P_EquipResourceData>& ready : mEquipReadyResourceList) {
        if (ready->equip_resource_idn < 1) continue;
        const bool installed = mEquipedResourceList && mEquipedResourceList->Find([&](const auto& resource) {
            return resource && resource->position == ready->equip_position;
        });
        if (!installed) continue;
        POPUP_Message::OpenPopup("PAGE_EquipmentResourceEquip_AlreadyEquipedResourceExist",
                                 {PopupMessageButton(kNo, "POPUP_NO", true),
                                  PopupMessageButton(kYes, "PAGE_EquipmentResourceEquip_Equip", true)},
                                 Bind(this, &PAGE_EquipmentResourceEquip::OnReplaceConfirmed));
        return;
    }
    DoEquipResourceProcess();
}

void PAGE_EquipmentResourceEquip::OnReplaceConfirmed(int button) {
    // With any other answer nothing is sent and the choices stay as they are.
    if (button == kYes) DoEquipResourceProcess();
}

void PAGE_EquipmentResourceEquip::DoEquipResourceProcess() {
    C2G_EquipmentResourceEquip request;
    request.card_idn = mCurrentCardIDN;
    request.equipment_idn = mCurrentEquipmentIDN;
    request.expand_idn = mCurrentExpandIDN;
    for (const Shared<P_EquipResourceData>& ready : mEquipReadyResourceList) {
        // Copies are sent, so the request does not share the entries that ResetEquipReadyResource
        // later sets to 0. Emptied positions are left out.
        if (ready->equip_resource_idn > 0) request.resource_list.Add(MakeShared<P_EquipResourceData>(*ready));
    }
    Network::Instance().Ask(request, Bind(this, &PAGE_EquipmentResourceEquip::G2C_EquipmentResourceEquipAckHandler));
}

void PAGE_EquipmentResourceEquip::G2C_EquipmentResourceEquipAckHandler(const G2C_EquipmentResourceEquipAck& reply) {
    Tutorial::Current().CustomEvent("EquipmentResourceEquipAck", this);
    if (reply.expand_idn != mCurrentExpandIDN) {
        // A plain piece that got its first jewel is now an item of its own.
        mCurrentExpandIDN = reply.expand_idn;
        // The record is fetched anew because RefreshEquipment reads an unworn piece's jewels and
        // upgrade from it; the old one does not belong to the new id.
        mCurrentExpandData = PlayerEquipData::Instance().FindExpandEquipData(mCurrentExpandIDN);
        PageInventoryMemory().UpdateOpenPopupExpandIDN(mCurrentEquipmentIDN, mCurrentExpandIDN);
    }
    StartRoutine(InstallRoutine(), "install");
}

Routine PAGE_EquipmentResourceEquip::InstallRoutine() {
    // The reply is no longer awaited, yet the choices remain until the effect ends, so locked
    // input is what keeps them from being changed or sent again. Code added before UnlockInput
    // must not leave early, or the input stays locked.
    GameMain::LockInput(false, false);
    SoundManager::Instance().PlayOneShot(eSound::UI_SealJewel);
    const float duration = FxParticleCamera::Instance().PlayEffectEmitterStaticName(
        JEWEL_DRIVE_EFFECT_ID, "Act", "Act", 1.0f, false, m_ResourceDirveEffectParent);
    co_await WaitSeconds(duration);
    GameMain::UnlockInput();
    Tutorial::Current().CustomEvent("UpgradeEffectEnd", this);
    // The choices are emptied before the display is renewed. With 2 jewels owned and 1 installed,
    // the new count is 1, and a choice still in the list would bring the free count down to 0. The
    // redraw is skipped here because the full Refresh follows.
    ResetEquipReadyResource(true);
    Refresh(true, true);
}

}  // namespace zqd
