/*
 * Finds the dungeons and difficulties that yield an equipment item or a card's pieces and shows
 * them as a scrolling list. The static entry functions scan the dungeon tables, group the matching
 * stages by difficulty and hand the entries to the popup through its property. The popup shows
 * them at once, then asks the server for missing clear records and sorts and redraws the rows once
 * play states can be worked out. A click on a playable row goes back through the popup, which
 * opens the stage popup for a first-world dungeon or the portal for a second-world one.
 */
#include "screens/dungeons/popup_drop_guide.h"

#include <algorithm>

#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/dungeon.h"
#include "player/battle_data.h"
#include "player/player_dungeon_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/dungeons/popup_world_dungeon_stage.h"
#include "shell/game_main.h"
#include "system/localize_text.h"
#include "system/url_data.h"
#include "tables/card_info.h"
#include "tables/dungeon_drop_info.h"
#include "tables/dungeon_info.h"
#include "tables/equipment_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_have_item_info.h"

namespace zqd {

ZQD_DESCRIBE(UI_DropListItem) {
    ZQD_FIELDS(m_DungeonName, m_DungeonDifficulty, m_BackImage, m_IMGDisable, m_RadillRoot, m_RadillDungeonNo,
               m_ZuriredirRoot, m_ZuriredirDungeonNo);
    // The dungeon number is written to the label of whichever world the entry belongs to; Setup
    // does not touch m_DungeonNo.
    ZQD_OPTIONAL_FIELDS(m_DungeonNo);
    ZQD_HANDLERS(OnClickItem);
}

ZQD_DESCRIBE(POPUP_DropGuide) {
    ZQD_FIELDS(m_HaveItemInfo, m_DragPanel);
}

namespace {

using enum eDUNGEON_DIFFICULTY;
// Splits the two worlds by id: ids above it belong to the second world, and the number shown there
// is the id minus this value.
constexpr int kZuriredirBegin = DungeonInfoManager::ZURIREDIR_BEGIN_IDN;

// Only the dungeons that the player has opened in their world are listed; 1000 itself belongs to neither.
bool IsWithinOpenLimits(int dungeon_idn) {
    // The two worlds have separate limits, and both are inclusive, so the highest opened dungeon
    // is still listed.
    const PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
    if (dungeon_idn < kZuriredirBegin) return dungeon_idn <= dungeons.GetMaxDungeonIDN(ePORTAL_CONTENS::WorldDungeon);
    if (dungeon_idn > kZuriredirBegin) return dungeon_idn <= dungeons.GetMaxDungeonIDN(ePORTAL_CONTENS::Zuriredir);
    return true;
}

// The stages of one dungeon where the item is found, per difficulty.
struct StagesPerDifficulty {
    // Indexed by the difficulty's number, so Normal, Hard and VeryHard must keep the numbers 0 to
    // 2.
    List<uint8_t> stages[3];

    void Add(eDUNGEON_DIFFICULTY difficulty, int stage) {
        // Other difficulty values are dropped here, since they would index outside the array.
        if (difficulty == Normal || difficulty == Hard || difficulty == VeryHard)
            stages[ToNumber(difficulty)].Add(Narrow<uint8_t>(stage));
    }

    // Adds up to three entries for one dungeon, easiest first. A dungeon with the item at stages 2
    // and 5 on Normal and 5 on Hard gives two entries, {2, 5} and {5}; a difficulty without stages
    // gives none.
    void AppendEntries(int dungeon_idn, POPUP_DropGuide::Entries& entries) const {
        for (const eDUNGEON_DIFFICULTY difficulty : {Normal, Hard, VeryHard}) {
            const List<uint8_t>& list = stages[ToNumber(difficulty)];
            if (list.IsEmpty()) continue;
            entries.Add(MakeShared<DungeonDropItemInfo>(
                dungeon_idn, list,
                DungeonInfo::GetDungeonInfo(dungeon_idn, DungeonInfo::eDungeonInfoCategory::Name, true),
                DungeonInfo::GetDungeonInfo(dungeon_idn, DungeonInfo::eDungeonInfoCategory::BackGroundImage),
                difficulty));
        }
    }
};

// Last step of both OpenPopup functions. An empty list ends in a toast and no popup, so the
// callback is not handed on in that case.
void OpenWith(POPUP_DropGuide::Entries entries, PopupDropGuideProperty::eDropGuideType type, int item_idn,
              int expand_idn, std::string return_page, delegatePopupCallback callback) {
    if (entries.IsEmpty()) return AlarmManager::Instance().Show("POPUP_Guide_NoDropInfo");
    const auto request = MakeShared<PopupDropGuideProperty>();
    request->ReturnPage = std::move(return_page);
    request->m_Callback = std::move(callback);
    request->DungeonListItemList = std::move(entries);
    request->m_ItemIDN = item_idn;
    request->m_ExpandIDN = expand_idn;
    request->m_GuideType = type;
    PopupManager::Instance().OpenPopup(request);
}

}  // namespace

// A place

void UI_DropListItem::Init(const Ref<POPUP_DropGuide>& popup) {
    mPopup = popup;
}

// Dropping the popup makes a late click on the row harmless, as OnClickItem tests it; the picture
// is released with UnSet.
void UI_DropListItem::UnInit() {
    mPopup = nullptr;
    m_BackImage->UnSet();
}

// Rows are reused for different entries, so both outcomes of every condition are written out. The
// row keeps its own id, difficulty and play state and does not hold on to the entry.
void UI_DropListItem::Setup(const DungeonDropItemInfo& entry) {
    mDungeonIDN = entry.dungeonIdn;
    mDungeonDifficulty = entry.dungeonDifficulty;
    m_DungeonName->SetText(entry.dungeonName);

    const bool is_zuriredir = mDungeonIDN > kZuriredirBegin;
    m_RadillRoot->SetAlpha(is_zuriredir ? 0.0f : 1.0f);
    m_ZuriredirRoot->SetAlpha(is_zuriredir ? 1.0f : 0.0f);
    if (is_zuriredir) {
        // Shows the number within the second world: id 1003 with a start of 1000 appears as 3.
        m_ZuriredirDungeonNo->SetText("POPUP_Guide_Zuriredir", {mDungeonIDN - kZuriredirBegin});
    } else {
        m_RadillDungeonNo->SetText("POPUP_Guide_Dungeon", {mDungeonIDN});
    }

    // The difficulty becomes part of the text key, so a text has to exist under that key for each
    // listed difficulty.
    m_DungeonDifficulty->SetText(Format("POPUP_Guide_Step{0}", mDungeonDifficulty));

    const URLData::Image image = URLData::GetDungeonImageURL(eDUNGEON_IMAGE_TYPE::ISIZE, entry.backImageName);
    // A redraw after sorting often gives a row the same picture again; comparing the tag avoids
    // dropping and loading it anew.
    if (m_BackImage->ImageTag() != image.tag) {
        m_BackImage->UnSet();
        m_BackImage->Setup(image.tag, image.url, image.file_path);
    }

    // Taken over from the entry, where RefreshStage has it worked out; a row drawn earlier shows
    // the entry's state from before that.
    mPlayEnable = entry.is_play_enable;
    m_IMGDisable->SetAlpha(mPlayEnable ? 0.0f : 1.0f);
}

void UI_DropListItem::OnClickItem() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (!mPlayEnable) return AlarmManager::Instance().Show("POPUP_Guide_NotDungeonClear");
    if (mPopup) mPopup->OpenDungeonPopup(mDungeonIDN, mDungeonDifficulty);
}

// Building the places

POPUP_DropGuide::Entries POPUP_DropGuide::EquipDropEntries(int equipment_idn) {
    // An unknown item returns no entries, which OpenWith turns into the toast.
    Entries entries;
    const auto equipment = EquipmentInfoManager::Instance().GetInfoByIntKey(equipment_idn);
    if (!equipment) return entries;
    for (const auto& dungeon : DungeonDropInfoManager::Instance().Values()) {
        if (!IsWithinOpenLimits(dungeon->IDN)) continue;
        StagesPerDifficulty found;
        for (const auto& [stage_idx, stage] : dungeon->DropPerStages()) {
            const List<DungeonDropEquipInfo> drops = stage->DropEquipList.FindAll(
                [&](const DungeonDropEquipInfo& drop) { return drop.EquipID == equipment->ID; });
            for (const eDUNGEON_DIFFICULTY difficulty : {Normal, Hard, VeryHard}) {
                // Testing for existence adds a stage once per difficulty, even when several drop
                // rows of that stage name the same item.
                if (drops.Exists([&](const DungeonDropEquipInfo& drop) { return drop.Difficulty == difficulty; }))
                    found.Add(difficulty, stage->Stage);
            }
        }
        found.AppendEntries(dungeon->IDN, entries);
    }
    return entries;
}

// Works like EquipDropEntries, but a card's places come from the monsters: a stage counts when one
// of its steps has a monster with the card's id, and the step number decides the difficulty.
POPUP_DropGuide::Entries POPUP_DropGuide::CardPieceDropEntries(int card_idn) {
    Entries entries;
    const auto card = CardInfoManager::Instance().GetInfoByIntKey(card_idn);
    if (!card) return entries;
    for (const auto& dungeon : DungeonInfoManager::Instance().Values()) {
        if (!IsWithinOpenLimits(dungeon->IDN)) continue;
        StagesPerDifficulty found;
        for (const auto& [stage_idx, stage] : dungeon->Stages()) {
            for (const auto& step : stage->DungeonStepList) {
                const bool has_card = step->MonsterList.Exists(
                    [&](const Shared<DungeonMonsterInfo>& monster) { return monster->MobID == card->ID; });
                if (has_card) found.Add(PlayerDungeonData::GetDifficultyFromStep(step->Step), stage->Stage);
            }
        }
        found.AppendEntries(dungeon->IDN, entries);
    }
    return entries;
}

void POPUP_DropGuide::OpenPopup_Equip(int equipment_idn, int expand_idn, std::string return_page,
                                      delegatePopupCallback callback) {
    OpenWith(EquipDropEntries(equipment_idn), PopupDropGuideProperty::eDropGuideType::Equip, equipment_idn, expand_idn,
             std::move(return_page), std::move(callback));
}

void POPUP_DropGuide::OpenPopup_CardPiece(int card_idn, std::string return_page, delegatePopupCallback callback) {
    // Cards have no expand id, so 0 is passed; Init does not read it for this type.
    OpenWith(CardPieceDropEntries(card_idn), PopupDropGuideProperty::eDropGuideType::CardPiece, card_idn, 0,
             std::move(return_page), std::move(callback));
}

// The popup

void POPUP_DropGuide::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    // Has to be set before the panel's Init, which takes the count from it and whose change
    // callback reads its entries.
    mDungeonListItemList = mProp->DungeonListItemList;
    m_DragPanel->Init(mDungeonListItemList.Count(), Bind(this, &POPUP_DropGuide::OnItemInit),
                      Bind(this, &POPUP_DropGuide::OnItemRemove), Bind(this, &POPUP_DropGuide::OnItemChanged));
    // The type decides which table m_ItemIDN is looked up in; whatever is not CardPiece is treated
    // as equipment.
    if (mProp->m_GuideType == PopupDropGuideProperty::eDropGuideType::CardPiece) {
        m_HaveItemInfo->Init(eSELLABLE_ITEM_TYPE::CardPiece, true, 40, 50);
        m_HaveItemInfo->SetupCard(CardInfoManager::Instance().GetInfoByIntKey(mProp->m_ItemIDN));
    } else {
        m_HaveItemInfo->Init(eSELLABLE_ITEM_TYPE::Equipment, true, 40, 50);
        m_HaveItemInfo->SetupEquipment(EquipmentInfoManager::Instance().GetInfoByIntKey(mProp->m_ItemIDN),
                                       mProp->m_ExpandIDN, false);
    }
}

// The play states need the clear records of every listed dungeon; those not known yet are asked for once.
void POPUP_DropGuide::Begin() {
    PopupBase::Begin();
    List<int> missing;
    for (const auto& entry : mDungeonListItemList) {
        const int idn = entry->dungeonIdn;
        // A dungeon can be listed once per difficulty, so its id is checked against the ones
        // gathered already to keep the request free of repeats.
        if (!missing.Contains(idn) && !PlayerDungeonData::Instance().GetDungeonClearData(idn)) missing.Add(idn);
    }
    // With every record at hand the refresh runs straight away and no request is sent.
    if (missing.IsEmpty()) return RefreshStage();
    C2G_WorldDungeonStageClearCheck request;
    request.dungeon_idn_list = missing;
    Network::Instance().Ask(request, Bind(this, &POPUP_DropGuide::G2C_WorldDungeonStageClearCheckAckHandler));
}

// The packet itself is not read; this just takes the same path as Begin does when nothing is
// missing.
void POPUP_DropGuide::G2C_WorldDungeonStageClearCheckAckHandler(const G2C_WorldDungeonStageClearCheckAck&) {
    RefreshStage();
}

void POPUP_DropGuide::RefreshStage() {
    for (const auto& entry : mDungeonListItemList) entry->CheckPlayEnable();
    // Play states must be up to date before this, as they are the first sort key. Then higher ids
    // come first, which puts the second world ahead of the first, and harder difficulties before
    // easier ones: a playable 3 precedes a locked 7, and 7 on Hard precedes 7 on Normal.
    std::stable_sort(mDungeonListItemList.begin(), mDungeonListItemList.end(), [](const auto& a, const auto& b) {
        if (a->is_play_enable != b->is_play_enable) return a->is_play_enable;
        if (a->dungeonIdn != b->dungeonIdn) return a->dungeonIdn > b->dungeonIdn;
        return ToNumber(a->dungeonDifficulty) > ToNumber(b->dungeonDifficulty);
    });
    // The count stays the same while order and play states may differ, so the rows are flagged to
    // make them take their entries again.
    for (const auto& item : m_DragPanel->GetList()) item->NeedRefresh = true;
    m_DragPanel->Refresh(mDungeonListItemList.Count());
}

void POPUP_DropGuide::UnInit() {
    // The rows go before the list they show is emptied and before the base is taken down.
    m_DragPanel->ItemDestroy();
    m_HaveItemInfo->UnInit();
    mDungeonListItemList.Clear();
    PopupBase::UnInit();
}

void POPUP_DropGuide::OnItemInit(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UI_DropListItem>()->Init(this);
}

void POPUP_DropGuide::OnItemRemove(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UI_DropListItem>()->UnInit();
}

void POPUP_DropGuide::OnItemChanged(const Items& items) {
    FillRows<UI_DropListItem>(items, mDungeonListItemList,
                              [](UI_DropListItem& row, const auto& dungeon) { row.Setup(*dungeon); });
}

// Reached from a row's click with the values the row has kept, after the row has checked that the
// place is playable.
void POPUP_DropGuide::OpenDungeonPopup(int dungeon_idn, eDUNGEON_DIFFICULTY difficulty) {
    if (dungeon_idn > kZuriredirBegin) {
        // The second world's map opens at Normal whatever the entry's difficulty.
        auto entries = ShareList<Shared<DungeonDropItemInfo>>();
        // The portal gets copies of the entries, so they do not depend on the objects this popup
        // shares with its rows.
        for (const auto& entry : mDungeonListItemList) entries->Add(MakeShared<DungeonDropItemInfo>(*entry));
        return PlayerDungeonData::Instance().OnDungeonPortalSelected(ePORTAL_CONTENS::Zuriredir, dungeon_idn, 0, Normal,
                                                                     entries);
    }
    // Stored before the stage popup opens, because a battle can be started from there.
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE = mProp->ReturnPage;
    POPUP_WorldDungeonStage::OpenPopup(
        dungeon_idn, Bind(this, &POPUP_DropGuide::OnStagePopupClosed), false, difficulty,
        mDungeonListItemList.FindAll([&](const auto& entry) { return entry->dungeonIdn == dungeon_idn; }), 0.01f, {});
}

void POPUP_DropGuide::OnStagePopupClosed() {
    // Sweeps and bonus chests in the stage popup can bring in items, so the owned count is read
    // again once it closes.
    m_HaveItemInfo->UpdateHaveCount();
}

}  // namespace zqd
