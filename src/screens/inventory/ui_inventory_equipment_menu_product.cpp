#include "screens/inventory/ui_inventory_equipment_menu_product.h"

#include "base/format.h"
#include "client/network.h"
#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/equipment.h"
#include "player/player_data.h"
#include "player/player_equip_data.h"
#include "screens/dungeons/popup_drop_guide.h"
#include "screens/inventory/page_inventory.h"
#include "screens/inventory/ui_page_inventory_equipment.h"
#include "shell/game_main.h"
#include "ui/alarm_manager.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/game_tween_container.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/services/tutorial.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_equip.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIInventoryEquipmentMenuProductMaterial) {
    ZQD_FIELDS(m_Widget, m_EquipmentParent, m_Count);
    ZQD_HANDLERS(OnClick);
}

ZQD_DESCRIBE(UIInventoryEquipmentMenuProductAni) {
    ZQD_FIELDS(m_AniPanel, m_DefaultEndPosition, m_StartTarget, m_EndTarget, m_Tween, m_EquipmentWidget);
}

ZQD_DESCRIBE(UIInventoryEquipmentMenuProduct) {
    ZQD_FIELDS(m_Title, m_CloseButton, m_ProductResultParent, m_LinkManager, m_ComposeRequireItems,
               m_MaxProductCostWidth, m_ProductWidget, m_ProductCost, m_BatchProductWidget, m_UnitProductCostText,
               m_BatchProductCostText, m_CreateItemEffectPanel, m_EquipmentCreatedAni);
    ZQD_OPTIONAL_FIELDS(m_EquipmentScollView, m_RunButton);
    ZQD_HANDLERS(OnRunProductClicked);
}

namespace {

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

Ref<PAGE_Inventory> InventoryPage() {
    return As<PAGE_Inventory>(GameMain::Instance().CurrentPage());
}

void RefreshInventoryPage() {
    if (const Ref<PAGE_Inventory> page = InventoryPage()) page->Refresh();
}

PooledUI<UI_Equip> MakeIcon(const Ref<SceneObject>& parent, bool clicks) {
    PooledUI<UI_Equip> icon = PrefabManager::Instance().TakeUI<UI_Equip>(parent);
    icon->ClickEnable(clicks, {});
    icon->AddWidgetsDepth(20, 50);
    return icon;
}

}  // namespace

// A material slot

void UIInventoryEquipmentMenuProductMaterial::Init(const Ref<UIInventoryEquipmentMenuProduct>& menu) {
    if (mEquipment) return;
    mEquipmentProduct = menu;
    mEquipment = MakeIcon(m_EquipmentParent, false);
}

void UIInventoryEquipmentMenuProductMaterial::UnInit() {
    mEquipment.Reset();
}

void UIInventoryEquipmentMenuProductMaterial::Setup(int equipment_idn, int require_count) {
    m_Widget->SetAlpha(1);
    mEquipIDN = equipment_idn;
    mRequireCount = require_count;
    mEquipment->Setup(equipment_idn);
    Refresh();
}

void UIInventoryEquipmentMenuProductMaterial::Refresh() {
    const int owned = PlayerEquipData::Instance().GetPossessionCount(mEquipIDN);
    m_Count->SetText(Format(owned < mRequireCount ? "[EA3427]{0}[-] / {1}" : "{0} / {1}", owned, mRequireCount));
}

void UIInventoryEquipmentMenuProductMaterial::SetEmpty() {
    m_Widget->SetAlpha(0);
}

void UIInventoryEquipmentMenuProductMaterial::OnClick() {
    Sound(eSoundPreload::UI_Button_A);
    if (mEquipIDN > 0) mEquipmentProduct->OnMaterialClicked(mEquipIDN);
}

// The flight

void UIInventoryEquipmentMenuProductAni::Init(const Ref<UIInventoryEquipmentMenuProduct>& menu) {
    if (!mEquipment) mEquipment = MakeIcon(&m_EquipmentWidget->Object(), false);
    m_StartTarget->SetPosition(menu->m_ProductResultParent->Position());
    m_AniPanel->SetAlpha(0);
}

void UIInventoryEquipmentMenuProductAni::UnInit() {
    mEquipment.Reset();
}

void UIInventoryEquipmentMenuProductAni::PlayAni(const Shared<EquipmentInfo>& info, const Ref<SceneObject>& target) {
    m_AniPanel->SetAlpha(1);
    m_EquipmentWidget->SetAlpha(0);
    mEquipment->Setup(info);
    m_EndTarget->SetPosition(target ? target->Position() : m_DefaultEndPosition->Position());
    m_EquipmentWidget->Object().SetPosition(m_StartTarget->Position());
    m_EquipmentWidget->SetAlpha(1);
    StopAllRoutines();
    StartRoutine(Fly());
}

// "MoveTo" of the tween container fades the icon in; the flight between the two points is stepped here.
Routine UIInventoryEquipmentMenuProductAni::Fly() {
    if (m_Tween) m_Tween->Play("MoveTo");
    const Vector3 from = m_StartTarget->Position();
    const Vector3 to = m_EndTarget->Position();
    constexpr float kSeconds = 0.5f;
    for (float elapsed = 0; elapsed < kSeconds; elapsed += Time::UnscaledDelta()) {
        m_EquipmentWidget->Object().SetPosition(from + (to - from) * (elapsed / kSeconds));
        co_await NextFrame();
    }
    m_EquipmentWidget->Object().SetPosition(to);
    m_AniPanel->SetAlpha(0);
}

// The menu

void UIInventoryEquipmentMenuProduct::Init(const Ref<UIPageInventoryMenuManager>& manager) {
    UIPageInventoryMenu::Init(manager);
    SetMenuName(UIPageInventoryEquipment::MENU_PRODUCT);
    SetUpContentWhenThere();
    SoundManager::Instance().Load<eSound>();
}

// The icons, the effects on the menu's panel and the flight.
void UIInventoryEquipmentMenuProduct::SetUpContent() {
    // The equipment tab's own list, where the made piece flies to.
    if (!m_EquipmentScollView) {
        if (const auto tab = GetComponentInParent<UIPageInventoryEquipment>())
            m_EquipmentScollView = tab->m_EquipmentScrollView;
    }
    mProductEquipment = MakeIcon(m_ProductResultParent, true);
    for (const auto& slot : m_ComposeRequireItems) slot->Init(this);
    if (const Ref<FxParticleCamera> camera = FxParticleCamera::Find()) {
        const int queue = m_CreateItemEffectPanel->StartingRenderQueue();
        for (const char* effect : {ITEM_MAKE_EFFECT_ID, CRITICAL_MAKE_EFFECT_ID, ITEM_MAKE_RESULT_EFFECT_ID})
            camera->LoadEffectImmediate(effect, queue);
    }
    m_EquipmentCreatedAni->Init(this);
}

void UIInventoryEquipmentMenuProduct::UnInit() {
    if (ContentSetUp()) {
        for (const auto& slot : m_ComposeRequireItems) slot->UnInit();
        if (const Ref<FxParticleCamera> camera = FxParticleCamera::Find()) {
            for (const char* effect : {ITEM_MAKE_EFFECT_ID, CRITICAL_MAKE_EFFECT_ID, ITEM_MAKE_RESULT_EFFECT_ID})
                camera->DestroyEffect(effect);
        }
    }
    SoundManager::Instance().Unload<eSound>();
    if (ContentSetUp()) m_EquipmentCreatedAni->UnInit();
    mProductEquipment.Reset();
    ForgetContentSetUp();
    UIPageInventoryMenu::UnInit();
}

int UIInventoryEquipmentMenuProduct::GetEquipmentIDNByParams(const Shared<ValueList>& prams) {
    return prams && !prams->IsEmpty() ? prams->AtOr(0).GetOr<int>(0) : 0;
}

void UIInventoryEquipmentMenuProduct::Show(const Shared<ValueList>& prams) {
    SetUpContentNow();
    const int count = prams ? prams->Count() : 0;
    if (count < 2) {
        mParamStack.Clear();
    } else {
        if ((*prams)[1].GetOr<bool>(true)) mParamStack.Clear();
        if (count >= 3 && (*prams)[2].GetOr<bool>(false)) {
            const int shown = GetEquipmentIDNByParams(mParam);
            if (shown >= 1) mParamStack.Add(shown);
        }
    }
    UIPageInventoryMenu::Show(prams);
    Refresh();
}

void UIInventoryEquipmentMenuProduct::Hide(bool param_reset) {
    UIPageInventoryMenu::Hide(param_reset);
    mParamStack.Clear();
}

bool UIInventoryEquipmentMenuProduct::IsCheckSameParams(const Shared<ValueList>& prams) const {
    return GetEquipmentIDNByParams(prams) == GetEquipmentIDNByParams(mParam);
}

bool UIInventoryEquipmentMenuProduct::HandleBackButtonProcess() {
    if (mParamStack.IsEmpty()) return false;
    const int previous = mParamStack.TakeLast();
    Show(MakeShared<ValueList>(ValueList{previous, false, false}));
    return true;
}

Ref<UIInventoryEquipmentMenuProductMaterial> UIInventoryEquipmentMenuProduct::GetChildDummyByMeterialCount(
    int line_count, int line_index) const {
    switch (line_count) {
        case 1: return m_ComposeRequireItems.AtOr(0);
        case 2: return m_ComposeRequireItems.AtOr(1 + line_index);
        case 3: return m_ComposeRequireItems.AtOr(3 + line_index);
        default: return nullptr;
    }
}

void UIInventoryEquipmentMenuProduct::HideAllChildren() {
    for (const auto& slot : m_ComposeRequireItems) slot->SetEmpty();
}

// A recipe of more lines than the slots hold shows the lines that fit; whether it can be made stays the player
// state's answer.
void UIInventoryEquipmentMenuProduct::Refresh() {
    const int idn = GetEquipmentIDNByParams(mParam);
    if (idn == 0) return;
    mEquipmentInfo = EquipmentInfoManager::Instance().GetInfoByIntKey(idn);
    if (!mEquipmentInfo) return;
    m_Title->SetText(UIColor::GetColorizeEquipString(mEquipmentInfo->NameKey, mEquipmentInfo->Grade, 0, true));
    HideAllChildren();
    m_LinkManager->Setup(mEquipmentInfo);
    mProductEquipment->Setup(mEquipmentInfo);
    const List<EquipmentProductionInfo>& lines = mEquipmentInfo->ProductionList;
    const int shown_lines = std::min(lines.Count(), 3);
    for (int i = 0; i < shown_lines; ++i) {
        if (const auto slot = GetChildDummyByMeterialCount(shown_lines, i))
            slot->Setup(lines[i].ReqMaterialIDN, lines[i].ReqMaterialCount);
    }
    int child_product_cost = 0;
    const bool makeable = PlayerEquipData::Instance().IsEnablecompositeness(idn, child_product_cost);
    const int64_t own_cost = mEquipmentInfo->ProductionCost;
    if (child_product_cost >= 1 && makeable) {
        m_BatchProductWidget->SetAlpha(1);
        m_ProductWidget->SetAlpha(0);
        m_UnitProductCostText->SetText(Format("{0:N0}", own_cost));
        m_BatchProductCostText->SetText(Format("{0:N0}", own_cost + child_product_cost));
    } else {
        m_BatchProductWidget->SetAlpha(0);
        m_ProductWidget->SetAlpha(1);
        m_ProductCost->SetOverflow(UILabel::Overflow::ResizeFreely);
        m_ProductCost->SetText(Format("{0:N0}", own_cost + child_product_cost));
        if (m_ProductCost->PrintedSize().x > static_cast<float>(m_MaxProductCostWidth)) {
            m_ProductCost->SetOverflow(UILabel::Overflow::ShrinkContent);
            m_ProductCost->SetWidth(m_MaxProductCostWidth);
        }
    }
    m_CloseButton->SetActiveIndex(mParamStack.IsEmpty() ? 0 : 1);
}

// Making

void UIInventoryEquipmentMenuProduct::OnRunProductClicked() {
    Sound(eSoundPreload::UI_Button_B);
    // The recipe shows the materials as they were until the reply: made again from them, the piece would need
    // materials that may be spent, which the server refuses. As under the input lock, the touch does nothing at all.
    if (NetworkHandler::Instance().IsAwaited_G2C<G2C_EquipmentCompositeAck>()) return;
    Tutorial& tutorial = Tutorial::Current();
    const Ref<UIInventoryEquipmentMenuProduct> self(this);
    if (!mEquipmentInfo) {
        AlarmManager::Instance().Show("PAGE_Inventory_InvalidComposite");
        return tutorial.CustomEvent("EquipItemCompositionAck", self);
    }
    int child_product_cost = 0;
    if (!PlayerEquipData::Instance().IsEnablecompositeness(mEquipmentInfo->IDN, child_product_cost)) {
        AlarmManager::Instance().Show("PAGE_Inventory_DonthaveItem");
        return tutorial.CustomEvent("EquipItemCompositionAck", self);
    }
    mMadeLines.Clear();
    PlayerEquipData::ComposeMaterialFinder& finder = PlayerEquipData::Instance().MaterialFinder();
    for (int i = 0; i < mEquipmentInfo->ProductionList.Count(); ++i) {
        if (finder.GetElement(mEquipmentInfo->ProductionList[i].ReqMaterialIDN).m_MakeCount > 0) mMadeLines.Add(i);
    }
    const int cost = SaturatingAdd(mEquipmentInfo->ProductionCost, child_product_cost);
    if (!PlayerData::Instance().CheckEnoughPoint(ePOINT_TYPE::Gold, cost,
                                                 Bind(this, &UIInventoryEquipmentMenuProduct::OnCheckCallback),
                                                 ePointMixDisableContents::EquipProduct)) {
        OnCheckCallback(0);
    }
}

void UIInventoryEquipmentMenuProduct::OnCheckCallback(int button) {
    if (button != kYes || !mEquipmentInfo)
        return Tutorial::Current().CustomEvent("EquipItemCompositionAck", Ref<UIInventoryEquipmentMenuProduct>(this));
    C2G_EquipmentComposite request;
    request.equipment_idn = mEquipmentInfo->IDN;
    Network::Instance().Ask(request, Bind(this, &UIInventoryEquipmentMenuProduct::G2C_EquipItemCompositionAckHandler));
}

void UIInventoryEquipmentMenuProduct::G2C_EquipItemCompositionAckHandler(const G2C_EquipmentCompositeAck& packet) {
    Tutorial::Current().CustomEvent("EquipItemCompositionAck", Ref<UIInventoryEquipmentMenuProduct>(this));
    if (const Ref<PAGE_Inventory> page = InventoryPage()) {
        if (const auto body = As<UIPageInventoryEquipment>(page->EquipmentBody())) body->ClosePackageSellAndDisolve();
    }
    const int created = packet.composite_equipment ? packet.composite_equipment->idn : 0;
    StartRoutine(PlayItemMakeEffect(created, packet.is_critical_product));
}

Routine UIInventoryEquipmentMenuProduct::PlayItemMakeEffect(int created_idn, bool critical) {
    GameMain::LockInput();
    const Ref<FxParticleCamera> camera = FxParticleCamera::Find();
    float wait = 0;
    const int lines = mEquipmentInfo ? std::min(mEquipmentInfo->ProductionList.Count(), 3) : 0;
    for (const int line : mMadeLines) {
        const auto slot = line < lines ? GetChildDummyByMeterialCount(lines, line) : nullptr;
        if (camera && slot)
            wait = camera->PlayEffectEmitterClone(ITEM_MAKE_RESULT_EFFECT_ID, "Act", 1, false, slot->m_EquipmentParent);
    }
    if (wait > 0) co_await WaitSeconds(wait);
    SoundManager::Instance().PlayOneShot(eSound::UI_ItemMake);
    if (camera) {
        const float making = camera->PlayEffectEmitterStaticName(ITEM_MAKE_EFFECT_ID, Format("{0}_{1}", "Act", lines),
                                                                 {}, 1, false, &m_CreateItemEffectPanel->Object());
        if (making > 0) co_await WaitSeconds(making);
        if (critical)
            camera->PlayEffectEmitterStaticName(CRITICAL_MAKE_EFFECT_ID, "Act", {}, 1, false,
                                                &m_CreateItemEffectPanel->Object(), true);
    }
    Tutorial::Current().CustomEvent("MakeEffect_End", Ref<UIInventoryEquipmentMenuProduct>(this));
    const Shared<EquipmentInfo> created = mEquipmentInfo && mEquipmentInfo->IDN == created_idn
                                              ? mEquipmentInfo
                                              : EquipmentInfoManager::Instance().GetInfoByIntKey(created_idn);
    if (created && m_EquipmentScollView) {
        Ref<SceneObject> target;
        for (const auto& item : m_EquipmentScollView->GetList()) {
            const auto row = item->ItemComponent<UIInventoryEquipmentListContent>();
            if (row && row->EquipmentIDN() == created_idn) {
                target = item->Target;
                break;
            }
        }
        m_EquipmentCreatedAni->PlayAni(created, target);
    }
    RefreshInventoryPage();
    GameMain::UnlockInput();
}

void UIInventoryEquipmentMenuProduct::OnMaterialClicked(int material_idn) {
    const auto row = EquipmentInfoManager::Instance().GetInfoByIntKey(material_idn);
    if (!row) return;
    if (row->ProductionCost < 1) {
        POPUP_DropGuide::OpenPopup_Equip(material_idn, 0, "PAGE_Inventory", Unowned([] { RefreshInventoryPage(); }));
        return;
    }
    Show(MakeShared<ValueList>(ValueList{material_idn, false, true}));
}

}  // namespace zqd
