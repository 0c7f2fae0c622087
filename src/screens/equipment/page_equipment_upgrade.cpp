/*
 * Runs the screen where the player spends spare equipment to raise the upgrade level of one piece.
 * The page parameters name the piece, and Refresh redraws it from three shared members: the
 * candidate list, the chosen materials and the current level. Clicks on rows and slots change the
 * chosen materials and then call Refresh, while the scroll list asks for its rows through
 * callbacks that read the same members. A run goes from the click through the gold check to the
 * server request, and the reply starts a routine that plays the effect, unlocks input, clears the
 * materials and refreshes.
 */
#include "screens/equipment/page_equipment_upgrade.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/format.h"
#include "client/network.h"
#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/card_data.h"
#include "net/packets/equipment.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_equip_data.h"
#include "qjlib/qjx_util.h"
#include "screens/equipment/equipment_pages.h"
#include "screens/equipment/ui_equipment_upgrade_parts.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/equipment_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/requests/inventory.h"
#include "ui/services/tutorial.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_combo_box.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_equip.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(PAGE_EquipmentUpgrade) {
    ZQD_FIELDS(m_IconScrollView, m_IconTemplate, m_EquipmentListOrderByIcon, m_ComboBox, m_TargetEquipment,
               m_NextEquipmnet, m_Arrow, m_NextEquipmentHideAniRoot, m_StatusMessageBG, m_StatusMessage, m_MaterialGrid,
               m_CardPiecePickGrid, m_TotalUpgradeCost, m_EffectPanel, m_EquipmentUpgradeEffectParent, m_HelpButton);
    ZQD_HANDLERS(OnClickedChangeOrderType, OnClickedInitation, OnTooltipBtnClick, OnClickedRunUpgrade);
}

// A function-local static is built on the first call and lives as long as the program, so the pick
// amount outlasts any one page object.
PAGE_EquipmentUpgrade::CPageEquipmentUpgradeMemory& PAGE_EquipmentUpgrade::PageEquipmentUpgradeMemory() {
    static CPageEquipmentUpgradeMemory memory;
    return memory;
}

// Arriving

bool PAGE_EquipmentUpgrade::CheckValidParam(const ValueList& params) {
    return EquipmentPages::IsOwnedPiece(params, false);
}

ValueList PAGE_EquipmentUpgrade::ConvertShortcutParams(const std::string& text) {
    return EquipmentPages::FromShortcut(text);
}

// There is no co_await in the body, so once started it runs to the end without a pause; the
// co_return is what makes it a coroutine. It draws no list, because the first Refresh comes from
// Begin and needs everything set up here.
Routine PAGE_EquipmentUpgrade::PostInit() {
    const Ref<PAGE_EquipmentUpgrade> self(this);
    m_TargetEquipment->Init();
    m_NextEquipmnet->Init();
    // The equip widget goes into the row template before the list is initialised below, so the
    // template is complete by the time the list starts to work with rows.
    mEquipmentTemplateOnIcon = PrefabManager::Instance().TakeUI<UI_Equip>(m_IconTemplate->m_EquipParent);
    if (mEquipmentTemplateOnIcon) {
        mEquipmentTemplateOnIcon->ClickEnable(false, {});
        mEquipmentTemplateOnIcon->AddWidgetsDepth(0, 50);
    }
    m_IconScrollView->Init(1, Bind(this, &PAGE_EquipmentUpgrade::OnIconInit),
                           Bind(this, &PAGE_EquipmentUpgrade::OnIconRemove),
                           Bind(this, &PAGE_EquipmentUpgrade::OnIconScrollChangeCallback));
    const UIComboBox::Entries entries = UIComboBox::Entries::Listed(mOrderByList);
    m_ComboBox->SetSounds(eSoundPreload::UI_Button_A);
    m_ComboBox->Init(0, entries, Bind(this, &PAGE_EquipmentUpgrade::OnChangeOrderByCombo));
    mCurrentSortType = eListOrderBy::All;
    // Slots are kept in child order, and RefreshMaterial shows material i in slot i, so the order
    // of the children in the scene decides where a material appears.
    for (const Ref<SceneObject>& child : m_MaterialGrid->Children()) {
        const Ref<UIEquipmentUpgradeMaterial> slot = child->GetComponent<UIEquipmentUpgradeMaterial>();
        if (!slot) continue;
        slot->Init(self);
        mUIMaterialList.Add(slot);
    }
    UpdateEquipmentDescendingIcon();

    // The parameters are, in order, the equipment id, the expand id and the card id, with 0 as the
    // fallback for each.
    mCurrentEquipmentIDN = QJX_Util::SafeCast<int>(mParams, 0, 0);
    mCurrentEquipmentInfo = EquipmentInfoManager::Instance().GetInfoByIntKey(mCurrentEquipmentIDN);
    mCurrentExpandIDN = QJX_Util::SafeCast<int>(mParams, 1, 0);
    // A negative expand id names a piece with a record of its own, while 0 is a plain piece. With
    // 0 no record is looked up and the piece counts as level 0.
    if (mCurrentExpandIDN < 0) mCurrentExpandData = PlayerEquipData::Instance().FindExpandEquipData(mCurrentExpandIDN);
    mCurrentCardIDN = QJX_Util::SafeCast<int>(mParams, 2, 0);
    // A card id of 1 or more means that a card wears the piece, and TargetRecord then takes the
    // record from that card.
    if (mCurrentCardIDN >= 1) mCurrentCardData = PlayerCardData::Instance().GetCard(mCurrentCardIDN);

    FxParticleCamera& fx = FxParticleCamera::Instance();
    const int queue = m_EffectPanel->StartingRenderQueue();
    // Loaded up front so that the effects are ready when an upgrade plays them. HidePage destroys
    // the same four ids, so an effect added to one list belongs in the other as well.
    for (const char* effect : {MATERIAL_EQUIP_EFFECT_ID, EQUIPMENT_UPGRADE_EFFECT_ID, EQUIPMENT_UPGRADE_UP_EFFECT_ID,
                               MATERIAL_UPGRADE_EFFECT_ID}) {
        fx.LoadEffectImmediate(effect, queue);
    }
    SoundManager::Instance().Load<eSound>();

    int index = 0;
    for (const Ref<SceneObject>& child : m_CardPiecePickGrid->Children()) {
        const auto button = child->GetComponent<UIEquipmentUpgradeCardPiecePickRadioButton>();
        // The limit of two keeps the reads of EQUIPMENT_PICK to entries 0 and 1. A child without
        // the component is skipped before index moves on, so it uses up no amount.
        if (!button || index >= 2) continue;
        button->Init(self, EQUIPMENT_PICK[index++]);
        mEquipmentLastPickRadioList.Add(button);
    }
    // Starts from the first button and moves to the one whose amount matches the remembered pick.
    // With no buttons this stays null, nothing is selected, and CurrentPickCount falls back to the
    // first amount.
    Ref<UIEquipmentUpgradeCardPiecePickRadioButton> chosen = mEquipmentLastPickRadioList.AtOr(0);
    for (const auto& button : mEquipmentLastPickRadioList) {
        if (button->EquipmentCount == PageEquipmentUpgradeMemory().LastEquipmentPick) chosen = button;
    }
    if (chosen) OnRadioButtonClicked(chosen);
    co_return;
}

void PAGE_EquipmentUpgrade::Begin() {
    PageBase::Begin();
    Tutorial::Current().CheckAllDialogue();
    // The candidate list does not exist before this call, so it has to ask for new pair data.
    Refresh(true);
}

void PAGE_EquipmentUpgrade::OnReActive(const std::string& /*prev_popup_name*/, bool /*has_interaction*/) {
    UpdateUpgradeCost();
    // What was open over the page may have changed the inventory, so the pairs are built again.
    // Materials already chosen stay chosen.
    Refresh(true);
}

// Leaving

void PAGE_EquipmentUpgrade::HidePage(const Shared<WaitEventDelegate>& wait) {
    FxParticleCamera& fx = FxParticleCamera::Instance();
    for (const char* effect : {MATERIAL_EQUIP_EFFECT_ID, EQUIPMENT_UPGRADE_EFFECT_ID, EQUIPMENT_UPGRADE_UP_EFFECT_ID,
                               MATERIAL_UPGRADE_EFFECT_ID}) {
        fx.DestroyEffect(effect);
    }
    PageBase::HidePage(wait);
}

// Undoes PostInit: it drops the target, returns the pooled widget, and tears down rows, slots,
// combo box and sounds. The base class goes last, after the page has finished with its own parts.
void PAGE_EquipmentUpgrade::UnInit() {
    mCurrentEquipmentIDN = 0;
    mCurrentEquipmentInfo = nullptr;
    mCurrentExpandIDN = 0;
    mCurrentExpandData = nullptr;
    mCurrentCardIDN = 0;
    mCurrentCardData = nullptr;
    m_TargetEquipment->UnInit();
    m_NextEquipmnet->UnInit();
    mEquipmentTemplateOnIcon.Reset();
    m_IconScrollView->ItemDestroy();
    for (const Ref<UIEquipmentUpgradeMaterial>& slot : mUIMaterialList) slot->UnInit();
    m_ComboBox->UnInit();
    SoundManager::Instance().Unload<eSound>();
    PageBase::UnInit();
}

// The list

int PAGE_EquipmentUpgrade::CurrentPickCount() const {
    return mCurrentEquipmentPickRadioButton ? mCurrentEquipmentPickRadioButton->EquipmentCount : EQUIPMENT_PICK[0];
}

void PAGE_EquipmentUpgrade::Refresh(bool is_create_pair_data) {
    // Pass true when owned pieces may have changed, and false when just the order or the chosen
    // materials did. The sort has to come before the count is given to the list, because
    // SortCandidates drops incomplete entries and can make the list shorter.
    if (is_create_pair_data) {
        mEquipPairList = PlayerEquipData::Instance().CreatePairData(List<eEQUIP_SOCKET_TYPE>{
            eEQUIP_SOCKET_TYPE::Weapon, eEQUIP_SOCKET_TYPE::Armor, eEQUIP_SOCKET_TYPE::Accessary});
    }
    RefreshMaterial();
    SortCandidates();
    // The tutorial may bring its piece to the front here, before the list learns its count.
    Tutorial::Current().CustomEvent("PAGE_EquipmentUpgrade_Refresh", this);
    m_IconScrollView->Refresh(mEquipPairList.Count());
}

namespace {

// Sorts by the packed keys, a byte at a time from the lowest, keeping the list order of equal keys. A byte that is the
// same in every key takes no pass, so a list of thousands of pieces of a few kinds sorts in a few linear passes.
void RadixSort(std::vector<std::pair<uint64_t, int>>& entries) {
    // Counts are stored one place up, so that adding them along the array leaves in start[d] the
    // first output position for digit d. For low bytes 5, 2, 5 the sums give start[2] = 0 and
    // start[5] = 1, so the 2 lands at 0 and the 5s at 1 and 2. One pass can fill all eight tables,
    // because reordering the entries does not change the counts.
    std::array<std::array<size_t, 257>, 8> counts{};
    for (const auto& entry : entries) {
        for (int byte = 0; byte < 8; ++byte) ++counts[byte][((entry.first >> (byte * 8)) & 0xFF) + 1];
    }
    std::vector<std::pair<uint64_t, int>> buffer(entries.size());
    for (int byte = 0; byte < 8; ++byte) {
        std::array<size_t, 257>& start = counts[byte];
        // A count equal to the list size means that every key has the same byte here. This has to
        // be tested before the sums, after which the last element equals the size in any case. An
        // empty list matches on the zero in start[0] and skips all passes.
        if (std::find(start.begin(), start.end(), entries.size()) != start.end()) continue;
        for (int digit = 0; digit < 256; ++digit) start[digit + 1] += start[digit];
        // Walking forward and advancing the position keeps entries with equal digits in their
        // earlier order. Sorting from the lowest byte depends on that, or each pass would undo the
        // one before.
        for (const auto& entry : entries) buffer[start[(entry.first >> (byte * 8)) & 0xFF]++] = entry;
        // The output becomes the input of the next pass, so the result ends up in entries however
        // many passes were skipped.
        entries.swap(buffer);
    }
}

}  // namespace

// The four keys of a candidate packed into one number that sorts low first, so that a sort of thousands of pieces
// compares plain numbers; the equipment id, high first, decides last and the list order after it.
void PAGE_EquipmentUpgrade::SortCandidates() {
    const bool descending = mIsDescending;
    const bool all = mCurrentSortType == eListOrderBy::All;
    const int filter = static_cast<int>(mCurrentSortType);
    const auto key = [&](const EquipmentPairDataInfo& pair) {
        const uint64_t socket = static_cast<uint8_t>(pair.m_Info->SocketType);
        // Subtracting from 255 makes a higher grade sort lower: grade 5 gives 250 and grade 3
        // gives 252. The grade has to lie between 0 and 255 to survive the cast to one byte.
        const uint64_t grade = static_cast<uint8_t>(descending ? 255 - pair.m_Info->Grade : pair.m_Info->Grade);
        // Descending puts pieces with their own record ahead of plain ones, and ascending puts
        // plain ones first.
        const uint64_t apart = descending ? (pair.m_ExpandIDN < 0 ? 0 : 1) : (pair.m_ExpandIDN == 0 ? 0 : 1);
        // A higher id gives a smaller number in both directions: 200 gives 2147483447 and sorts
        // ahead of 100, which gives 2147483547. The cast to 32 bits keeps the value out of the
        // fields above it.
        const uint64_t idn = static_cast<uint32_t>(INT32_MAX - pair.m_Info->IDN);
        // With a type selected, matching pieces go first and the rest follow instead of being
        // removed. The comparison needs eListOrderBy and the socket types to use the same numbers.
        const uint64_t first = all ? grade : (static_cast<int>(socket) == filter ? 0 : 1);
        const uint64_t second = all ? socket : grade;
        // Each part fits its own field, so comparing the packed numbers compares the parts in
        // turn. With a type selected and descending order, a matching grade 5 piece packs 0 then
        // 250, while a grade 9 piece of another type packs 1 then 246 and comes after it.
        return first << 48 | second << 40 | apart << 32 | idn;
    };
    std::vector<std::pair<uint64_t, int>> order;
    order.reserve(static_cast<size_t>(mEquipPairList.Count()));
    for (int i = 0; i < mEquipPairList.Count(); ++i) {
        const Shared<EquipmentPairDataInfo>& pair = mEquipPairList[i];
        // The key reads m_Info, so an entry without it cannot be sorted; one without an item has
        // no count to show. Both kinds leave the list here.
        if (pair && pair->m_Info && pair->m_Item) order.emplace_back(key(*pair), i);
    }
    RadixSort(order);
    List<Shared<EquipmentPairDataInfo>> sorted;
    sorted.Reserve(static_cast<int>(order.size()));
    // Moving empties the old entry, which works because each index occurs once in order and the
    // old list is replaced right after.
    for (const auto& [packed, index] : order) sorted.Add(std::move(mEquipPairList[index]));
    mEquipPairList = std::move(sorted);
}

void PAGE_EquipmentUpgrade::OnIconInit(const UIDraggablePanel2::Items& items) {
    EachRow<UIEquipmentUpgradeIconContent>(items, [this](UIEquipmentUpgradeIconContent& row) { row.Init(this); });
}

void PAGE_EquipmentUpgrade::OnIconRemove(const UIDraggablePanel2::Items& items) {
    EachRow<UIEquipmentUpgradeIconContent>(items, [](UIEquipmentUpgradeIconContent& row) { row.UnInit(); });
}

void PAGE_EquipmentUpgrade::OnIconScrollChangeCallback(const UIDraggablePanel2::Items& items) {
    FillFoundRows<UIEquipmentUpgradeIconContent>(
        items, mEquipPairList,
        [this](UIEquipmentUpgradeIconContent& content, const Shared<EquipmentPairDataInfo>& pair) {
            if (!pair->m_Info || !pair->m_Item) return;
            const EquipmentInfo& info = *pair->m_Info;
            // The row shows what is left to pick, worked out on each fill and not stored. With 5
            // owned, 2 chosen as material and the target being one of them, it shows 5 - 2 - 1 =
            // 2.
            int count = pair->m_Item->count;
            for (const Shared<P_EquipUpgradeMaterialData>& entry : mCurrentMaterialList) {
                if (entry->equipment_idn == info.IDN && entry->expand_idn == pair->m_ExpandIDN)
                    count -= entry->equipment_count;
            }
            // The target cannot be its own material, so one is held back. This applies just when
            // no card wears the target.
            if (mCurrentCardIDN < 1 && info.IDN == mCurrentEquipmentIDN && pair->m_ExpandIDN == mCurrentExpandIDN)
                --count;
            // Rows of other types stay visible but blocked, matching the sort that moves them
            // behind the selected type.
            const bool blocked = mCurrentSortType != eListOrderBy::All &&
                                 static_cast<int>(info.SocketType) != static_cast<int>(mCurrentSortType);
            content.Setup(info.IDN, pair->m_ExpandIDN, info.IconID, info.Grade, info.JewelSlot, count, blocked);
        });
}

Ref<SceneObject> PAGE_EquipmentUpgrade::GetEquipment(int index) const {
    const UIDraggablePanel2::Items& items = m_IconScrollView->GetList();
    // An index outside the current rows gives null, so callers have to check the result.
    if (index < 0 || index >= items.Count()) return nullptr;
    return items[index]->Target;
}

void PAGE_EquipmentUpgrade::OnChangeOrderByCombo(int key_idx, bool /*is_force*/) {
    // The key of the combo box entry is taken directly as the enum value, so the keys in
    // mOrderByList have to match eListOrderBy.
    mCurrentSortType = static_cast<eListOrderBy>(key_idx);
    // A new order puts other pieces at the old scroll offset, so the list goes back to its start
    // first.
    m_IconScrollView->ResetPosition();
    Refresh(false);
}

void PAGE_EquipmentUpgrade::OnClickedChangeOrderType() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    mIsDescending = !mIsDescending;
    m_IconScrollView->ResetPosition();
    UpdateEquipmentDescendingIcon();
    Refresh(false);
}

void PAGE_EquipmentUpgrade::UpdateEquipmentDescendingIcon() {
    m_EquipmentListOrderByIcon->SetActiveIndex(mIsDescending ? 0 : 1);
}

// The materials

void PAGE_EquipmentUpgrade::OnClickedEquipment(Ref<UIEquipmentUpgradeIconContent> item) {
    // When AddMaterial returns false the redraw is skipped.
    if (item && AddMaterial(item->EquipmentIDN, item->ExpandIDN, CurrentPickCount())) Refresh(false);
}

void PAGE_EquipmentUpgrade::OnClickedMaterial(Ref<UIEquipmentUpgradeMaterial> slot) {
    if (slot && RemoveMaterial(slot->EquipmentIDN, slot->ExpandIDN, CurrentPickCount())) Refresh(false);
}

void PAGE_EquipmentUpgrade::OnRadioButtonClicked(Ref<UIEquipmentUpgradeCardPiecePickRadioButton> button) {
    if (!button) return;
    // Off comes before on so that clicking the selected button again leaves it lit; the other way
    // round it would end up off.
    if (mCurrentEquipmentPickRadioButton) mCurrentEquipmentPickRadioButton->SetupOn(false);
    button->SetupOn(true);
    mCurrentEquipmentPickRadioButton = button;
    // Remembered for the next time the page opens, when PostInit selects the button with this
    // amount.
    PageEquipmentUpgradeMemory().LastEquipmentPick = button->EquipmentCount;
}

void PAGE_EquipmentUpgrade::OnClickedInitation() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // Clearing is enough to give the pieces back, because the row counts subtract the chosen
    // materials from the owned count without changing it.
    mCurrentMaterialList.Clear();
    Refresh(false);
}

void PAGE_EquipmentUpgrade::OnTooltipBtnClick() {
    EquipmentPages::OpenHelp(m_HelpButton, "PAGE_EquipmentUpgrade_HelpTooltip");
}

Shared<CS_EquipmentExpandData> PAGE_EquipmentUpgrade::TargetRecord() const {
    // A worn piece is looked up through its card by socket type at each call, while a loose one
    // uses the record held by the page. The result can be null, as it is for a plain piece.
    if (mCurrentCardData && mCurrentEquipmentInfo) {
        return mCurrentCardData->GetEquipmentExpandData(mCurrentEquipmentInfo->SocketType);
    }
    return mCurrentExpandData;
}

void PAGE_EquipmentUpgrade::RefreshMaterial() {
    const Shared<CS_EquipmentExpandData> record = TargetRecord();
    const SharedList<Shared<CS_EquipmentResourceData>> resources = record ? record->equipment_resource_list : nullptr;
    using eFrame = UIEquipmentUpgradeEquipment::eFrame_Index;
    // A record can exist without upgrade data, in which case the piece is drawn at level 0 but
    // still with its jewels.
    if (record && record->upgrade_data) {
        mCurrentUpgradeValue = record->upgrade_data->upgrade_value;
        m_TargetEquipment->Setup(mCurrentEquipmentInfo, record->upgrade_data, resources, eFrame::Default);
    } else {
        mCurrentUpgradeValue = 0;
        m_TargetEquipment->Setup(mCurrentEquipmentInfo, 0, 0.0f, resources, eFrame::Default);
    }
    const Shared<CS_EquipmentConfig>& config = PlayerEquipData::Instance().EquipmentConfig();
    const int grade = mCurrentEquipmentInfo ? mCurrentEquipmentInfo->Grade : 0;
    // Tested before the empty list, so a piece at its highest level says so even when no material
    // is chosen.
    if (config && config->IsMaxUpgrade(grade, mCurrentUpgradeValue)) {
        m_NextEquipmnet->SetEmpty();
        m_StatusMessageBG->SetAlpha(1);
        m_StatusMessage->SetText("PAGE_EquipmentUpgrade_MaxUpgrade");
    } else if (mCurrentMaterialList.IsEmpty()) {
        m_NextEquipmnet->SetEmpty();
        m_StatusMessageBG->SetAlpha(1);
        m_StatusMessage->SetText("PAGE_EquipmentUpgrade_NotExistMaterial");
    } else {
        int level = 0;
        float sum = 0;
        const bool at_max = GetUpgradeEquipmentByMaterial(level, sum);
        // The part of sum above the whole level is passed on as progress, and at the maximum it is
        // 0. From level 3, a sum of 3.4 shows level 3 with 0.4 and the default frame, while 4.2
        // shows level 4 with 0.2 and the changed frame.
        m_NextEquipmnet->Setup(mCurrentEquipmentInfo, level, at_max ? 0.0f : sum - static_cast<float>(level), resources,
                               level > mCurrentUpgradeValue ? eFrame::Change : eFrame::Default);
        m_StatusMessageBG->SetAlpha(0);
        m_StatusMessage->SetText("");
    }
    m_Arrow->SetActiveIndex(mCurrentMaterialList.IsEmpty() ? 0 : 1);
    // Walks the slots and not the materials, so slots past the end of the list are emptied. The id
    // 0 set there is what keeps the upgrade effect off them later.
    for (int i = 0; i < mUIMaterialList.Count(); ++i) {
        const Shared<P_EquipUpgradeMaterialData> entry = mCurrentMaterialList.AtOr(i);
        if (entry) {
            mUIMaterialList[i]->Setup(entry->equipment_idn, entry->expand_idn, entry->equipment_count);
        } else {
            mUIMaterialList[i]->Setup(0, 0, 0);
        }
    }
    UpdateUpgradeCost();
}

// Running

void PAGE_EquipmentUpgrade::OnClickedRunUpgrade() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mCurrentMaterialList.IsEmpty()) {
        Tutorial::Current().CustomEvent("PAGE_EquipmentUpgrade_RunUpgrade", this);
        AlarmManager::Instance().Show("PAGE_EquipmentUpgrade_Error_NotExistMaterial");
        return;
    }
    // An upgrade held for the sign-in after a lost connection takes its materials off the slots only at its reply:
    // another one from them would spend the same pieces again, which the server refuses.
    if (NetworkHandler::Instance().IsAwaited_G2C<G2C_EquipmentCompositionUpgradeAck>()) return;
    // A false result is passed on as a no, so it ends in OnCheckCallback like a refusal and the
    // tutorial still gets its event.
    if (!PlayerData::Instance().CheckEnoughPoint(ePOINT_TYPE::Gold, mUpgradeCost,
                                                 Bind(this, &PAGE_EquipmentUpgrade::OnCheckCallback),
                                                 ePointMixDisableContents::EquipUpgrade)) {
        OnCheckCallback(kNo, {});
    }
}

// Input stays locked from the send until the effect has played.
void PAGE_EquipmentUpgrade::OnCheckCallback(int btn_id, const ValueList& /*parms*/) {
    if (btn_id != kYes) {
        Tutorial::Current().CustomEvent("PAGE_EquipmentUpgrade_RunUpgrade", this);
        return;
    }
    C2G_EquipmentCompositionUpgrade request;
    request.card_idn = mCurrentCardIDN;
    request.equipment_idn = mCurrentEquipmentIDN;
    request.expand_idn = mCurrentExpandIDN;
    // The page keeps its chosen materials after sending, so the slots can still play their effect
    // when the reply arrives.
    request.material_list = mCurrentMaterialList;
    Network::Instance().Ask(request, Bind(this, &PAGE_EquipmentUpgrade::G2C_EquipmentCompositionUpgradeAckHandler),
                            eAskLock::UntilHandlerUnlocks);
}

void PAGE_EquipmentUpgrade::G2C_EquipmentCompositionUpgradeAckHandler(const G2C_EquipmentCompositionUpgradeAck& reply) {
    if (reply.expand_idn != mCurrentExpandIDN) {
        // A plain piece that got its first upgrade is now an item of its own.
        mCurrentExpandIDN = reply.expand_idn;
        // This lookup needs the player's data to hold the new record by the time the handler runs.
        mCurrentExpandData = PlayerEquipData::Instance().FindExpandEquipData(mCurrentExpandIDN);
        // The inventory page's memory still names the piece by its old expand id and has to follow
        // the change.
        PageInventoryMemory().UpdateOpenPopupExpandIDN(mCurrentEquipmentIDN, mCurrentExpandIDN);
    }
    SoundManager::Instance().PlayOneShot(eSound::UI_EnchantEquip);
    const int level = reply.updated_upgrade_data ? reply.updated_upgrade_data->upgrade_value : 0;
    // mCurrentUpgradeValue still holds the level last drawn, so going from 3 to 4 picks the
    // level-up effect and staying at 3 the ordinary one. A refresh before this comparison would
    // lose the difference.
    StartRoutine(PlayEquipmentUpgradeEffect(mCurrentUpgradeValue < level ? EQUIPMENT_UPGRADE_UP_EFFECT_ID
                                                                         : EQUIPMENT_UPGRADE_EFFECT_ID),
                 "upgrade");
}

// The id is taken by value so that the coroutine owns it across the wait. A reference would point
// at the caller's temporary string, which is gone by then.
Routine PAGE_EquipmentUpgrade::PlayEquipmentUpgradeEffect(std::string effect_id) {
    TweenAlpha::Begin(&m_NextEquipmentHideAniRoot->Object(), 0.5f, 0.0f);
    for (const Ref<UIEquipmentUpgradeMaterial>& slot : mUIMaterialList) {
        if (slot->EquipmentIDN > 0) slot->PlayUpgradeEffect();
    }
    const float duration = FxParticleCamera::Instance().PlayEffectEmitterStaticName(
        effect_id, "Act", "Act", 1, false, m_EquipmentUpgradeEffectParent, false);
    // The wait follows the length of the effect plus one second, so a 2 second effect holds the
    // page for 3.
    co_await WaitSeconds(duration + 1.0f);
    // Releases the lock taken by the request, so an early exit added above this line would leave
    // input locked.
    GameMain::UnlockInput();
    Tutorial::Current().CustomEvent("PAGE_EquipmentUpgrade_RunUpgrade", this);
    // Undoes the fade started at the top, or the preview would stay invisible for the next
    // upgrade.
    m_NextEquipmentHideAniRoot->SetAlpha(1);
    // Has to come before the refresh. The rebuilt counts no longer include the spent pieces, and
    // materials still listed would be subtracted a second time.
    mCurrentMaterialList.Clear();
    Refresh(true);
}

}  // namespace zqd
