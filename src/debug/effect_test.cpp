#include "debug/effect_test.h"

#include "base/format.h"
#include "engine/debug_gui/debug_gui.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_panel.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_card_large.h"
#include "ui/widgets/ui_card_middle.h"

namespace zqd {

namespace {

constexpr int kCardsASide = 4;
// Sample heroes for the own side, and monsters for the enemy's.
constexpr int kFirstHero = 1;
constexpr int kFirstMonster = 101;

}  // namespace

ZQD_DESCRIBE(EffectTest) {
    ZQD_FIELDS(m_EnemyGrid, m_SelfGrid, m_Panel_Board, m_Panel_EnemyDeck, m_Panel_SelfDeck, m_Panel_BoardTop,
               m_Panel_Top, m_SingleCard, m_DualLeft, m_DualRight, m_Root, m_Background, m_Board);
}

EffectTest::EffectTest() = default;
EffectTest::~EffectTest() = default;

void EffectTest::OnCreated() {
    UIBase::OnCreated();
    mGui = std::make_unique<DebugGui>(&Object());
}

void EffectTest::OnDestroyed() {
    mGui.reset();
    UIBase::OnDestroyed();
}

void EffectTest::Init() {
    UIBase::Init();
    IsGUIEnabled = true;
    PrefabManager& prefabs = PrefabManager::Instance();
    for (int index = 0; index < kCardsASide; ++index)
        mEnemyMiddles.Add(prefabs.TakeUI<UI_CardMiddle>(&m_EnemyGrid->Object()));
    m_EnemyGrid->Reposition();
    for (int index = 0; index < kCardsASide; ++index)
        mSelfMiddles.Add(prefabs.TakeUI<UI_CardMiddle>(&m_SelfGrid->Object()));
    m_SelfGrid->Reposition();
    for (const Ref<SceneObject>& holder : {m_DualLeft, m_DualRight, m_SingleCard}) {
        mCardLargeList.Add(prefabs.TakeUI<UI_CardLarge>(holder));
        holder->SetActive(false);
    }
}

void EffectTest::Uninit() {
    ResetAll(mEnemyMiddles);
    ResetAll(mSelfMiddles);
    ResetAll(mCardLargeList);
    m_Background->Setup();
    m_Board->Setup();
    UIBase::Uninit();
}

void EffectTest::UnSetCards() {
    for (const Ref<UI_CardMiddle>& card : mEnemyMiddles) card->UnSet();
    for (const Ref<UI_CardMiddle>& card : mSelfMiddles) card->UnSet();
    for (const Ref<UI_CardLarge>& card : mCardLargeList) card->UnSet();
}

void EffectTest::SetCards() {
    for (int index = 0; index < mEnemyMiddles.Count(); ++index)
        mEnemyMiddles[index]->Setup(kFirstMonster + index, 1, 0, true);
    for (int index = 0; index < mSelfMiddles.Count(); ++index)
        mSelfMiddles[index]->Setup(kFirstHero + index, 1, 0, false);
    for (int index = 0; index < mCardLargeList.Count(); ++index)
        mCardLargeList[index]->Setup(kFirstHero + index, 1, 0, false);
}

void EffectTest::ShowLargeCards() {
    m_SingleCard->SetActive(mIsBigCard && !mIsDual);
    m_DualLeft->SetActive(mIsBigCard && mIsDual);
    m_DualRight->SetActive(mIsBigCard && mIsDual);
}

bool EffectTest::DrawButton(const std::string& text) {
    return mGui->Button(text, 200, DebugGui::kLineHeight);
}

void EffectTest::OnLateUpdate() {
    if (!mGui) return;
    if (!IsGUIEnabled) return mGui->Hide();
    mGui->BeginPass();
    OnGUI();
    mGui->EndPass();
}

void EffectTest::OnGUI() {
    mGui->BeginArea({16, 16, 220, 600});
    mGui->BeginVertical();
    if (DrawButton("Set Cards")) SetCards();
    if (DrawButton("UnSet Cards")) UnSetCards();
    mActOwnerSelf = mGui->Toggle(mActOwnerSelf, "Own side acts", 200);
    for (int index = 0; index < static_cast<int>(mTargetSelect.size()); ++index)
        mTargetSelect[index] = mGui->Toggle(mTargetSelect[index], Format("Target {0}", index + 1), 200);
    const bool big = mGui->Toggle(mIsBigCard, "Big card", 200);
    const bool dual = mGui->Toggle(mIsDual, "Dual", 200);
    if (big != mIsBigCard || dual != mIsDual) {
        mIsBigCard = big;
        mIsDual = dual;
        ShowLargeCards();
    }
    mGui->EndVertical();
    mGui->EndArea();
}

}  // namespace zqd
