/*
 * Lets the player choose how many levels to buy for one card and sends that choice to the server.
 * Init reads the card and the level limit and starts at the largest count; the step and jump
 * buttons then go through ValueUpdate, which recomputes the price and its labels. OnClickLevelUp
 * checks the gold, OnEnoughCheckCallback sends the request, and the reply handler reports the new
 * level and closes the popup. Refusals along the way send a failure event to the tutorial. The
 * chosen step button outlives the popup in a static record.
 */
#include "screens/cards/popup_card_level_up.h"

#include <algorithm>

#include "client/network.h"
#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "net/packets/card_enums.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "tables/card_level_exp_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/services/tutorial.h"
#include "ui/tooltips/tooltip_card.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_card_small.h"
#include "ui/widgets/ui_radio_button.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_CardLevelUp) {
    ZQD_FIELDS(m_CardParent, m_CardGrade, m_CardName, m_CardLevel, m_AbleLevelUpCount, m_HowManyLevelUp, m_TotalPrice,
               m_MaxMinButton, m_RadioButtonManager, m_Guide_LevelUP);
    ZQD_HANDLERS(OnClickIncrease, OnClickDecrease, OnClickMax, OnClickLevelUp);
}

POPUP_CardLevelUp::CPopupCardLevelUpMemeory& POPUP_CardLevelUp::PopupCardLevelUpMemory() {
    // A function-local static: built on the first call and shared by later openings, so the step
    // chosen in one popup is there for the next.
    static CPopupCardLevelUpMemeory memory;
    return memory;
}

void POPUP_CardLevelUp::OpenPopup(int card_idn, delegatePopupCallback closed_callback) {
    const auto request = MakeShared<PopupCardLevelUpProperty>();
    request->card_idn = card_idn;
    request->m_Callback = std::move(closed_callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_CardLevelUp::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    mCardIcon = PrefabManager::Instance().TakeUI<UI_CardSmall>(m_CardParent);
    mCardIcon->AddWidgetsDepth(20, 50);

    // The card may be absent. Then the level counts as 0, the table entry stays null, the name is
    // blanked and ValueUpdate prices everything at 0.
    mCarddata = PlayerCardData::Instance().GetCard(mProp->card_idn);
    const int level = mCarddata ? mCarddata->level : 0;
    mCardInfo = mCarddata ? CardInfoManager::Instance().GetInfoByIntKey(mCarddata->card_idn) : nullptr;
    if (mCardInfo) {
        mCardIcon->Setup(mCardInfo, level, mCarddata->enchant, false);
        m_CardGrade->SetText(Tooltip_Card::GetCardGrade(mCardInfo, true));
        m_CardName->SetText(Tooltip_Card::GetName(mCardInfo, false));
    } else {
        m_CardName->SetText("");
    }

    // The levels still open to this card: with a maximum of 60 and a card at 45, this is 15.
    mAbleLevelUp = PlayerData::Instance().MaxEnableCardlevel() - level;
    m_AbleLevelUpCount->SetText(std::to_string(mAbleLevelUp));
    m_CardLevel->SetText(
        Format("{0} {1}",
               UIColor::GetColorizePreSetString(GlobalData::GetLocalizeText("POPUP_CardLevelUp_NowLevel"),
                                                UIColor::eCOLOR_PRE_SET::BeigeStrong),
               level));
    ValueUpdate(mAbleLevelUp);
    // The count starts at the most, so the jump button offers the way down to one.
    UpdateButtonType(eButtonType::Min);
    // The callback gives the buttons keys 0 to 2, and the remembered key then selects among them,
    // so Init has to come before ForceRadioButton.
    m_RadioButtonManager->Init(Bind(this, &POPUP_CardLevelUp::OnSetupRadioButtonSetupCallback));
    m_RadioButtonManager->ForceRadioButton(PopupCardLevelUpMemory().LastPickCountKey);
}

void POPUP_CardLevelUp::OnSetupRadioButtonSetupCallback(const List<Ref<UIRadioButton>>& buttons) {
    // Bounded by the three step counts as well as by the buttons, so an extra button cannot read
    // past mItemPickCounts. The key is the index into that array.
    for (int i = 0; i < buttons.Count() && i < 3; ++i) {
        buttons[i]->Setup(i, GlobalData::GetLocalizeText("POPUP_CardLevelUp_ItemPick", mItemPickCounts[i]));
    }
}

void POPUP_CardLevelUp::Begin() {
    PopupBase::Begin();
    SendDialogueCustomEvent("POPUP_CardLevelUp_Begin");
}

void POPUP_CardLevelUp::Close() {
    // Read before the base call, which closes the popup. A repeated Close therefore does not store
    // the step again.
    const bool first = !IsClosed();
    PopupBase::Close();
    if (first) PopupCardLevelUpMemory().LastPickCountKey = m_RadioButtonManager->GetCurrentKey();
}

void POPUP_CardLevelUp::UnInit() {
    PopupBase::UnInit();
    mCardIcon.Reset();
}

int POPUP_CardLevelUp::CurrentPickCount() const {
    const int key = m_RadioButtonManager->GetCurrentKey();
    // A key outside 0 to 2, such as -1 when no button is selected, falls back to the first step,
    // 1.
    return mItemPickCounts[key >= 0 && key < 3 ? key : 0];
}

// Sets the count, the price and both labels together, so they cannot drift apart. It does not
// clamp: callers pass a count already within range.
void POPUP_CardLevelUp::ValueUpdate(int count) {
    mHowManyLevelUp = count;
    if (mCarddata && mCardInfo) {
        const bool by_exp = PlayerCardData::Instance().HasFlags(eCARD_CONFIG_HAS_FLAGS::GoldLevelUpByExp);
        // Prices the whole span at once: at level 45 with a count of 5, from 45 to 50. The card's
        // current exp goes in too, along with the flag that says whether the price goes by exp.
        mTotalPrice = CardLevelExpInfoManager::Instance().CalcLevelUpByGold(
            mCardInfo->Grade, mCarddata->level, mCarddata->level + count, by_exp, mCarddata->exp);
    } else {
        mTotalPrice = 0;
    }
    const std::string price = ToText(mTotalPrice, "N0");
    const bool enough =
        PlayerData::Instance().IsEnoughPoint(ePOINT_TYPE::Gold, mTotalPrice, ePointMixDisableContents::CardLevelUp);
    // Too little gold only turns the price red; the count stays selectable, and the purchase is
    // checked again in OnClickLevelUp.
    m_TotalPrice->SetText(enough ? price : Format("[FF0000]{0}[-]", price));
    m_HowManyLevelUp->SetText(std::to_string(mHowManyLevelUp));
}

void POPUP_CardLevelUp::UpdateButtonType(eButtonType type) {
    // The type names what the next press will do, not where the count stands now: after Min is set
    // here, OnClickMax goes to 1.
    mCurrentButtonType = type;
    m_MaxMinButton->SetText(Format("POPUP_PickUpItem_{0}", type));
}

void POPUP_CardLevelUp::SendDialogueCustomEvent(const std::string& event) {
    Tutorial::Current().CustomEvent(event, this);
}

void POPUP_CardLevelUp::OnClickIncrease() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // Stops at the limit: with 15 open levels, 12 plus a step of 5 gives 15.
    ValueUpdate(std::min(mAbleLevelUp, mHowManyLevelUp + CurrentPickCount()));
}

void POPUP_CardLevelUp::OnClickDecrease() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // At least one level stays chosen, unless the card can gain none. With levels open, 4 minus a
    // step of 5 gives 1.
    const int floor = mAbleLevelUp > 0 ? 1 : 0;
    ValueUpdate(std::max(floor, mHowManyLevelUp - CurrentPickCount()));
}

void POPUP_CardLevelUp::OnClickMax() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mCurrentButtonType == eButtonType::Min) {
        ValueUpdate(1);
        UpdateButtonType(eButtonType::Max);
    } else {
        ValueUpdate(mAbleLevelUp);
        UpdateButtonType(eButtonType::Min);
    }
}

void POPUP_CardLevelUp::OnClickLevelUp() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    if (!mCarddata) {
        SendDialogueCustomEvent("POPUP_CardLevelUp_Failed");
        return;
    }
    // A level-up whose reply was lost with the connection may have raised the card on the server already, while this
    // popup still shows the level it left: another one asked from here would name that old level, which the server
    // refuses. The sign-in that follows the loss brings the card as the server holds it.
    if (NetworkHandler::Instance().IsAwaited_G2C<G2C_CardLevelUpPointAck>()) return;
    if (!PlayerData::Instance().CheckEnoughPoint(ePOINT_TYPE::Gold, mTotalPrice,
                                                 Bind(this, &POPUP_CardLevelUp::OnEnoughCheckCallback),
                                                 ePointMixDisableContents::CardLevelUp)) {
        // A failed check is passed on as kNo, so the failure event for it is sent from the
        // callback alone.
        OnEnoughCheckCallback(kNo);
    }
}

// Input stays locked until the reply, so a second tap cannot pay twice.
void POPUP_CardLevelUp::OnEnoughCheckCallback(int button) {
    if (button != kYes) {
        SendDialogueCustomEvent("POPUP_CardLevelUp_Failed");
        return;
    }
    // The card was checked for null in OnClickLevelUp before this could be reached. The request
    // names the level the count starts from, and both numbers must fit the packet's 16-bit fields.
    C2G_CardLevelUpPoint request;
    request.card_idn = mCarddata->card_idn;
    request.current_level = Narrow<int16_t>(mCarddata->level);
    request.levelup_count = Narrow<int16_t>(mHowManyLevelUp);
    Network::Instance().Ask(request, Bind(this, &POPUP_CardLevelUp::G2C_CardLevelUpPointAckHandler));
}

void POPUP_CardLevelUp::G2C_CardLevelUpPointAckHandler(const G2C_CardLevelUpPointAck& reply) {
    const std::string name = mCardInfo ? GlobalData::GetLocalizeText(mCardInfo->NameKey) : std::string();
    // The level shown comes from the reply and not from the card read in Init; it is 0 if the
    // reply carries no card.
    AlarmManager::Instance().Show("POPUP_CardLevelUP_LevelUpSuccess", name,
                                  reply.card_data ? reply.card_data->level : 0);
    // Set before closing, so the default closing sound does not play over the success alarm.
    mDefaultPlaySoundWhenClosed = false;
    CloseWith(static_cast<int>(eCLOSE_TYPE::Levelup));
}

}  // namespace zqd
