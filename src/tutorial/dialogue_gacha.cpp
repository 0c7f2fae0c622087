/*
 * Carries the gacha guide from last step 1 to the way back out of the shop, on either
 * PAGE_GachaShop or PAGE_Shop. CheckForcedDialogue only marks the run; CustomEvent then moves it
 * on as the page reports goods, purchase popup, draw and closed result. The ends of the talks do
 * the rest: 401 points at the tutorial gacha, 402 presents the cards one popup at a time, and 403
 * points at the back button.
 */
#include "tutorial/dialogue_gacha.h"

#include "engine/scene/describe.h"
#include "player/player_data.h"
#include "player/player_shop_data.h"
#include "screens/cards/popup_card_make.h"
#include "screens/shop/page_gacha_shop.h"
#include "screens/shop/page_shop.h"
#include "screens/shop/popup_gacha_shop_purchase.h"
#include "tables/dialogue_guide_info.h"
#include "tutorial/current_page.h"
#include "ui/services/game_menu.h"

namespace zqd {

namespace {

using Forced = eFORCED_DIALOGUE_TYPE;
constexpr const char* kRunGuide = "GachaGuide";

Shared<DialogueGuideInfo> Row(int scene, int step) {
    return DialogueGuideInfoManager::Instance().GetDialogueGuide(scene, step);
}

int GachaStep() {
    return PlayerData::Instance().GetForcedDialogueLastStep(Forced::GachaGuide);
}

}  // namespace

ZQD_DESCRIBE(Dialogue_Gacha) {
    ZQD_HANDLERS(OnDialogueTalkFinished);
}

bool Dialogue_Gacha::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) {
    if (!GameMain::Instance().CurrentPage()) return false;
    const bool on_gacha_page =
        CurrentPageIs("PAGE_GachaShop") ||
        (CurrentPageIs("PAGE_Shop") && PlayerShopData::Instance().HasIncludeFlag(eItemShopIncludeFlag::Gacha));
    if (!on_gacha_page) return DialogueManager::CheckForcedDialogue(forced_dialogue);
    // The last step must be exactly 1: at 0 the lobby has yet to report the first step, and from 2
    // on the draw has been acknowledged.
    if (forced_dialogue != Forced::GachaGuide || !DialogueManager::CheckForcedDialogue(forced_dialogue) ||
        GachaStep() != 1)
        return false;
    // The talk waits for the gacha's goods, which the page's first reply brings.
    mRunGuide = kRunGuide;
    return true;
}

void Dialogue_Gacha::CustomEvent(const std::string& callScriptName, const Value& script) {
    if (mRunGuide != kRunGuide) return;
    if (callScriptName == "GachaInfoGet") {
        if (GachaStep() != 1) return;
        TalkHere(401);
        if (const Ref<PAGE_Shop> shop = CurrentPageAs<PAGE_Shop>(); shop && Row(401, 1)) shop->GachaDialogue_SetGacha();
        TutorialGachaButton(true);
    } else if (callScriptName == "GachaAck") {
        // With step 2 recorded, a later GachaInfoGet fails its step test and does not start talk
        // 401 again.
        SetForcedDialogueStep(Forced::GachaGuide, 2, true);
    } else if (callScriptName == "GachaResultClose") {
        TalkHere(402);
    } else if (callScriptName == "POPUP_GachaShopPurchase_Begin") {
        if (const auto popup = script.GetOr<Ref<POPUP_GachaShopPurchase>>()) Guide(401, 3, popup->m_Guide_OK, true);
    }
}

void Dialogue_Gacha::OnDialogueTalkFinished(int finished_talk_scene) {
    switch (finished_talk_scene) {
        case 401: {
            const Shared<DialogueGuideInfo> row = Row(401, 1);
            if (!row || !(CurrentPageIs("PAGE_GachaShop") || CurrentPageIs("PAGE_Shop"))) return;
            const Ref<SceneObject> button = TutorialGachaButton(false);
            if (!button) return;
            // The guide points at the free draw, the price that the goods show, and the touch goes to the goods.
            const Ref<SceneObject> price = button->FindDescendant("GachaPrice");
            // Without a visible price the pointer falls back to the goods' button, which is then
            // both the thing shown and the thing touched.
            if (!price || !price->ActiveInHierarchy()) return Guide(401, 1, button, true);
            Guide(401, 1, price, button, {}, true);
            return;
        }
        case 402: {
            List<int> cards;
            // Row 402/1 can give two cards and row 402/2 one, so there are at most three, in that
            // order. Values of zero or less are skipped: 11 and 0 in the first row and 13 in the
            // second give {11, 13}.
            for (const auto& [step, both] : {std::pair{1, true}, std::pair{2, false}}) {
                const Shared<DialogueGuideInfo> row = Row(402, step);
                if (!row) continue;
                if (row->GuideValue > 0) cards.Add(row->GuideValue);
                if (both && row->GuideValue2 > 0) cards.Add(row->GuideValue2);
            }
            // ShowNextCard reads the first element, so an empty list has to go straight to the
            // closing talk.
            if (cards.IsEmpty()) return TalkHere(403);
            return ShowNextCard(std::move(cards));
        }
        case 403:
        case 405:
            if (const Ref<SceneObject> back = GameMenu::Current().BackButton()) Guide(403, 1, back, true);
            return;
        default: return;
    }
}

void Dialogue_Gacha::OnCloseCardMakePopup(int, const ValueList& prams) {
    List<int> cards = prams.AtOr(0).GetOr<List<int>>();
    // The popup hands back the list that ShowNextCard gave it, with the card just shown in front.
    // {11, 12, 13} shrinks to {12, 13}, then {13}, then nothing, which starts talk 403; a missing
    // list ends the same way.
    if (!cards.IsEmpty()) cards.RemoveAt(0);
    if (cards.IsEmpty()) return TalkHere(403);
    ShowNextCard(std::move(cards));
}

void Dialogue_Gacha::TalkHere(int scene) {
    Talk(scene, &Object(), true, false, false);
}

void Dialogue_Gacha::ShowNextCard(List<int> card_idns) {
    // Needs a list with at least one card. The first is copied out before the list is moved into
    // the popup's parameters, because the order in which arguments are evaluated is not fixed.
    const int card_idn = card_idns[0];
    POPUP_CardMake::OpenPopup(card_idn, POPUP_CardMake::eMakeType::NewCard, 0,
                              Bind(this, &Dialogue_Gacha::OnCloseCardMakePopup), {Value::Of(std::move(card_idns))});
}

// Finds the button for row 401/1 on whichever of the two shop pages is open, and gives null
// without the row or on another page. The goods' arrival calls it with focus and drops the result;
// the end of talk 401 calls it without focus to get the target.
Ref<SceneObject> Dialogue_Gacha::TutorialGachaButton(bool focus) const {
    const Shared<DialogueGuideInfo> row = Row(401, 1);
    if (!row) return {};
    if (const Ref<PAGE_GachaShop> gacha = CurrentPageAs<PAGE_GachaShop>())
        return gacha->GetDialogueBtn(row->GuideValue, focus);
    if (const Ref<PAGE_Shop> shop = CurrentPageAs<PAGE_Shop>())
        return shop->GachaDialogue_GetDialogueBtn(row->GuideValue, focus);
    return {};
}

}  // namespace zqd
