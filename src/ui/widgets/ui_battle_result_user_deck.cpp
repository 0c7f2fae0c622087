/*
 * Builds one slot for each battle card by copying a template into a grid, then starts a grayscale
 * effect on the widgets of the dead ones. Setup initializes the slots before it asks them for
 * widgets, since a slot without its card gives none. UnInit releases the slots and the effect.
 */
#include "ui/widgets/ui_battle_result_user_deck.h"

#include "base/guards.h"
#include "engine/render/shader.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "qjlib/engine/widget_shader.h"
#include "ui/anim/tween_shader.h"
#include "ui/widgets/ui_battle_result_user_card.h"

namespace zqd {

ZQD_DESCRIBE(UIBattleResultUserDeck) {
    ZQD_FIELDS(m_DeckGrid, m_Template);
    ZQD_OPTIONAL_FIELDS(m_ReusltIconTable, m_ResultText, m_UserName);
}

void UIBattleResultUserDeck::Setup(const PlayerText& user_name, const List<Shared<Card>>& cards) {
    // Goes first because the form without a name empties the name label, which would wipe a name
    // written earlier.
    Setup(cards);
    if (m_UserName) m_UserName->SetText(user_name);
}

void UIBattleResultUserDeck::Setup(const List<Shared<Card>>& cards) {
    mCardList.Clear();
    if (m_UserName) m_UserName->SetText("");
    SceneObject& source = m_Template->Object();
    if (cards.IsEmpty()) {
        source.SetActive(false);
        return;
    }
    // The template is on only while it is being copied; it is hidden again before the layout, so
    // that just the copies show.
    source.SetActive(true);
    for (const Shared<Card>& card : cards) {
        const Ref<SceneObject> copy = source.Clone(&m_DeckGrid->Object());
        // A failed copy ends the loop but not the setup: the slots made so far are still laid out
        // and greyed.
        if (!copy) break;
        const Ref<UIBattleResultUserCard> slot = copy->GetComponent<UIBattleResultUserCard>();
        slot->Init(card);
        mCardList.Add(slot);
    }
    source.SetActive(false);
    if (m_ReusltIconTable) m_ReusltIconTable->Reposition();
    m_DeckGrid->Reposition();

    List<Ref<UIWidget>> dead;
    for (const Ref<UIBattleResultUserCard>& slot : mCardList) dead.AddRange(slot->CollectShaderWidgets());
    if (dead.IsEmpty()) return;
    // The dead cards turn fully grey at once.
    mCardShaderGrayScaleFX = TweenShader::Begin(CARD_SHADER_GRAYSCALE_FX_GID, &Object(), dead, 0,
                                                WidgetShader::FindShader(shaders::kGrayscale), false, true);
    mCardShaderGrayScaleFX->AddProperty("_Amount", TweenShader::ePropertyType::Float, 0.f, 1.f);
}

void UIBattleResultUserDeck::UnInit() {
    // The member list is emptied before the first slot is released, so a second UnInit finds no
    // slots left.
    for (const Ref<UIBattleResultUserCard>& slot : std::exchange(mCardList, {})) {
        if (slot) slot->UnInit();
    }
    if (mCardShaderGrayScaleFX) mCardShaderGrayScaleFX->Clear();
    mCardShaderGrayScaleFX = nullptr;
}

void UIBattleResultUserDeck::SetResultIconWidth(const Ref<UILabel>& label) {
    if (!m_ResultText || !label) return;
    // With the width fixed, a longer text shrinks to fit it. The table is laid out again because
    // the text's width has changed.
    m_ResultText->SetOverflow(UILabel::Overflow::ShrinkContent);
    m_ResultText->SetWidth(label->Width());
    if (m_ReusltIconTable) m_ReusltIconTable->Reposition();
}

}  // namespace zqd
