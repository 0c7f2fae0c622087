/*
 * Runs the page for either soul tower: it sets up the one named by the first page parameter, shows
 * records, countdowns and entry price, and sends the first tower's battle request. PostInit builds
 * the column over several frames, and Begin then relies on it to scroll, ask the server for more
 * and start the effects. Tower state is read from the PlayerSoulTowerData singleton, so reply
 * handlers mostly redraw from there instead of from the packet. OnUpdate ties the background to
 * the column and once a second checks the stored times, which count only while their mHas flags
 * are set. UnInit ends what the loading steps set up.
 */
#include "screens/soul_tower/page_soul_tower.h"

#include <cmath>

#include "base/log.h"
#include "battle/game_calculator.h"
#include "client/network.h"
#include "engine/math/engine_random.h"
#include "engine/scene/describe.h"
#include "engine/scene/held_parts.h"
#include "engine/scene/time.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "net/packets/common.h"
#include "net/packets/currency.h"
#include "net/packets/mission.h"
#include "net/packets/reward.h"
#include "net/packets/soul_tower.h"
#include "player/battle_data.h"
#include "player/player_achieve_data.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_soul_tower_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "qjlib/qjx_text.h"
#include "qjlib/qjx_util.h"
#include "screens/cards/popup_card_detail.h"
#include "screens/soul_tower/popup_soul_tower_floor_rank.h"
#include "screens/soul_tower/ui_soul_tower.h"
#include "screens/soul_tower/ui_soul_tower2_achievement.h"
#include "screens/soul_tower/ui_soul_tower2_floor_panel.h"
#include "screens/soul_tower/ui_soul_tower2_limit.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "system/url_data.h"
#include "tables/soul_tower2_info.h"
#include "tables/soul_tower_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/framework/prefab_manager.h"
#include "ui/requests/inventory.h"
#include "ui/services/game_menu.h"
#include "ui/services/tutorial.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_reward_list_item.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(PAGE_SoulTower::TowerInfoBase) {
    ZQD_FIELDS(m_InfoRoot, m_BestRecordValueText, m_BestRecordTimeText);
}
// The panel's content waits for a season to show it; its parts are found in it then (`SeasonRankInfo`).
ZQD_DESCRIBE(PAGE_SoulTower::TowerSeasonRankInfo) {
    ZQD_FIELDS(m_InfoRoot);
    ZQD_OPTIONAL_FIELDS(m_BestRecordValueText, m_BestRecordTimeText, m_RankingText, m_SeasonRemainProgress,
                        m_SeasonRemainText, m_BestRecordTitle, m_BestRecordTimeTitle);
}
ZQD_DESCRIBE(PAGE_SoulTower::EnterBtnBase) {
    ZQD_FIELDS(m_Root, m_Table, m_Text, m_CostIcon, m_CostText, m_GuideEnterBtn);
}
ZQD_DESCRIBE(PAGE_SoulTower::EnterBtnWithTimeGauge) {
    ZQD_FIELDS(m_Root, m_Table, m_Text, m_CostIcon, m_CostText, m_GuideEnterBtn, m_Progress, m_ProgressText);
}
ZQD_DESCRIBE(PAGE_SoulTower) {
    ZQD_FIELDS(m_TowerInfoBase, m_TowerRankInfo, m_EnterBtnBase, m_EnterBtnWithTime, m_Root, m_BGImageLoader, m_BGTrans,
               m_BGEffectPanel, m_TowerEffectPanel, m_BGEffectDelayTimeMinMax, m_TowerEffectDelayTimeMinMax,
               m_TowerJumpButton, m_TowerRoot, m_Tower1Info, m_Tower2Info, m_CardDeck, m_Guide_Rank, m_Tower2Panel);
    ZQD_HANDLERS(OnEnterClicked, OnRankRewardOpenClicked, OnBestRecordLeftClicked, OnBestRecordRightClicked,
                 OnTowerJumpClicked, OnClickedChangeKeyCard, OnClickedChangeUseItem);
}

namespace {

constexpr char kNoTime[] = "--:--:--";

PlayerSoulTowerData& Towers() {
    return PlayerSoulTowerData::Instance();
}

float RandomIn(Vector2 range) {
    return EngineRandom::Range(range.x, range.y);
}

// A missing panel gives queue 0, so the effect is still loaded.
int FirstRenderQueue(const Ref<UIPanel>& panel) {
    return panel ? panel->StartingRenderQueue() : 0;
}

// IsTower2Locked also writes a floor through its argument; it is dropped here because callers need
// just the yes or no.
bool Tower2Locked() {
    int min_floor = 0;
    return Towers().IsTower2Locked(min_floor);
}

// Tower 2 can be chosen from tower 1 only once its portal is listed and open.
bool Tower2Reachable() {
    const auto& portals = Towers().PortalData();
    if (!portals || !portals->portal_list) return false;
    bool listed = false;
    for (const auto& portal : *portals->portal_list)
        listed |= portal && portal->portal_contents == ePORTAL_CONTENS::SoulTower2;
    // Being listed is not enough: a pending forced dialogue or the lock also makes this false, and
    // PostInitTower1 then keeps the jump button transparent.
    return listed && !PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::SoulTower) && !Tower2Locked();
}

}  // namespace

// The static local outlives any single page, which is how Begin can reopen the card detail that
// was still open when the page was left.
CSoulTowerMemory& PAGE_SoulTower::SoulTowerMemory() {
    static CSoulTowerMemory memory;
    return memory;
}

// Shows a price as a negative count, in red when the player holds too little. For a cost of 3,
// holding 2 gives a red "-3" and holding 3 a plain one. A null cost changes nothing, so the caller
// has to clear an old price itself.
void PAGE_SoulTower::EnterBtnBase::SetupCost(const Shared<CS_RewardData>& cost) {
    if (!cost) return;
    m_CostIcon->Object().SetActive(true);
    m_CostIcon->SetupRewardIcon(cost);
    std::string text = "-" + std::to_string(cost->reward_count);
    if (PlayerData::Instance().GetHaveItemCount(cost) < cost->reward_count)
        text = UIColor::GetColorizePreSetString(text, UIColor::eCOLOR_PRE_SET::Red);
    m_CostText->SetText(text);
}

// Builds the list that PostInit reads: the tower goes to index 0. Empty or unknown text gives an
// empty list, which PostInit takes as the first tower without the opening effect.
ValueList PAGE_SoulTower::ConvertShortcutParams(const std::string& text) {
    if (text.empty()) return {};
    const auto tower = QJX_Text::SafeParse(text, ePORTAL_CONTENS::None);
    if (tower == ePORTAL_CONTENS::None) return {};
    return {tower};
}

// Loading

Routine PAGE_SoulTower::PostInit() {
    // Both parameters are optional: without them the page opens the first tower with no opening
    // effect.
    mContentType = QJX_Util::SafeCast<ePORTAL_CONTENS>(mParams, 0, ePORTAL_CONTENS::SoulTower1);
    mShowOpenEffect = QJX_Util::SafeCast<bool>(mParams, 1, false);
    // PostInitTower1 never sets these ids, so clearing them here keeps the effect loading below,
    // and UnInit later, from acting on ids of an earlier setup.
    mCURR_BG_EFFECT_ID.clear();
    mCURR_TOWER_EFFECT_ID.clear();
    if (mContentType == ePORTAL_CONTENS::SoulTower2)
        co_await PostInitTower2();
    else
        co_await PostInitTower1();

    // Runs after the tower's own setup because PostInitTower2 is what fills the two ids from the
    // config.
    if (const Ref<FxParticleCamera> effects = FxParticleCamera::Find()) {
        if (!mCURR_BG_EFFECT_ID.empty())
            effects->LoadEffectImmediate(mCURR_BG_EFFECT_ID, FirstRenderQueue(m_BGEffectPanel));
        if (!mCURR_TOWER_EFFECT_ID.empty())
            effects->LoadEffectImmediate(mCURR_TOWER_EFFECT_ID, FirstRenderQueue(m_TowerEffectPanel));
    }
    co_await NextFrame();
}

Routine PAGE_SoulTower::PostInitTower1() {
    // The background and the column are sized after the screen.
    LayoutBox::Flush();
    // The same result decides both the button's alpha and its sprite, so a hidden button keeps its
    // old sprite index.
    const bool jump = Tower2Reachable();
    m_TowerJumpButton->Sprite()->SetAlpha(jump ? 1.0f : 0.0f);
    if (jump) m_TowerJumpButton->SetActiveIndex(1);
    m_Tower1Info->SetAlpha(1);
    m_Tower2Info->SetAlpha(0);
    mAutoUpdateReset = true;
    mAutoUpdateSeason = true;
    mCurrBestRecordIsSeason = false;
    Towers().UpdateTowerKey(0);
    SaveUserData& save = SaveData::Instance();
    const PlayerCardData& cards = PlayerCardData::Instance();
    // Deck indices start at 1 here, so 0 counts as nothing saved. A number above the deck count is
    // stale: with 5 decks, a saved 6 is replaced by the strongest deck, while 5 is kept.
    const uint8_t saved = save.LastSelectedCardDeckIdx_OnSoulTower();
    if (saved == 0 || saved > cards.CardDeckCount())
        save.SetLastSelectedCardDeckIdx_OnSoulTower(cards.FindBestPowerDeck());
    const auto& play = Towers().PlayData();
    BG_Load(play ? play->background_image_id : std::string());
    // The column never has more floors than the info table describes, whatever the play data says.
    // With a max_floor of 120 and a table that ends at 100 it gets 100; without play data it gets
    // 0.
    const int floor_count = std::min(play ? play->max_floor : 0, SoulTowerInfoManager::Instance().MaxFloor());
    mUITower1 = PrefabManager::Instance().TakeUI<UI_SoulTower>("UI_SoulTower1", m_TowerRoot);
    m_CardDeck->Init(Bind(this, &PAGE_SoulTower::OnCardClicked), Bind(this, &PAGE_SoulTower::OnChangeDeck));
    co_await NextFrame();

    mUITower1->Setup(this, m_Root, floor_count, eTOWER_DIRECTION::ToBelow);
    // Has to follow Setup, since the ratio is worked out from the scroll bounds of the filled
    // column.
    mBGScrollDelta = ScrollDelta(*mUITower1);
    co_await NextFrame();
    cachedTowerTrasn = mUITower1->m_TowerTrans;
    // This is the baseline from which OnUpdate measures scrolling. It is taken before MoveToFloor,
    // so the distance of that jump is carried over to the background as well.
    cachedTowerPos = cachedTowerTrasn->LocalPosition();
    UpdatePlayData(true);
    m_CardDeck->OnRefresh(SaveData::Instance().LastSelectedCardDeckIdx_OnSoulTower());
    // Must come after UpdatePlayData, which sets the alpha of the info root in use to 1. With the
    // opening effect the panel starts transparent and the column stays put; Begin then fades the
    // one in and scrolls the other.
    if (mShowOpenEffect) {
        ActiveInfoRoot()->SetAlpha(0);
    } else {
        mUITower1->MoveToFloor(play ? play->GetLastFloor() : 0, true);
    }
    co_await NextFrame();
}

Routine PAGE_SoulTower::PostInitTower2() {
    // The second tower's panel, which holds the achievement, is made for that tower alone.
    Tower2Panel().m_SoulTowerAchievement->SetShow(false);
    // The background and the column are sized after the screen.
    LayoutBox::Flush();
    m_TowerJumpButton->Sprite()->SetAlpha(1);
    m_TowerJumpButton->SetActiveIndex(0);
    m_Tower1Info->SetAlpha(0);
    m_Tower2Info->SetAlpha(1);
    Tower2Panel().m_Tower2_LimitTemplate->SetupActive(false);
    // Unlike the first tower, whose background comes from the play data, this one takes its
    // background and both effect ids from the config.
    const auto config = Towers().Tower2_Config();
    mCURR_BG_EFFECT_ID = config->ui_background_effect_id;
    mCURR_TOWER_EFFECT_ID = config->ui_tower_effect_id;
    BG_Load(config->ui_background_image_id);
    const auto& play = Towers().Play_2_Data();
    const int floor_count = std::min(play ? play->max_floor : 0, SoulTower2InfoManager::Instance().MaxFloor());
    mUITower2 = PrefabManager::Instance().TakeUI<UI_SoulTower>("UI_SoulTower2", m_TowerRoot);
    // OnUpdate hands this anchor to PlayEffectAll, so the tower effect is placed relative to the
    // foot of the column.
    mCURR_TOWER_EFFECT_RELATIVE_TRANS = &mUITower2->m_TowerBottomAnchor->Object();
    co_await NextFrame();

    mUITower2->Setup(this, m_Root, floor_count, eTOWER_DIRECTION::ToAbobe);
    mBGScrollDelta = ScrollDelta(*mUITower2);
    UISoulTower2FloorPanel& floor_panel = Tower2Panel();
    floor_panel.m_Tower2_FirstReward->Init(nullptr);
    floor_panel.m_Tower2_RepeatReward->Init(nullptr);
    floor_panel.m_Tower2_EnterRoot->SetAlpha(0);
    floor_panel.m_Tower2_EnterWithSweepRoot->SetAlpha(0);
    co_await NextFrame();
    cachedTowerTrasn = mUITower2->m_TowerTrans;
    cachedTowerPos = cachedTowerTrasn->LocalPosition();
    const int available = play ? play->AvailableFloor() : 0;
    int selected = SaveData::Instance().LastSelectedSoulTower2FLoor();
    // The saved floor is kept only if it is the currently available one or has been cleared. With
    // floor 8 available, a saved and cleared 5 stays 5, while an uncleared 9 becomes 8. Without
    // play data the result is 0.
    if (selected != available && !(play && play->ExistClear(selected))) selected = available;
    Tower2Panel().m_DefeatBuffScroll->Init(mDefeatBuffList.Count(), {},
                                           Bind(this, &PAGE_SoulTower::OnUnInitBattleBuffCallback),
                                           Bind(this, &PAGE_SoulTower::OnChangeBattleBuffCallback));
    Tower2_InfoUpdateFloor(selected);
    // With the opening effect the column waits at floor 1, and Begin scrolls it from there to the
    // saved floor.
    mUITower2->MoveToFloor(mShowOpenEffect ? 1 : selected, true);
    co_await NextFrame();
}

// Gives how far the background moves per unit of column movement, so that both reach their ends
// together. With a root 1000 high, an image 1500 high and a column 6000 high it is 500 / 5000 =
// 0.1: scrolling the full 5000 moves the image by its spare 500.
float PAGE_SoulTower::ScrollDelta(const UI_SoulTower& tower) const {
    const float root_height = static_cast<float>(m_Root->Height());
    // The image is scaled to the root's width, so its height follows from its aspect ratio.
    // BG_Load uses the same formula and the two must stay equal, or the scroll ratio no longer
    // fits the loaded image.
    const float image_height = std::round(static_cast<float>(m_Root->Width()) / BG_IMAGE_SIZE.x * BG_IMAGE_SIZE.y);
    const float column_height = tower.m_TowerScroll->scrollBounds().size.y;
    // A column exactly as high as the root would divide by zero; the background then stays still.
    if (column_height == root_height) return 0;
    return (image_height - root_height) / (column_height - root_height);
}

// Follows the same use_season_ranking choice that UpdatePlayData makes when it shows one panel and
// hides the other. Without play data it is the plain panel.
Ref<UIWidget> PAGE_SoulTower::ActiveInfoRoot() const {
    const auto& play = Towers().PlayData();
    return play && play->use_season_ranking ? m_TowerRankInfo.m_InfoRoot : m_TowerInfoBase.m_InfoRoot;
}

void PAGE_SoulTower::ShowPage(const Shared<WaitEventDelegate>& wait, const Ref<SceneObject>& parent) {
    PageBase::ShowPage(wait, parent);
    // OnUpdate leaves the background alone until this is set.
    mEnableBGMove = true;
}

void PAGE_SoulTower::Begin() {
    PageBase::Begin();
    if (mContentType == ePORTAL_CONTENS::SoulTower2) {
        // Animated this time: PostInitTower2 left the column at floor 1 for this scroll.
        if (mShowOpenEffect) mUITower2->MoveToFloor(SaveData::Instance().LastSelectedSoulTower2FLoor(), false);
        Tutorial::Current().CustomEvent("PAGE_SoulTower_Tower2Begin", Value(Ref<Component>(this)));
        // Lets OnUpdate go on to its effect part, which returns early without it.
        mBGEffectPlay = true;
        mAchievementGroup = eACHIEVE_GROUP_TYPE::SoulTower2_ClearStar;
    } else {
        if (mShowOpenEffect) {
            const auto& play = Towers().PlayData();
            mUITower1->MoveToFloor(play ? play->GetLastFloor() : 0, false);
            // PostInitTower1 set this alpha to 0 for the opening effect; it reaches 1 in half a
            // second.
            TweenAlpha::Begin(&ActiveInfoRoot()->Object(), 0.5f, 1.0f);
        }
        RequestFloorUsers();
        CSoulTowerMemory& memory = SoulTowerMemory();
        // In these three cases the remembered card is forgotten, so no card detail opens on top.
        // Otherwise a positive id means the detail was open when the page was left, and it is
        // opened again.
        if (Tutorial::Current().CheckAllDialogue() || GameMain::Instance().IsFromPageMain() ||
            Towers().HasFlag(eSoultowerFlag::UseSeasonFinishedInfo)) {
            memory.OpenPopupCardDetailIDN = 0;
        }
        if (memory.OpenPopupCardDetailIDN > 0) OnOpenCardDetail(memory.OpenPopupCardDetailIDN);
    }
    if (mAchievementGroup != eACHIEVE_GROUP_TYPE::None) {
        // Achievement data is asked for just once it is found to be absent; both ways end in
        // InitAchievementInfo.
        if (PlayerAchieveData::Instance().GotAchievementInfo()) {
            InitAchievementInfo();
        } else {
            Network::Instance().Ask(C2G_AchievementGet{}, Bind(this, &PAGE_SoulTower::G2C_AchievementGetAckHandler));
        }
    }
}

// The packet is ignored because InitAchievementInfo reads PlayerAchieveData instead.
void PAGE_SoulTower::G2C_AchievementGetAckHandler(const G2C_AchievementGetAck&) {
    InitAchievementInfo();
}

// A finished achievement returns early and leaves the panel hidden, as PostInitTower2 set it. When
// no data is found for the group, the panel is still shown.
void PAGE_SoulTower::InitAchievementInfo() {
    const auto achievement = PlayerAchieveData::Instance().GetAchievementData(mAchievementGroup);
    if (achievement && achievement->m_IsFinished) return;
    UISoulTower2FloorPanel& panel = Tower2Panel();
    panel.m_SoulTowerAchievement->SetShow(true);
    panel.m_SoulTowerAchievement->Init(mAchievementGroup);
}

// For the first tower the menu is left as it is.
void PAGE_SoulTower::CheckMenu() {
    if (mContentType == ePORTAL_CONTENS::SoulTower2) GameMenu::Current().SetPointShow(0, ePOINT_TYPE::TP, true);
}

// Builds the second tower's panel on first use, so merely calling this has an effect. Code that
// also runs for the first tower should go through m_Tower2Panel and IsBuilt, as UnInit does, or it
// would build a panel that nobody sees.
UISoulTower2FloorPanel& PAGE_SoulTower::Tower2Panel() const {
    m_Tower2Panel->Object().EnsureBuilt();
    return *m_Tower2Panel;
}

// Matches the button UpdatePlayData shows: the one with the time gauge when entries are counted
// per reset period, else the plain one.
Ref<SceneObject> PAGE_SoulTower::Dialogue_GetEnterBtn() const {
    const auto& play = Towers().PlayData();
    return play && play->reset_data ? m_EnterBtnWithTime.m_GuideEnterBtn : m_EnterBtnBase.m_GuideEnterBtn;
}

void PAGE_SoulTower::UnInit() {
    m_CardDeck->UnInit();
    m_BGImageLoader->UnSet();
    // A page sets up one of the two towers, so the other pointer is expected to be null.
    if (mUITower1) mUITower1->Uninit();
    if (mUITower2) mUITower2->Uninit();
    // The first tower's page has not built the second tower's panel, which has nothing to end then.
    const bool tower2 = m_Tower2Panel->Object().IsBuilt();
    if (tower2) {
        m_Tower2Panel->m_Tower2_FirstReward->UnInit();
        m_Tower2Panel->m_Tower2_RepeatReward->UnInit();
    }
    for (const auto& limit : mTower2LimitObjects) {
        // The template belongs to the panel and may be in the list too, so it is passed over; the
        // other entries are destroyed here.
        if (limit && limit != m_Tower2Panel->m_Tower2_LimitTemplate) limit->Object().Destroy();
    }
    mTower2LimitObjects.Clear();
    if (tower2) m_Tower2Panel->m_SoulTowerAchievement->UnInit();
    if (const Ref<FxParticleCamera> effects = FxParticleCamera::Find()) {
        // The id tests mirror those in PostInit, so an effect is destroyed only where one was
        // asked for.
        if (!mCURR_BG_EFFECT_ID.empty()) effects->DestroyEffect(mCURR_BG_EFFECT_ID);
        if (!mCURR_TOWER_EFFECT_ID.empty()) effects->DestroyEffect(mCURR_TOWER_EFFECT_ID);
    }
    PageBase::UnInit();
}

void PAGE_SoulTower::BG_Load(const std::string& image_id) {
    const URLData::Image image = URLData::GetUIImage(image_id);
    // An image that is already loaded under the same tag is kept, without a new load or a change
    // of position.
    if (m_BGImageLoader->ImageTag() == image.tag) return;
    m_BGImageLoader->UnSet();
    const int width = m_Root->Width();
    const int height = static_cast<int>(std::round(static_cast<float>(width) / BG_IMAGE_SIZE.x * BG_IMAGE_SIZE.y));
    m_BGImageLoader->Setup(width, height, image.tag, image.url, image.file_path);
    Vector3 at = m_BGImageLoader->Object().LocalPosition();
    at.y = static_cast<float>(m_Root->Height()) * 0.5f;
    m_BGImageLoader->Object().SetLocalPosition(at);
}

// The first tower's panels

void PAGE_SoulTower::UpdatePlayData(bool first_call) {
    // Redraws the entry button and the record panel. PostInitTower1 passes true, which picks the
    // season record and leaves the column where it is; later calls keep the player's choice and
    // scroll. Without play data the panels stay unchanged.
    const auto& play = Towers().PlayData();
    if (!play) return;
    if (const auto& reset = play->reset_data) {
        m_EnterBtnBase.m_Root->SetAlpha(0);
        m_EnterBtnWithTime.m_Root->SetAlpha(1);
        // The first enter_max_count entries are free, and after that the price depends on how many
        // extra ones were made. With a maximum of 3, a last_enter_count of 3 looks up price step 1
        // and 4 looks up step 2; below 3 there is no price.
        const Shared<CS_RewardData> paid =
            reset->last_enter_count >= reset->enter_max_count
                ? PlayerData::Instance().FindRequireItem(play->require_items,
                                                         reset->last_enter_count - reset->enter_max_count + 1)
                : nullptr;
        if (paid) {
            m_EnterBtnWithTime.m_Text->SetText(GlobalData::GetLocalizeText("PAGE_SoulTower_EnterBtnPaid"));
            m_EnterBtnWithTime.SetupCost(paid);
        } else {
            // The icon and text of an earlier paid entry have to be cleared here, since SetupCost
            // only ever turns the icon on. The label then counts free entries left: 1 used of 3
            // reads "(2/3)".
            m_EnterBtnWithTime.m_CostIcon->Object().SetActive(false);
            m_EnterBtnWithTime.m_CostText->SetText("");
            m_EnterBtnWithTime.m_Text->SetText(GlobalData::GetLocalizeText("PAGE_SoulTower_EnterBtn") + "(" +
                                               std::to_string(reset->enter_max_count - reset->last_enter_count) + "/" +
                                               std::to_string(reset->enter_max_count) + ")");
        }
        // Placed after the branches so that the table is arranged with the final icon and texts.
        m_EnterBtnWithTime.m_Table->Reposition();
        mHasPrevResetTime = reset->prev_reset_time;
        mHasNextResetTime = reset->next_reset_time;
        // RequestNewPlayData clears this flag, so the countdown starts again only once new data
        // with a reset period has arrived.
        mHasResetTime = true;
        UpdateResetProgress();
    }
    if (!play->use_season_ranking) {
        m_TowerInfoBase.m_InfoRoot->SetAlpha(1);
        m_TowerRankInfo.m_InfoRoot->SetAlpha(0);
        const int floor = play->GetLastFloor();
        // A last floor below 1 means no floor has been cleared, so there is no time to show
        // either.
        if (floor < 1) {
            m_TowerInfoBase.m_BestRecordValueText->SetText("-");
            m_TowerInfoBase.m_BestRecordTimeText->SetText(kNoTime);
        } else {
            m_TowerInfoBase.m_BestRecordValueText->SetText(
                GlobalData::GetLocalizeText("PAGE_SoulTower_FloorText", floor));
            m_TowerInfoBase.m_BestRecordTimeText->SetText(HalvTime::ParserSeconds(play->last_clear_time, true));
        }
        return;
    }
    m_TowerInfoBase.m_InfoRoot->SetAlpha(0);
    TowerSeasonRankInfo& info = SeasonRankInfo();
    info.m_InfoRoot->SetAlpha(1);
    // Both flags are dropped first, so play data without a season leaves no old season time
    // running in OnUpdate.
    mHasSeasonTime = false;
    mHasSeasonStartTime = false;
    if (const auto& season = play->season_data) {
        // Done on the first call alone; a later refresh must not undo the player's switch between
        // the two records.
        if (first_call) mCurrBestRecordIsSeason = true;
        const DateTime now = HalvTime::REAL_TIME();
        // There are three phases. Before the start only the start time is watched. During the
        // season the finish time is watched and the countdown runs. From the finish on neither is
        // watched, which keeps OnUpdate from asking for the same ended season again.
        if (now < season->start_time) {
            info.m_RankingText->SetText("PAGE_SoulTower_RankRankingValue", {"-", 0.0f});
            mSeasonStartTime = season->start_time;
            mHasSeasonStartTime = true;
            Towers().MyRanking = 0;
            Towers().TotalRankingUser = 0;
        } else {
            mHasSeasonTime = true;
            mSeasonStartTime = season->start_time;
            mSeasonFinishTime = season->finish_time;
            if (now >= season->finish_time) {
                mHasSeasonTime = false;
                // UpdateSeasonRank below takes a ranking of 0 as none, so the rank shows as dashes
                // outside the season.
                Towers().MyRanking = 0;
                Towers().TotalRankingUser = 0;
            }
        }
    }
    UpdateSeasonRemainFinishTime(mHasSeasonTime);
    UpdateSeasonRank();
    UpdateBestRecordWithSeason(first_call);
}

// Builds the season panel and finds its parts the first time it is needed. A page that never shows
// a season ranking does not pay for it, so reach the parts through this method and not through
// m_TowerRankInfo, where they may still be null.
PAGE_SoulTower::TowerSeasonRankInfo& PAGE_SoulTower::SeasonRankInfo() {
    TowerSeasonRankInfo& info = m_TowerRankInfo;
    // The ranking label doubles as the mark that the parts have been found. The early return also
    // keeps the click handlers below from being added again on each call.
    if (info.m_RankingText) return info;
    const SceneObject& panel = *BuiltHolder(info.m_InfoRoot, true);
    info.m_RankingText = NamedPart<LocalizeText>(panel, "m_RankingText");
    info.m_SeasonRemainProgress = NamedPart<UIProgressBar>(panel, "m_SeasonRemainProgress");
    info.m_SeasonRemainText = NamedPart<UILabel>(panel, "m_SeasonRemainText");
    info.m_BestRecordTitle = NamedPart<LocalizeText>(panel, "m_BestRecordTitle");
    info.m_BestRecordValueText = NamedPart<UILabel>(panel, "m_BestRecordValueText");
    info.m_BestRecordTimeTitle = NamedPart<LocalizeText>(panel, "m_BestRecordTimeTitle");
    info.m_BestRecordTimeText = NamedPart<UILabel>(panel, "m_BestRecordTimeText");
    const Ref<UIButton> rewards = NamedPart<UIButton>(panel, "RankReward");
    const Ref<UIButton> left = NamedPart<UIButton>(panel, "RecordLeft");
    const Ref<UIButton> right = NamedPart<UIButton>(panel, "RecordRight");
    // The parts are looked up by name, so a renamed one in the panel ends here with the panel's
    // path in the error instead of as a null pointer somewhere later.
    if (!info.m_RankingText || !info.m_SeasonRemainProgress || !info.m_SeasonRemainText || !info.m_BestRecordTitle ||
        !info.m_BestRecordValueText || !info.m_BestRecordTimeTitle || !info.m_BestRecordTimeText || !rewards || !left ||
        !right) {
        throw Error(panel.Path() + " lacks a part of the season's panel");
    }
    rewards->click += Bind(this, &PAGE_SoulTower::OnRankRewardOpenClicked);
    left->click += Bind(this, &PAGE_SoulTower::OnBestRecordLeftClicked);
    right->click += Bind(this, &PAGE_SoulTower::OnBestRecordRightClicked);
    return info;
}

// Called when new data arrives and then once a second; it does nothing while no reset time is
// known.
void PAGE_SoulTower::UpdateResetProgress() {
    if (!mHasResetTime) return;
    m_EnterBtnWithTime.m_ProgressText->SetText(GlobalData::GetLocalizeText(
        "PAGE_SoulTower_EnterResetRemainTime", HalvTime::Parser(mHasNextResetTime - HalvTime::REAL_TIME(), false)));
    m_EnterBtnWithTime.m_Progress->SetValue(HalvTime::CalcRemainTimeValue(mHasPrevResetTime, mHasNextResetTime, true));
}

// With false it shows the empty time text and a full bar. That covers a season not running as well
// as the wait for new data in RequestNewPlayData.
void PAGE_SoulTower::UpdateSeasonRemainFinishTime(bool set) {
    TowerSeasonRankInfo& info = SeasonRankInfo();
    if (!set) {
        info.m_SeasonRemainText->SetText(kNoTime);
        info.m_SeasonRemainProgress->SetValue(1);
        return;
    }
    info.m_SeasonRemainText->SetText(GlobalData::GetLocalizeText(
        "PAGE_SoulTower_SeasonRemainFinishTime", HalvTime::Parser(mSeasonFinishTime - HalvTime::REAL_TIME(), false)));
    info.m_SeasonRemainProgress->SetValue(HalvTime::CalcRemainTimeValue(mSeasonStartTime, mSeasonFinishTime, false));
}

void PAGE_SoulTower::UpdateSeasonRank() {
    const PlayerSoulTowerData& towers = Towers();
    TowerSeasonRankInfo& info = SeasonRankInfo();
    // Zero or less stands for no ranking, so the rate is not calculated and the total number of
    // users is not used.
    if (towers.MyRanking <= 0) {
        info.m_RankingText->SetText("PAGE_SoulTower_RankRankingValue", {"-", "-"});
        return;
    }
    info.m_RankingText->SetText(
        "PAGE_SoulTower_RankRankingValue",
        {towers.MyRanking,
         GameCalculator::CalcHighRankerRate(towers.MyRanking, towers.TotalRankingUser, towers.InRankerValue)});
}

// Starts from the overall record and replaces floor, time and titles together when the season
// record is chosen and season data exists. If the season data is gone, the choice stays set but
// the overall record is shown.
void PAGE_SoulTower::UpdateBestRecordWithSeason(bool first_call) {
    const auto& play = Towers().PlayData();
    if (!play) return;
    int floor = play->GetLastFloor();
    float time = play->last_clear_time;
    const char* title = "PAGE_SoulTower_BestRecord";
    const char* time_title = "PAGE_SoulTower_BestRecordTime";
    if (mCurrBestRecordIsSeason && play->season_data) {
        floor = play->season_data->last_clear_floor;
        time = play->season_data->last_clear_time;
        title = "PAGE_SoulTower_SeasonBestRecord";
        time_title = "PAGE_SoulTower_SeasonBestRecordTime";
    }
    TowerSeasonRankInfo& info = SeasonRankInfo();
    info.m_BestRecordTitle->SetText(title);
    info.m_BestRecordTimeTitle->SetText(time_title);
    if (floor < 1) {
        info.m_BestRecordValueText->SetText("-");
        info.m_BestRecordTimeText->SetText(kNoTime);
    } else {
        info.m_BestRecordValueText->SetText(GlobalData::GetLocalizeText("PAGE_SoulTower_FloorText", floor));
        info.m_BestRecordTimeText->SetText(HalvTime::ParserSeconds(time, true));
    }
    // Scrolls the column to the record on display. The first call leaves this out because
    // PostInitTower1 and Begin place the column themselves.
    if (!first_call && mUITower1) mUITower1->MoveToFloor(floor, false);
}

// There are just two records to switch between, so left and right do the same thing.
void PAGE_SoulTower::OnBestRecordLeftClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    mCurrBestRecordIsSeason = !mCurrBestRecordIsSeason;
    UpdateBestRecordWithSeason(false);
}

void PAGE_SoulTower::OnBestRecordRightClicked() {
    OnBestRecordLeftClicked();
}

// Each frame

void PAGE_SoulTower::OnUpdate() {
    // Holds what the checks below want refreshed: 1 for a reset that has passed, 2 for a change of
    // season.
    tmpRequest = 0;
    if (mEnableBGMove && cachedTowerTrasn) {
        const Vector3 now = cachedTowerTrasn->LocalPosition();
        // While background movement is off the stored position is not updated, so the first frame
        // after it is turned on makes up the whole distance in one step.
        if (now.x != cachedTowerPos.x || now.y != cachedTowerPos.y || now.z != cachedTowerPos.z) {
            const float dy = now.y - cachedTowerPos.y;
            cachedTowerPos = now;
            Vector3 bg = m_BGTrans->LocalPosition();
            // With a ratio of 0.1, a column that moved by 50 takes the background along by 5.
            bg.y += dy * mBGScrollDelta;
            m_BGTrans->SetLocalPosition(bg);
        }
    }
    // Unscaled time keeps the countdowns and effect delays going at their normal pace when the
    // game's time scale changes.
    tmpSeconds += Time::UnscaledDelta();
    if (tmpSeconds >= 1) {
        tmpSeconds = 0;
        if (mContentType == ePORTAL_CONTENS::SoulTower1) {
            const DateTime now = HalvTime::REAL_TIME();
            if (mHasResetTime) {
                UpdateResetProgress();
                // The mAutoUpdate flags are off while a request is on its way, so a passed time
                // does not send another one every second.
                if (mAutoUpdateReset && now > mHasNextResetTime) tmpRequest = 1;
            }
            if (mHasSeasonTime) {
                UpdateSeasonRemainFinishTime(true);
                // Overrides a reset request found in the same second. One request is enough,
                // because the reply handler redraws both parts.
                if (mAutoUpdateSeason && now > mSeasonFinishTime) tmpRequest = 2;
            }
            // The season has just begun by the clock. This sends the request itself, and the else
            // keeps a second one from following.
            if (mHasSeasonStartTime && mAutoUpdateSeason && now > mSeasonStartTime) {
                tmpRequest = 2;
                RequestNewPlayData(2);
            } else if (tmpRequest >= 1) {
                RequestNewPlayData(tmpRequest);
            }
        }
    }
    // Begin sets this for the second tower, the one with effect ids.
    if (!mBGEffectPlay) return;
    const Ref<FxParticleCamera> effects = FxParticleCamera::Find();
    if (_tmp_bg_effect_delay_time > 0) {
        _tmp_bg_effect_delay_time -= Time::UnscaledDelta();
    } else {
        if (effects && !mCURR_BG_EFFECT_ID.empty()) effects->PlayEffectAll(mCURR_BG_EFFECT_ID, false, {});
        // A new random delay is drawn even when nothing could be played, so a missing camera or id
        // is tried again after the delay and not every frame.
        _tmp_bg_effect_delay_time = RandomIn(m_BGEffectDelayTimeMinMax);
    }
    if (_tmp_tower_effect_delay_time > 0) {
        _tmp_tower_effect_delay_time -= Time::UnscaledDelta();
    } else {
        if (effects && !mCURR_TOWER_EFFECT_ID.empty())
            effects->PlayEffectAll(mCURR_TOWER_EFFECT_ID, true, mCURR_TOWER_EFFECT_RELATIVE_TRANS);
        // The tower effect has its own timer and range, so the two effects do not run in step.
        _tmp_tower_effect_delay_time = RandomIn(m_TowerEffectDelayTimeMinMax);
    }
}

// Stops the automatic checks until G2C_SoulTowerInfoGetAckHandler turns them on again.
void PAGE_SoulTower::RequestNewPlayData(int request) {
    mAutoUpdateReset = false;
    mAutoUpdateSeason = false;
    // Only a season request blanks the season countdown; for a reset it keeps running while the
    // reply is awaited.
    if (request == 2) {
        mHasSeasonTime = false;
        UpdateSeasonRemainFinishTime(false);
    }
    mHasResetTime = false;
    C2G_SoulTowerInfoGet packet;
    packet.request_flags = Towers().MakeRequestFlag();
    Network::Instance().Ask(packet, Bind(this, &PAGE_SoulTower::G2C_SoulTowerInfoGetAckHandler));
}

// The stored times are renewed by UpdatePlayData, after which the automatic checks may compare
// against them again.
void PAGE_SoulTower::G2C_SoulTowerInfoGetAckHandler(const G2C_SoulTowerInfoGetAck&) {
    UpdatePlayData(false);
    mAutoUpdateReset = true;
    mAutoUpdateSeason = true;
    if (mUITower1) {
        // Items are marked before Refresh, so that they count as needing a redraw when it runs.
        for (const auto& item : mUITower1->m_TowerScroll->GetList()) item->NeedRefresh = true;
        mUITower1->m_TowerScroll->Refresh();
    }
}

// Entry

void PAGE_SoulTower::OnEnterClicked() {
    // Tries the ways to pay in order. With a reset period these are a free entry, then the item
    // price for an extra one; without it, TP, then the first charge price for TP. Each accepted
    // way ends in OnStartSoulTowerBattle with the kind of cost for the server.
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    const auto deck = PlayerCardData::Instance().GetCardDeck(m_CardDeck->NowSelectDeck());
    if (!deck || deck->IsEmpty()) return AlarmManager::Instance().Show("PAGE_SoulTower_DeckIsEmpty");
    const auto& play = Towers().PlayData();
    if (!play) return;
    PlayerData& player = PlayerData::Instance();
    if (const auto& reset = play->reset_data) {
        if (reset->last_enter_count < reset->enter_max_count) return OnStartSoulTowerBattle(eREWARD_TYPE::None);
        // The same step as in UpdatePlayData, so the price to confirm is the one on the button. No
        // item found for this step means no further entry can be bought.
        const Shared<CS_RewardData> cost =
            player.FindRequireItem(play->require_items, reset->last_enter_count - reset->enter_max_count + 1);
        if (!cost) return AlarmManager::Instance().Show("PAGE_SoulTower_NotEnoughEnterAlarm");
        // OnEnter learns just which button was pressed, so the kind of cost has to be remembered
        // before the popup opens.
        mTmpReqItemType = cost->reward_type;
        POPUP_Message::OpenNoYesPopup(
            GlobalData::GetLocalizeText("PAGE_SoulTower_NotEnoughRequireConfirm"), POPUP_Message::Rewards(cost),
            Bind(this, [this, cost](int button) {
                if (button != kYes) return;
                // The check is made after the confirmation, since the player's holdings may have
                // changed by then. OnEnter is its callback; a false result shows the alarm
                // instead.
                if (!PlayerData::Instance().CheckEnoughReward(cost, Bind(this, &PAGE_SoulTower::OnEnter),
                                                              ePointMixDisableContents::SoultowerEnter, false))
                    AlarmManager::Instance().Show("PAGE_SoulTower_NotEnoughEnterAlarm");
            }));
        return;
    }
    // A negative price closes the entry without a message; 0 goes on to the points check.
    if (play->use_point < 0) return;
    if (player.IsEnoughPoint(ePOINT_TYPE::TP, play->use_point, ePointMixDisableContents::SoultowerEnter))
        return OnStartSoulTowerBattle(eREWARD_TYPE::TP);
    const auto charge = player.GetPointChargetConfig(ePOINT_TYPE::TP);
    if (!charge || !charge->charge_price_list || charge->charge_price_list->IsEmpty())
        return AlarmManager::Instance().Show("PAGE_SoulTower_NotEnoughEnterAlarm");
    // Only the first entry of the price list is offered, which the test above has shown to exist.
    const auto& price = (*charge->charge_price_list)[0];
    const ePOINT_TYPE currency = price->point_type;
    const int amount = price->price;
    // The start packet takes a reward type, so the point type is converted here.
    mTmpReqItemType = GameCalculator::Point2Reward(currency);
    POPUP_Message::OpenNoYesPopup(
        GlobalData::GetLocalizeText("PAGE_SoulTower_NotEnoughTPConfirm", GlobalData::GetPointNameText(currency, false),
                                    amount),
        Bind(this, [this, currency, amount](int button) {
            if (button != kYes) return;
            if (!PlayerData::Instance().CheckEnoughPoint(currency, amount, Bind(this, &PAGE_SoulTower::OnEnter),
                                                         ePointMixDisableContents::SoultowerEnter))
                AlarmManager::Instance().Show("PAGE_SoulTower_NotEnoughEnterAlarm");
        }));
}

// Turns the button of a payment check into the kind of cost: yes uses the one remembered by
// OnEnterClicked, 2 means TP and 3 means none. Any other button starts nothing.
void PAGE_SoulTower::OnEnter(int button, const ValueList&) {
    if (button == kYes) return OnStartSoulTowerBattle(mTmpReqItemType);
    if (button == 2) return OnStartSoulTowerBattle(eREWARD_TYPE::TP);
    if (button == 3) return OnStartSoulTowerBattle(eREWARD_TYPE::None);
}

void PAGE_SoulTower::OnStartSoulTowerBattle(eREWARD_TYPE cost_kind) {
    C2G_SoulTowerStart packet;
    packet.selected_deck_idx = m_CardDeck->NowSelectDeck();
    packet.selected_require_item = cost_kind;
    Network::Instance().Ask(packet, Bind(this, &PAGE_SoulTower::G2C_SoulTowerStartAckHandler));
}

void PAGE_SoulTower::G2C_SoulTowerStartAckHandler(const G2C_SoulTowerStartAck& packet) {
    // A refused start redraws the entry button and records from the current data and stays on the
    // page.
    if (!packet.is_success) return UpdatePlayData(false);
    const auto& play = Towers().PlayData();
    BattleData& battle = BattleData::Instance();
    // BattleData is filled before the page change, because PAGE_Battle is loaded without
    // parameters.
    battle.SetupBattleSoulTower(m_CardDeck->NowSelectDeck(), packet.monster_card_list, play ? play->max_floor : 0,
                                Towers().SoulTowerKey(), packet.check_battle_timetype, packet.battle_flags);
    battle.LAST_PAGE_ENTER_BATTLE = "PAGE_SoulTower";
    GameMain::Instance().LoadPage("PAGE_Battle");
}

// The deck

void PAGE_SoulTower::OnCardClicked(int card_idn) {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // An id below 1 is no card, so the click leads to card management instead of a detail. The
    // tower's deck choice is first copied to the general one, as the two are saved separately.
    if (card_idn < 1) {
        SaveUserData& save = SaveData::Instance();
        save.SetLastSelectedCardDeckIdx(save.LastSelectedCardDeckIdx_OnSoulTower());
        GameMain::Instance().LoadPage("PAGE_CardManagement", {eBattleMode::SoulTower});
        return;
    }
    OnOpenCardDetail(card_idn);
}

void PAGE_SoulTower::OnOpenCardDetail(int card_idn) {
    // Stays set until CardDetailPopupClose clears it. If the page is left with the popup open,
    // Begin finds the id and opens the detail again.
    SoulTowerMemory().OpenPopupCardDetailIDN = card_idn;
    // The callbacks below capture this local reference, so the deck they ask for neighbours is the
    // one the popup was opened on.
    const Ref<UISoulTowerDeck> deck = m_CardDeck;
    POPUP_CardDetail::OpenPopup(
        card_idn, eBattleMode::SoulTower, deck->NowSelectDeck(), Bind(this, [deck] { deck->OnRefresh(); }),
        Bind(this, [deck](int idn) { return deck->GetPrevCardIDN(idn); }),
        Bind(this, [deck](int idn) { return deck->GetNextCardIDN(idn); }), {},
        Bind(this, &PAGE_SoulTower::CardDetailPopupClose), POPUP_CardDetail::eFORCE_DECK_STATE::None);
}

void PAGE_SoulTower::OnRefreshOnDetail() {
    m_CardDeck->OnRefresh();
}

void PAGE_SoulTower::CardDetailPopupClose(int button) {
    // Cleared whichever button closed the popup; -1 merely skips the redraw of the deck.
    SoulTowerMemory().OpenPopupCardDetailIDN = 0;
    if (button != -1) m_CardDeck->OnRefresh();
}

void PAGE_SoulTower::OnChangeDeck(uint8_t deck_idx) {
    SaveData::Instance().SetLastSelectedCardDeckIdx_OnSoulTower(deck_idx);
}

// Other players

void PAGE_SoulTower::RequestFloorUsers() {
    // Blocks OnFloorUserDetailClicked until the reply has arrived.
    mIsOtherUserUpdateEnable = false;
    Network::Instance().Ask(C2G_SoulTowerFloorUsers{}, Bind(this, &PAGE_SoulTower::G2C_SoulTowerFloorUsersAckHandler));
}

void PAGE_SoulTower::G2C_SoulTowerFloorUsersAckHandler(const G2C_SoulTowerFloorUsersAck& packet) {
    mIsOtherUserUpdateEnable = true;
    if (mUITower1) {
        for (const auto& item : mUITower1->m_TowerScroll->GetList()) {
            // Scroll items without a floor component are skipped.
            if (const auto entry = item->ItemComponent<UISoulTowerFloorItem>()) entry->UpdateUser();
        }
    }
    if (packet.rank_data) UpdateSeasonRank();
    // Both flags are needed: the season has ended and its closing information is still to be used.
    if (Towers().HasFlag(eSoultowerFlag::SeasonFinished) && Towers().HasFlag(eSoultowerFlag::UseSeasonFinishedInfo))
        OpenSeasonFinish();
}

void PAGE_SoulTower::OnFloorUserDetailClicked(int floor) {
    if (!mIsOtherUserUpdateEnable) return;
    C2G_SoulTowerFloorDetail packet;
    packet.floor = floor;
    Network::Instance().Ask(packet, Bind(this, &PAGE_SoulTower::G2C_SoulTowerFloorDetailAckHandler));
}

// Opens the ranking of one floor. With season ranking the stored list is shown as it is, and
// nothing opens when there is none. Otherwise an empty list is created where needed, so the popup
// opens even for a floor without users.
void PAGE_SoulTower::G2C_SoulTowerFloorDetailAckHandler(const G2C_SoulTowerFloorDetailAck& packet) {
    const auto& play = Towers().PlayData();
    if (!play) return;
    Shared<FloorUserPairData> pair = Towers().FindFloorDetail(packet.floor);
    if (play->use_season_ranking) {
        if (pair) POPUP_SoulTowerFloorRank::OpenPopup(pair);
        return;
    }
    if (!pair) {
        pair = MakeShared<FloorUserPairData>();
        pair->m_Floor = packet.floor;
    }
    if (!pair->m_UserList) pair->m_UserList = ShareList<Shared<P_SoulTowerFloorUserData>>();
    // On the floor the player cleared last, their own entry is added if the list lacks it, so they
    // can see themselves among the others.
    if (packet.floor == play->GetLastFloor()) {
        const PlayerData& player = PlayerData::Instance();
        Shared<P_SoulTowerFloorUserData> own;
        for (const auto& user : *pair->m_UserList) {
            if (user && user->player_idx == player.AccountPlayerIdx()) own = user;
        }
        if (!own) {
            own = MakeShared<P_SoulTowerFloorUserData>();
            own->player_idx = player.AccountPlayerIdx();
            own->nickname = player.AccountNickName();
            own->profile_url = player.AccountProfilePictureURL();
            own->key_card_idn = player.AccountKeyCardIDN();
            pair->m_UserList->Add(own);
        }
        // Set for an entry already in the list too, so that it shows the latest clear time.
        own->clear_time_seconds = play->last_clear_time;
        // Sorted again because the own time may be new: with others at 80 and 95 seconds, an own
        // 90 goes between them, fastest first.
        pair->m_UserList->Sort(
            [](const Shared<P_SoulTowerFloorUserData>& a, const Shared<P_SoulTowerFloorUserData>& b) {
                return a->clear_time_seconds < b->clear_time_seconds;
            });
    }
    POPUP_SoulTowerFloorRank::OpenPopup(pair);
}

// Jumps and shortcuts

void PAGE_SoulTower::OnTowerJumpClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    // The way back to the first tower is open without conditions. For the second, dialogue and
    // lock are checked again at the click, since PostInitTower1 looked at them only while loading.
    if (mContentType == ePORTAL_CONTENS::SoulTower2) {
        Towers().OnSoulTowerPortalSelected(ePORTAL_CONTENS::SoulTower1, true);
    } else if (Towers().PortalData() && !PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::SoulTower) &&
               !Tower2Locked()) {
        Towers().OnSoulTowerPortalSelected(ePORTAL_CONTENS::SoulTower2, true);
    }
}

void PAGE_SoulTower::OnClickedChangeKeyCard() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    PlayerData::Instance().OpenPopupChangeKeyCard({});
}

void PAGE_SoulTower::OnClickedChangeUseItem() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    PopupManager::Instance().OpenPopup(MakeShared<PopupUseItemProperty>());
}

// Returns to the main page whichever button closed the popup.
void PAGE_SoulTower::OnCloseUnlockPopup(int, const ValueList&) {
    GameMain::Instance().LoadPage("PAGE_Main");
}

}  // namespace zqd
