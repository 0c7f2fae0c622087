/*
 * Shows a list of past duels in a scrolling popup. OpenPopup moves the list into a request, Init
 * takes it from there and gives the scroller its handlers, and the scroller then asks for rows to
 * be made, filled and removed. A row takes a pooled card face when it is made and gives it up when
 * it is removed, while Setup can run many times in between with different duels.
 */
#include "screens/pvp/duel/popup_duel_history.h"

#include <cstdlib>

#include "base/checked.h"
#include "base/format.h"
#include "base/guards.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/duel.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_card_small.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UI_DuelHistory) {
    ZQD_FIELDS(m_CoverFlagSprite, m_CoverFlagText, m_FaceParent, m_UserName, m_DuelTime, m_UpAndDown, m_ChangedRanking);
}

ZQD_DESCRIBE(POPUP_DuelHistory) {
    ZQD_FIELDS(m_Scroller);
}

// A row

void UI_DuelHistory::Init() {
    m_Face = PrefabManager::Instance().TakeUI<UI_CardSmall>(m_FaceParent);
    if (m_Face) m_Face->AddWidgetsDepth(5, 50);
}

void UI_DuelHistory::UnInit() {
    // Gives up the face that Init took; a row made again has to go through Init first.
    m_Face.Reset();
}

// A row can be filled again for another duel, so both outcomes set every sprite, colour and alpha
// rather than relying on defaults.
void UI_DuelHistory::Setup(const Shared<CS_DuelHistory>& history) {
    if (m_Face) m_Face->Setup(history->card_idn_1, false);
    m_UserName->SetText(PlayerText(history->user_nickname));
    m_DuelTime->SetText("POPUP_DuelHistory_Ago", {HalvTime::Parser(HalvTime::REAL_TIME() - history->duel_time, false)});
    const bool won = history->victory;
    m_UpAndDown->SetActiveIndex(won ? 0 : 1);
    m_CoverFlagSprite->SetActiveIndex(won ? 0 : 1);
    if (const Ref<UILabel> flag = m_CoverFlagText->Label()) flag->ApplyColorPreset(won ? "GoldGraWeak" : "WhiteGra");
    m_CoverFlagText->SetText(won ? "POPUP_DuelHistory_Win" : "POPUP_DuelHistory_Lose");
    m_ChangedRanking->ApplyColorPreset(won ? "GreenGra" : "RedGra");
    // The size of the move is shown without its sign: from rank 12 to 9 the change is -3 and the
    // text reads 3. The arrow and the colour follow the win flag, not this sign.
    const int64_t change = WrapSub(history->changed_ranking, history->before_ranking);
    const int moved = Saturate<int>(change < 0 ? WrapSub(int64_t{0}, change) : change);
    // An unchanged rank hides both arrow and number through alpha; the 1 brings them back when the
    // row is reused.
    const float shown = moved != 0 ? 1.0f : 0.0f;
    m_UpAndDown->Sprite()->SetAlpha(shown);
    m_ChangedRanking->SetAlpha(shown);
    m_ChangedRanking->SetText(ToText(moved));
}

// The popup

void POPUP_DuelHistory::OpenPopup(List<Shared<CS_DuelHistory>> history) {
    const auto request = MakeShared<PopupDuelHistoryProperty>();
    request->m_Historylist = std::move(history);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_DuelHistory::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    // Kept as a member because OnItemsChanged reads it whenever rows are filled, long after Init
    // has returned.
    mHistorylist = mProp->m_Historylist;
    m_Scroller->Init(mHistorylist.Count(), Bind(this, &POPUP_DuelHistory::OnItemsMade),
                     Bind(this, &POPUP_DuelHistory::OnItemsRemoved), Bind(this, &POPUP_DuelHistory::OnItemsChanged));
}

void POPUP_DuelHistory::Begin() {
    PopupBase::Begin();
    m_Scroller->Refresh(mHistorylist.Count());
}

void POPUP_DuelHistory::UnInit() {
    PopupBase::UnInit();
    m_Scroller->ItemDestroy();
    m_Scroller->ResetPosition();
}

void POPUP_DuelHistory::OnItemsMade(const Items& items) {
    for (const auto& item : items) {
        // An item without the row component is passed over.
        if (const auto row = item->ItemComponent<UI_DuelHistory>()) row->Init();
    }
}

void POPUP_DuelHistory::OnItemsRemoved(const Items& items) {
    EachRow<UI_DuelHistory>(items, [](UI_DuelHistory& row) { row.UnInit(); });
}

void POPUP_DuelHistory::OnItemsChanged(const Items& items) {
    FillFoundRows<UI_DuelHistory>(items, mHistorylist,
                                  [](UI_DuelHistory& row, const auto& history) { row.Setup(history); });
}

}  // namespace zqd
