/*
 * Draws the floors of two towers as a scrolling column, plus the card deck used in the first
 * tower. The column builds a list of floor numbers and hands the scroll panel three callbacks; the
 * panel's cells are reused, so a cell's index is turned into a floor and its entry is drawn anew
 * for that floor. Entries read progress from the shared player data at each draw and keep just
 * their floor number, the page and some display state. An entry has to be initialised with the
 * page before it is set up, and set up before its selection is updated, since selection compares
 * the floor number that setup stored.
 */
#include "screens/soul_tower/ui_soul_tower.h"

#include "base/format.h"
#include "engine/math/engine_random.h"
#include "engine/scene/describe.h"
#include "engine/scene/held_parts.h"
#include "engine/scene/time.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "net/packets/soul_tower.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_soul_tower_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/soul_tower/page_soul_tower.h"
#include "system/global_data.h"
#include "tables/soul_tower2_info.h"
#include "tables/soul_tower_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_card_deck_card_item.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_reward_list_item.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UI_SoulTower) {
    ZQD_FIELDS(m_TowerTrans, m_TowerTop, m_TowerBottomAnchor, m_TowerBottom, m_TowerScroll);
}
ZQD_DESCRIBE(UISoulTowerFloorItemBase) {
    ZQD_FIELDS(m_RewardFrame, m_FirstReward);
}
ZQD_DESCRIBE(UISoulTowerFloorItem) {
    ZQD_FIELDS(m_FloorFrame, m_FloorOpen, m_BossFloorOpen, m_FloorText, m_FloorFriendRoot);
    // These may be absent from the layout: TakeFace fills the image and the dots once the holder
    // has its content, so code using them has to cope with an unset image or an empty list.
    ZQD_OPTIONAL_FIELDS(m_FloorFriendsFace, m_FloorFriendsImage, m_FloorFriendsItem);
    ZQD_HANDLERS(OnFloorUsersClicked);
}
ZQD_DESCRIBE(UISoulTower2FloorItem) {
    ZQD_FIELDS(m_FloorFrame, m_FloorOpen, m_FloorSelected, m_FloorSelectedEffectDurationMinMax,
               m_FloorSelectedEffectAlphaMinMax, m_FloorTextBG, m_FloorSelectedColor, m_FloorUnselectedColor,
               m_FloorText, m_Locked, m_ClearStarBG, m_ClearStart);
    ZQD_HANDLERS(OnClick);
}
ZQD_DESCRIBE(UISoulTowerDeck) {
    ZQD_FIELDS(m_ScrollView);
}

namespace {

PlayerSoulTowerData& Towers() {
    return PlayerSoulTowerData::Instance();
}

// Gives 0 without play data. Floors count from 1, so no floor then passes as reached.
int Tower1LastFloor() {
    const auto& play = Towers().PlayData();
    return play ? play->GetLastFloor() : 0;
}

float RandomIn(Vector2 range) {
    return EngineRandom::Range(range.x, range.y);
}

}  // namespace

// The column

void UI_SoulTower::Setup(const Ref<PAGE_SoulTower>& page, const Ref<UIWidget>& root, int floor_count,
                         eTOWER_DIRECTION direction) {
    // The page and the floor list are set before the scroll panel is initialised, because the
    // panel takes its cell count from the list and its callbacks read both.
    mMainPage = page;
    mTowerDir = direction;
    mFloorList.Clear();
    if (direction == eTOWER_DIRECTION::ToBelow) {
        for (int floor = 1; floor <= floor_count; ++floor) mFloorList.Add(floor);
    } else {
        // Position in the list is the cell index. With 10 floors in this direction, index 0 holds
        // floor 10 and index 9 holds floor 1.
        for (int floor = floor_count; floor >= 1; --floor) mFloorList.Add(floor);
    }
    const float width = static_cast<float>(root->Width());
    const float height = static_cast<float>(root->Height());
    // The floors are placed for a clip of the page's size; the layout keeps the clip to the tower's column once they
    // are.
    const Ref<LayoutBox> clip_box = m_TowerScroll->GetComponent<LayoutBox>();
    if (clip_box) clip_box->SetEnabled(false);
    if (const Ref<UIPanel> panel = m_TowerScroll->Panel()) {
        panel->SetClipping(UIPanel::Clipping::SoftClip);
        panel->SetBaseClipRegion({0, 0, width, height});
    }
    m_TowerScroll->Init(mFloorList.Count(), Bind(this, &UI_SoulTower::FloorInitDelegate),
                        Bind(this, &UI_SoulTower::FloorRemoveDelegate),
                        Bind(this, &UI_SoulTower::FloorChangeIndexDelegate));
    m_TowerScroll->UpdateCurrentPosition();

    // The caps can be placed only now that the panel has its cells and can report their extent.
    // Each is centred on the column and moved 4 units inwards over the end cells; its own z is
    // kept so the drawing depth does not change.
    const Bounds bounds = m_TowerScroll->scrollBounds();
    const Vector3 top = m_TowerTop->Object().LocalPosition();
    m_TowerTop->Object().SetLocalPosition({bounds.center.x, bounds.Max().y - 4, top.z});
    const Vector3 bottom = m_TowerBottomAnchor->Object().LocalPosition();
    m_TowerBottomAnchor->Object().SetLocalPosition({bounds.center.x, bounds.Min().y + 4, bottom.z});

    Vector3 at = m_TowerTrans->LocalPosition();
    // Puts the column's centre a quarter of the way across the root's width. For a width of 1280
    // and cells 400 wide, x becomes 320 - 200 = 120.
    at.x = width * 0.25f - m_TowerScroll->CellWidth * 0.5f;
    m_TowerTrans->SetLocalPosition(at);
    const Bounds base = RelativeWidgetBounds(root->Object(), m_TowerBottom->Object());
    const Bounds screen = RelativeWidgetBounds(root->Object(), root->Object());
    // Measured after the move above, in the root's space. If the base leaves a gap at the left
    // edge, the whole column shifts left by that gap: a base starting at -500 on a screen starting
    // at -640 moves it by 140. A base that already reaches or passes the edge stays put.
    if (base.Min().x > screen.Min().x) {
        at.x -= base.Min().x - screen.Min().x;
        m_TowerTrans->SetLocalPosition(at);
    }
    m_TowerScroll->ResetPosition();
    m_TowerScroll->Refresh();
    if (clip_box) clip_box->SetEnabled(true);
}

void UI_SoulTower::MoveToFloor(int floor, bool instant) {
    // The panel scrolls by cell index, so the floor is looked up in the list, which makes this
    // work for both directions. In a 10-floor list with the highest first, floor 8 is index 2.
    m_TowerScroll->UpdateHeadIndexMoveOnCenter(mFloorList.IndexOf(floor), instant);
}

void UI_SoulTower::Uninit() {
    // The cells go first, while this component is still intact, because their removal calls back
    // into FloorRemoveDelegate.
    m_TowerScroll->ItemDestroy();
    UIBase::Uninit();
}

void UI_SoulTower::FloorInitDelegate(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UISoulTowerFloorItemBase>()->Init(mMainPage);
}

void UI_SoulTower::FloorRemoveDelegate(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UISoulTowerFloorItemBase>()->UnInit();
}

void UI_SoulTower::FloorChangeIndexDelegate(const Items& items) {
    for (const auto& item : items) {
        // Cells that have not changed are left alone, and an index outside the list has no floor
        // to show.
        if (!item->NeedRefresh || item->Index() < 0 || item->Index() >= mFloorList.Count()) continue;
        const int floor = mFloorList[item->Index()];
        // Named by its floor, so that a floor can be told from the others whichever cell shows it.
        if (item->Target) item->Target->SetName(Format("Floor{0}", floor));
        const auto entry = item->ItemComponent<UISoulTowerFloorItemBase>();
        entry->Setup(floor);
        // Has to follow Setup, which stores the floor number compared here. Without a page the
        // selection is 0, which matches no floor.
        entry->UpdateSelectedFloor(mMainPage ? mMainPage->CurrentSelectedFloor() : 0);
    }
}

// A floor of either tower

void UISoulTowerFloorItemBase::Init(const Ref<PAGE_SoulTower>& page) {
    mPageSoulTower = page;
    m_FirstReward->Init(nullptr);
    m_FirstReward->SetIsIconOnly(true);
}

void UISoulTowerFloorItemBase::UnInit() {
    m_FirstReward->UnInit();
    mPageSoulTower = {};
}

void UISoulTowerFloorItemBase::ShowFloorReward(const Shared<CS_RewardData>& reward, std::string title) {
    m_FirstReward->Setup(reward);
    m_FirstReward->m_TooltipTitle = std::move(title);
}

// A floor of the first tower

void UISoulTowerFloorItem::UnInit() {
    // The image is unset if this marker never had anybody to show.
    if (m_FloorFriendsImage) m_FloorFriendsImage->UnSet();
    UISoulTowerFloorItemBase::UnInit();
}

// A holder whose content waits for its first show (`content="@..."`) takes it when the marker first shows somebody:
// the face and the dots are found in it by name, as a template's content cannot reach this component.
bool UISoulTowerFloorItem::TakeFace(bool make) {
    // The content is taken once; later calls return here whatever `make` says.
    if (m_FloorFriendsImage) return true;
    const SceneObject* holder = BuiltHolder(m_FloorFriendsFace, make);
    if (!holder) return false;
    m_FloorFriendsImage = NamedPart<QJUI_ImageLoader>(*holder, "m_FloorFriendsImage");
    m_FloorFriendsItem.Clear();
    // Inactive children are included, so a dot that is switched off at this moment still gets into
    // the list. The order found matters: UpdateUser lights the dots from the front.
    for (const Ref<UISprite>& dot : holder->GetComponentsInChildren<UISprite>(Inactive::Include)) {
        if (dot->Object().Name() == "Dot") m_FloorFriendsItem.Add(dot);
    }
    return m_FloorFriendsImage != nullptr;
}

void UISoulTowerFloorItem::Setup(int floor) {
    // Cleared first so that a floor without table data leaves the entry as no floor, not as the
    // one the cell showed before.
    mFloorIdn = 0;
    const Shared<SoulTowerInfo> info = SoulTowerInfoManager::Instance().GetInfoByIntKey(floor);
    if (!info) return SetupEmpty();
    UISoulTowerFloorItemBase::Setup(floor);
    // The last floor itself counts as reached: with a last floor of 12, floor 12 is reached and 13
    // is not.
    const bool reached = floor <= Tower1LastFloor();
    m_FloorOpen->Sprite()->SetAlpha(reached ? 1.0f : 0.0f);
    if (info->FloorType == eSOULTOWER_FLOORTYPE::Boss) {
        m_FloorFrame->SetActiveIndex(1);
        // Copies the alpha set just above, so the boss overlay shows only on a reached boss floor.
        // The order of these lines matters.
        m_BossFloorOpen->SetAlpha(m_FloorOpen->Sprite()->Alpha());
        m_FloorOpen->SetActiveIndex(1);
    } else {
        m_FloorFrame->SetActiveIndex(0);
        m_FloorOpen->SetActiveIndex(0);
        m_BossFloorOpen->SetAlpha(0);
    }
    const std::string text = GlobalData::GetLocalizeText("PAGE_SoulTower_FloorText", floor);
    m_FloorText->SetApplyGradient(reached);
    m_FloorText->SetText(reached ? text : UIColor::GetColorizePreSetString(text, UIColor::eCOLOR_PRE_SET::BeigeStrong));
    std::string title;
    Shared<CS_RewardData> reward;
    // An unreached floor offers its first reward, a reached one its repeat reward. A reached floor
    // with no repeat reward leaves `reward` null, and the icon is emptied below.
    if (!reached) {
        m_RewardFrame->SetActiveIndex(0);
        title = GlobalData::GetLocalizeText("PAGE_SoulTower_FirstRewardTitle", floor);
        reward = info->FirstRewardData;
    } else if (const auto repeat = Towers().FindRepeatReward(
                   mPageSoulTower ? mPageSoulTower->ContentType() : ePORTAL_CONTENS::SoulTower1, floor)) {
        m_RewardFrame->SetActiveIndex(1);
        title = GlobalData::GetLocalizeText("PAGE_SoulTower_RepeatRewardTitle", floor);
        reward = repeat;
    }
    if (reward) {
        ShowFloorReward(reward, std::move(title));
    } else {
        m_FirstReward->SetupEmpty();
    }
    // Comes last because it needs the floor number stored by the base Setup.
    UpdateUser();
}

void UISoulTowerFloorItem::SetupEmpty() {
    UISoulTowerFloorItemBase::SetupEmpty();
    m_FloorFrame->SetActiveIndex(0);
    m_FloorOpen->Sprite()->SetAlpha(0);
    m_BossFloorOpen->SetAlpha(0);
    m_FloorText->SetText("-");
    m_FirstReward->SetupEmpty();
    m_FloorFriendRoot->SetAlpha(0);
}

void UISoulTowerFloorItem::UpdateUser() {
    if (mFloorIdn <= 0) return;
    const auto& play = Towers().PlayData();
    int first_dot = 0;
    bool shown = false;
    const auto users = Towers().FindFloorUserCount(mFloorIdn);
    // The player's own marker stands only on the last floor, and not while the season ranking is
    // in use.
    const bool own = play && !play->use_season_ranking && play->GetLastFloor() == mFloorIdn;
    // The holder is asked to build its content only when there is somebody to show, so floors with
    // nobody on them do not pay for a face.
    if (!TakeFace(own || users)) {
        m_FloorFriendRoot->SetAlpha(0);
        return;
    }
    if (own) {
        const PlayerData& player = PlayerData::Instance();
        m_FloorFriendRoot->SetAlpha(1);
        PlayerData::LoadPlayerProfileImage(*m_FloorFriendsImage, player.AccountProfilePictureURL(),
                                           player.AccountKeyCardIDN(), true);
        // The first dot stands for the player; the others are hidden because the cell may have
        // shown more people before.
        for (int i = 0; i < m_FloorFriendsItem.Count(); ++i) m_FloorFriendsItem[i]->SetAlpha(i == 0 ? 1.0f : 0.0f);
        first_dot = 1;
        shown = true;
    }
    if (users) {
        m_FloorFriendRoot->SetAlpha(1);
        // When others stand here too, their top user's face replaces the player's own.
        PlayerData::LoadPlayerProfileImage(*m_FloorFriendsImage, users->top_profile_url, users->top_key_card_idn, true);
        // Dots for the others start after the player's own. With the player present and a
        // user_count of 2, first_dot is 1 and dots 1 and 2 light up beside dot 0; without the
        // player, dots 0 and 1 do. A count above the number of dots simply lights them all.
        for (int i = first_dot; i < m_FloorFriendsItem.Count(); ++i)
            m_FloorFriendsItem[i]->SetAlpha(i < first_dot + users->user_count ? 1.0f : 0.0f);
        shown = true;
    }
    if (!shown) {
        // Reached when a reused cell took its face for an earlier floor, so the old picture is
        // dropped.
        m_FloorFriendsImage->UnSet();
        m_FloorFriendRoot->SetAlpha(0);
    }
}

void UISoulTowerFloorItem::OnFloorUsersClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mFloorIdn >= 1 && mPageSoulTower) mPageSoulTower->OnFloorUserDetailClicked(mFloorIdn);
}

// A floor of the second tower

void UISoulTower2FloorItem::Setup(int floor) {
    mFloorIdn = 0;
    mIsLocked = false;
    const Shared<SoulTower2Info> info = SoulTower2InfoManager::Instance().GetInfoByIntKey(floor);
    if (!info) return SetupEmpty();
    UISoulTowerFloorItemBase::Setup(floor);
    const auto& play = Towers().Play_2_Data();
    // With an available floor of 5, floor 5 is open and 6 is locked. Without play data every floor
    // is locked.
    mIsLocked = !play || play->AvailableFloor() < floor;
    const Shared<CS_SoulTower2_FloorData> record = play ? play->GetFloorData(floor) : nullptr;
    const bool cleared = play && play->ExistClear(floor);
    m_FloorFrame->SetActiveIndex(info->FloorType == eSOULTOWER2_FLOORTYPE::BOSS ? 1 : 0);
    // Drawn before the lock check, so a locked floor still shows what its first clear would give.
    if (!cleared) {
        m_RewardFrame->SetActiveIndex(0);
        // The frame may have been hidden by an earlier cleared floor in this cell, so its alpha is
        // restored.
        m_RewardFrame->Sprite()->SetAlpha(1);
        ShowFloorReward(info->FirstClearReward,
                        GlobalData::GetLocalizeText("PAGE_SoulTower_Tower2_FirstRewardTitle", floor));
    }
    // SetupEmpty resets the floor number to 0, so a locked floor cannot be drawn as selected,
    // while mIsLocked stays true and makes OnClick ignore it.
    if (mIsLocked) return SetupEmpty();
    m_Locked->SetAlpha(0);
    m_FloorTextBG->SetAlpha(1);
    m_FloorFrame->Sprite()->SetAlpha(1);
    const std::string text = GlobalData::GetLocalizeText("PAGE_SoulTower_Tower2_Floor", floor);
    if (!cleared) {
        m_ClearStarBG->SetAlpha(0);
        m_FloorText->SetApplyGradient(false);
        m_FloorText->SetText(UIColor::GetColorizePreSetString(text, UIColor::eCOLOR_PRE_SET::BeigeStrong));
        return;
    }
    m_ClearStarBG->SetAlpha(1);
    // A clear_star of 2 lights the sprites at 0 and 1 and leaves the one at 2 unlit.
    for (int i = 0; i < m_ClearStart.Count(); ++i) m_ClearStart[i]->SetActiveIndex(record->clear_star >= i + 1 ? 1 : 0);
    m_FloorText->SetApplyGradient(true);
    m_FloorText->SetText(text);
    const auto repeat =
        Towers().FindRepeatReward(mPageSoulTower ? mPageSoulTower->ContentType() : ePORTAL_CONTENS::SoulTower2, floor);
    // The repeat reward needs both the config flag and an entry for this floor; otherwise the
    // frame and icon are both hidden.
    if (Towers().Tower2_Config()->HasFlag(eSoulTower_2_Flags::ShowRepeatReward) && repeat) {
        m_RewardFrame->SetActiveIndex(1);
        m_RewardFrame->Sprite()->SetAlpha(1);
        ShowFloorReward(repeat, GlobalData::GetLocalizeText("PAGE_SoulTower_Tower2_RepeatRewardTitle", floor));
    } else {
        m_RewardFrame->Sprite()->SetAlpha(0);
        m_FirstReward->SetupEmpty();
    }
}

void UISoulTower2FloorItem::SetupEmpty() {
    UISoulTowerFloorItemBase::SetupEmpty();
    m_Locked->SetAlpha(1);
    m_FloorTextBG->SetAlpha(0);
    m_FloorText->SetText("");
    m_ClearStarBG->SetAlpha(0);
}

void UISoulTower2FloorItem::OnClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (!mIsLocked && mPageSoulTower) mPageSoulTower->Tower2_InfoUpdateFloor(mFloorIdn);
}

void UISoulTower2FloorItem::UpdateSelectedFloor(int selected_floor) {
    mSelectedEffectPlay = false;
    m_FloorSelected->SetAlpha(0);
    // Stops the previous fade, which would otherwise go on changing the highlight's alpha after it
    // was hidden.
    if (_tmp_tween_alpha) _tmp_tween_alpha->SetEnabled(false);
    const auto& play = Towers().Play_2_Data();
    m_FloorOpen->SetActiveIndex(play && play->ExistClear(mFloorIdn) ? 1 : 0);
    if (mFloorIdn != 0 && mFloorIdn == selected_floor) {
        m_FloorTextBG->SetColor(m_FloorSelectedColor);
        // The selected floor uses image 0 even when it is cleared, overriding the choice made
        // above.
        m_FloorOpen->SetActiveIndex(0);
        mSelectedEffectPlay = true;
        // A remaining time of 0 makes the next OnUpdate start a pulse at once.
        _tmp_alpha_time = 0;
        m_FloorSelected->SetAlpha(1);
        _tmp_tween_alpha = TweenAlpha::Begin(&m_FloorSelected->Object(), 0.2f, 0.0f);
    } else {
        m_FloorTextBG->SetColor(m_FloorUnselectedColor);
    }
}

void UISoulTower2FloorItem::OnUpdate() {
    if (!mSelectedEffectPlay) return;
    if (_tmp_alpha_time <= 0) {
        m_FloorSelected->SetAlpha(1);
        // One random value serves as both the fade's length and the countdown to the next pulse,
        // so a new pulse begins about when the last ends. Drawing 0.8 seconds and alpha 0.5 fades
        // the highlight from 1 to 0.5 over 0.8 seconds, then it jumps back to 1 and new values are
        // drawn.
        _tmp_alpha_time = RandomIn(m_FloorSelectedEffectDurationMinMax);
        const Ref<TweenAlpha> tween =
            TweenAlpha::Begin(&m_FloorSelected->Object(), _tmp_alpha_time, RandomIn(m_FloorSelectedEffectAlphaMinMax));
        tween->ResetToBeginning();
        tween->PlayForward();
        _tmp_tween_alpha = tween;
    } else {
        // Unscaled time keeps the countdown running when the game's time scale is slowed or
        // stopped.
        _tmp_alpha_time -= Time::UnscaledDelta();
    }
}

// The deck

void UISoulTowerDeck::Init(Delegate<void(int)> card_clicked, Delegate<void(uint8_t)> deck_changed) {
    SetBattleMode(eBattleMode::SoulTower);
    SetDeckChangeCallback(std::move(deck_changed));
    // Stored before the panel is initialised, since OnItemInit passes it on to the slots.
    mCard_clicked_callback = std::move(card_clicked);
    m_ScrollView->Init(3, Bind(this, &UISoulTowerDeck::OnItemInit), Bind(this, &UISoulTowerDeck::OnItemRemove),
                       Bind(this, &UISoulTowerDeck::OnScrollChangeCallback));
}

void UISoulTowerDeck::OnItemInit(const Items& items) {
    InitSlots(items, mCard_clicked_callback);
}

void UISoulTowerDeck::OnItemRemove(const Items& items) {
    RemoveSlots(items);
}

void UISoulTowerDeck::OnScrollChangeCallback(const Items& items) {
    DrawSlots(items);
}

void UISoulTowerDeck::OnRefresh(uint8_t deck_idx) {
    RefreshServerDeckSlots(*m_ScrollView, deck_idx);
}

void UISoulTowerDeck::UnInit() {
    UICardDeckBase::UnInit();
    m_ScrollView->ItemDestroy();
}

int UISoulTowerDeck::GetPrevCardIDN(int card_idn) const {
    // Stepping to a neighbouring card also passes the page's memory of the open card detail to
    // Remember, along with the card found by the base class.
    return Remember(UICardDeckBase::GetPrevCardIDN(card_idn), PAGE_SoulTower::SoulTowerMemory().OpenPopupCardDetailIDN);
}

int UISoulTowerDeck::GetNextCardIDN(int card_idn) const {
    return Remember(UICardDeckBase::GetNextCardIDN(card_idn), PAGE_SoulTower::SoulTowerMemory().OpenPopupCardDetailIDN);
}

}  // namespace zqd
