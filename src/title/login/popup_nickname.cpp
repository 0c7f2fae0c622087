/*
 * Runs the naming of an account from the opening of the popup to the server's answer. The static
 * openers pack the kind of naming and its price into one property, and Init arranges texts,
 * buttons and limits by that kind. A click then cleans the field, checks it, asks for
 * confirmation, has the balance checked if the price is in points, and only then sends the
 * request. Between these steps the name lives in the input field alone, while kind and price stay
 * in the property. Success closes the popup; a refusal leaves it open for another try.
 */
#include "title/login/popup_nickname.h"

#include "base/guards.h"
#include "base/text.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/controls/ui_input.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/account.h"
#include "net/packets/config.h"
#include "net/packets/reward.h"
#include "player/player_data.h"
#include "player/player_game_buff_data.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/ui_game_buff_tip.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_Nickname) {
    ZQD_FIELDS(m_Title, m_IDField, m_RuleText, m_ChangeWarningRoot, m_ChangeWarningText, m_CreateBtnRoot,
               m_CreateBtnText, m_ChangeBtnRoot, m_ChangeCostTable, m_ChangeCostPointIcon, m_ChangeCostGameItemIcon,
               m_ChangeCostValueText, m_GameBuffTip);
    ZQD_HANDLERS(OnNickNameCreateClicked, OnChangeWarningHelpClicked);
}

namespace {

using Kind = eNICKNAME_CREATE_TYPE;

// Drops only these three characters; spaces stay, so "a\tb c" becomes "ab c". Going byte by byte
// cannot cut a UTF-8 character in two, since the bytes of a multi-byte character are all 0x80 or
// above.
std::string WithoutLineBreaksAndTabs(const std::string& text) {
    std::string cleaned;
    for (const char c : text) {
        if (c != '\n' && c != '\r' && c != '\t') cleaned += c;
    }
    return cleaned;
}

// DateTime::MinValue marks an account that has no change on record, so it must not be shown or
// counted from as a date.
bool HasLastChange() {
    return PlayerData::Instance().AccountNickNameLastChangedTime() != DateTime::MinValue();
}

// The price after the player's discount buffs. Both the colour of the price and the balance check
// use it, so that the two agree on what is affordable.
int DiscountedPrice(const CS_Point& price) {
    return PlayerGameBuffData::Instance().CalcBuffValue(eGameBuffType::NicknameChangeDiscount, price.point);
}

}  // namespace

void POPUP_Nickname::OpenPopupCreate(delegatePopupCallback callback) {
    OpenPopup(Kind::Create, nullptr, 0, std::move(callback));
}

void POPUP_Nickname::OpenPopupChangeByCostPoint(const Shared<CS_Point>& change_cost_point,
                                                delegatePopupCallback callback) {
    OpenPopup(Kind::ChangeByPoint, change_cost_point, 0, std::move(callback));
}

void POPUP_Nickname::OpenPopupChangeByGameItem(int gameitem_idn, delegatePopupCallback callback) {
    OpenPopup(Kind::ChangeByGameItem, nullptr, gameitem_idn, std::move(callback));
}

void POPUP_Nickname::OpenPopupChangeForced(delegatePopupCallback callback) {
    OpenPopup(Kind::ChangeForced, nullptr, 0, std::move(callback));
}

// All four openers end here. The price data is null unless the change costs points, and the item
// number is 0 unless it costs an item.
void POPUP_Nickname::OpenPopup(eNICKNAME_CREATE_TYPE create_type, const Shared<CS_Point>& change_cost_item,
                               int gameitem_idn, delegatePopupCallback callback) {
    const auto request = MakeShared<PopupNicknameProperty>();
    request->m_Callback = std::move(callback);
    request->m_CreateType = create_type;
    request->m_ChangeCostPointData = change_cost_item;
    request->m_ChangeCostGameItemIDN = gameitem_idn;
    PopupManager::Instance().OpenPopup(request);
}

// Only these two kinds can be abandoned, show a price, and are held to the limits on count and
// waiting time.
bool POPUP_Nickname::IsPaidChange() const {
    return mProp->m_CreateType == Kind::ChangeByPoint || mProp->m_CreateType == Kind::ChangeByGameItem;
}

// Wider than IsPaidChange: a forced change is free but still replaces a name, so it shares the
// extra confirmation line and the success toast.
bool POPUP_Nickname::IsChange() const {
    return IsPaidChange() || mProp->m_CreateType == Kind::ChangeForced;
}

void POPUP_Nickname::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    mWebViewCheckIgnore = true;
    mPackagePopupCheckIgnore = true;
    // A new name and a name that the server demands can be left only by choosing one.
    if (!IsPaidChange()) {
        m_CloseWhenFrameOutside = false;
        if (m_CloseButton) m_CloseButton->Object().SetActive(false);
        // With the reference cleared as well, code that runs later, starting with PopupBase::Init
        // below, finds no close button to work with.
        m_CloseButton = nullptr;
    }
    property->m_PopupBlockAlpha = 0.5f;
    PopupBase::Init(addedPanelDepth, property);

    // Without a config the members keep their defaults from the header. This has to come before
    // the input limit, the rule text and UpdateChangeUI, which all read them.
    if (const auto config = PlayerData::Instance().GameConfig(); config && config->nickname_config) {
        mNickNameLengthMin = config->nickname_config->nickname_length_min;
        mNickNameLengthMax = config->nickname_config->nickname_length_max;
        mNickNameChangeTimeoutDay = config->nickname_config->change_timeout_days;
        mNickNameChangeCountMax = config->nickname_config->change_count_max;
    }
    m_IDField->limit = mNickNameLengthMax;
    m_ChangeWarningText->SetText("");
    m_RuleText->SetText(RuleText());
    if (m_IDField->placeholder) m_IDField->placeholder->ApplyColorPreset("Gray");

    const std::string& nickname = PlayerData::Instance().AccountNickName();
    switch (mProp->m_CreateType) {
        case Kind::Create:
            m_IDField->SetPlaceholder(GlobalData::GetLocalizeText("POPUP_Nickname_InputNickname"));
            m_Title->SetText("POPUP_Nickname_TitleCreate");
            m_CreateBtnRoot->Object().SetActive(true);
            m_CreateBtnText->SetText("POPUP_Nickname_Create");
            m_ChangeBtnRoot->Object().SetActive(false);
            m_ChangeWarningRoot->Object().SetActive(false);
            m_RuleText->SetAlignment(UILabel::Alignment::Center);
            break;
        case Kind::ChangeForced:
            m_Title->SetText("POPUP_Nickname_TitleChange");
            m_IDField->SetPlaceholder(nickname);
            // Replaces the plain rule set above with the same rule plus a line about the forced
            // change. UpdateChangeUI would wipe that line, so it is not called for this kind.
            m_RuleText->SetText(RuleText() + "\n" + GlobalData::GetLocalizeText("POPUP_Nickname_RuleChangeForced"));
            m_CreateBtnRoot->Object().SetActive(true);
            m_CreateBtnText->SetText("POPUP_Nickname_ChangeBtn");
            m_ChangeBtnRoot->Object().SetActive(false);
            m_ChangeWarningRoot->Object().SetActive(false);
            m_RuleText->SetAlignment(UILabel::Alignment::Left);
            break;
        case Kind::ChangeByPoint:
        case Kind::ChangeByGameItem:
            m_Title->SetText("POPUP_Nickname_TitleChange");
            m_IDField->SetPlaceholder(nickname);
            m_RuleText->SetAlignment(UILabel::Alignment::Left);
            UpdateChangeUI();
            m_ChangeWarningRoot->Object().SetActive(true);
            m_ChangeWarningText->SetText("POPUP_Nickname_ChangeWarning");
            m_CreateBtnRoot->Object().SetActive(false);
            m_ChangeBtnRoot->Object().SetActive(true);
            SetUpPrice();
            break;
        case Kind::None: break;
    }
}

// An item change always shows "-1", for one item. A point change shows the full price, but colours
// it by the discounted one: if the buffs turn 100 into 80, a player with 90 sees "-100" in white.
void POPUP_Nickname::SetUpPrice() {
    if (mProp->m_CreateType == Kind::ChangeByGameItem) {
        m_ChangeCostPointIcon->Object().SetActive(false);
        m_ChangeCostGameItemIcon->Object().SetActive(true);
        m_ChangeCostGameItemIcon->SetupGameItemIcon(mProp->m_ChangeCostGameItemIDN);
        m_ChangeCostValueText->SetText("-1");
        return;
    }
    // A missing price becomes a default CS_Point. It is stored in the property, not in a local,
    // because OnConfirmed dereferences it later without a check.
    if (!mProp->m_ChangeCostPointData) mProp->m_ChangeCostPointData = MakeShared<CS_Point>();
    const CS_Point& price = *mProp->m_ChangeCostPointData;
    m_ChangeCostGameItemIcon->Object().SetActive(false);
    m_ChangeCostPointIcon->Object().SetActive(true);
    m_ChangeCostPointIcon->SetupPointIcon(price.point_type);
    m_ChangeCostValueText->SetText(Format("-{0}", price.point));
    const bool short_of = PlayerData::Instance().GetPoint(price.point_type) < DiscountedPrice(price);
    m_ChangeCostValueText->ApplyColorPreset(short_of ? "Red" : "White");
    const Records<CS_GameBuffData> discounts =
        PlayerGameBuffData::Instance().GetBuff(eGameBuffType::NicknameChangeDiscount);
    // The tip gets the undiscounted price together with the buffs, and is set up only if at least
    // one buff applies.
    if (!discounts.IsEmpty()) m_GameBuffTip->Setup(&m_ChangeCostValueText->Object(), price.point, false, discounts);
    // The price row and the tip beside it lay themselves out again before the next frame is drawn.
}

std::string POPUP_Nickname::RuleText() const {
    return GlobalData::GetLocalizeText("POPUP_Nickname_Rule", mNickNameLengthMin, mNickNameLengthMax);
}

// Builds the rule text from scratch each time, so it can be called again after a refusal without
// piling up lines. The last change and the number of changes appear only if their limit is
// switched on, that is at least 1, and there is something to report.
void POPUP_Nickname::UpdateChangeUI() {
    const PlayerData& player = PlayerData::Instance();
    std::string rule = RuleText();
    if (mNickNameChangeTimeoutDay >= 1 && HasLastChange()) {
        rule += "\n" + GlobalData::GetLocalizeText("POPUP_Nickname_RuleChangeLastTime",
                                                   player.AccountNickNameLastChangedTime());
    }
    if (mNickNameChangeCountMax >= 1 && player.AccountNickNameChangedCount() >= 1) {
        rule +=
            "\n" + GlobalData::GetLocalizeText("POPUP_Nickname_RuleChangeCount", player.AccountNickNameChangedCount());
    }
    m_RuleText->SetText(rule);
}

// An empty field is a length fault even for an account whose name is still empty, since it would otherwise be told
// that it already has that name.
bool POPUP_Nickname::CheckValidation() const {
    const PlayerData& player = PlayerData::Instance();
    AlarmManager& alarm = AlarmManager::Instance();
    const std::string text = m_IDField->Text();
    // Compared without regard to case, so "Star" cannot be changed to "STAR". This holds for each
    // kind of naming, not just for the paid ones.
    if (!text.empty() && ToUpper(text) == ToUpper(player.AccountNickName())) {
        alarm.Show("POPUP_Nickname_ErrorChangeEqual");
        return false;
    }
    // Counted in UTF-16 units, where a character outside the basic plane takes two. With limits of
    // 2 and 8, four such characters just fit and a fifth is refused.
    const int length = Utf16Length(text);
    if (text.empty() || length < mNickNameLengthMin || length > mNickNameLengthMax) {
        alarm.Show("POPUP_Nickname_ErrorLengthInvalid", mNickNameLengthMin, mNickNameLengthMax);
        return false;
    }
    if (!player.IsNameTextAllow(text, "POPUP_Nickname_ErrorCharInvalid")) return false;
    // A first name and a forced change stop here: the limits below must not block a player who has
    // no other way out of the popup.
    if (!IsPaidChange()) return true;

    const int changed = player.AccountNickNameChangedCount();
    // A maximum of 0 means no limit. With a maximum of 3, the third change still passes, since the
    // count is then 2, and the fourth is refused.
    if (mNickNameChangeCountMax >= 1 && changed >= mNickNameChangeCountMax) {
        alarm.Show("POPUP_Nickname_ChangCountMaxAlarm", changed, mNickNameChangeCountMax);
        return false;
    }
    if (mNickNameChangeTimeoutDay >= 1 && HasLastChange()) {
        // The toast names the days still to wait: with a timeout of 7 and 5 days gone by, it says
        // 2. At exactly 7 days the change is allowed.
        const int days = HalvTime::CalcDays(HalvTime::REAL_TIME(), player.AccountNickNameLastChangedTime());
        if (days < mNickNameChangeTimeoutDay) {
            alarm.Show("POPUP_Nickname_ChangeTimeoutRemainAlarm", mNickNameChangeTimeoutDay - days);
            return false;
        }
    }
    return true;
}

void POPUP_Nickname::OnNickNameCreateClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    const std::string cleaned = WithoutLineBreaksAndTabs(m_IDField->Text());
    // The cleaned text goes back into the field because CheckValidation and DoNicknameCreate both
    // read the name from there.
    m_IDField->SetText(cleaned);
    if (!CheckValidation()) return;

    std::string message = GlobalData::GetLocalizeText("POPUP_Nickname_ConfirmMessage", PlayerText(cleaned));
    if (IsChange()) message += "\n" + GlobalData::GetLocalizeText("POPUP_Nickname_ConfirmMessageChangeWarning");
    POPUP_Message::OpenNoYesPopup(true, std::move(message), Bind(this, &POPUP_Nickname::OnConfirmed));
}

// Only a price in points needs the balance check, which then calls DoNicknameCreate with a button
// of its own. Item and forced changes and first names go straight on, with kYes passed in by hand.
void POPUP_Nickname::OnConfirmed(int button) {
    if (button != kYes) return;
    if (mProp->m_CreateType != Kind::ChangeByPoint) return DoNicknameCreate(kYes);
    const CS_Point& price = *mProp->m_ChangeCostPointData;
    PlayerData::Instance().CheckEnoughPoint(price.point_type, DiscountedPrice(price),
                                            Bind(this, &POPUP_Nickname::DoNicknameCreate),
                                            ePointMixDisableContents::NicknameChange);
}

// Takes a button so that it can serve as the callback of CheckEnoughPoint; any answer but kYes
// sends nothing.
void POPUP_Nickname::DoNicknameCreate(int button) {
    if (button != kYes) return;
    C2G_NicknameCreate request;
    request.user_nickname = m_IDField->Text();
    request.create_type = mProp->m_CreateType;
    request.selected_gameitem_idn = mProp->m_ChangeCostGameItemIDN;
    Network::Instance().Ask(request, Bind(this, &POPUP_Nickname::G2C_NicknameCreateAckHandler));
}

void POPUP_Nickname::G2C_NicknameCreateAckHandler(const G2C_NicknameCreateAck& reply) {
    if (reply.is_success) {
        if (IsChange()) AlarmManager::Instance().Show("POPUP_Nickname_SuccessAlarm");
        // The closing sound is switched off before Close, which would otherwise play it.
        mDefaultPlaySoundWhenClosed = false;
        Close();
        return;
    }
    AlarmManager::Instance().Show(reply.error_message);
    // The texts are built again from the current player data. Other kinds are left out, as their
    // rule text is not the one that UpdateChangeUI writes.
    if (IsPaidChange()) UpdateChangeUI();
}

void POPUP_Nickname::OnChangeWarningHelpClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    std::string text = GlobalData::GetLocalizeText("POPUP_Nickname_ChangeHelpTooltip");
    int line = 5;
    if (mNickNameChangeTimeoutDay >= 1) {
        text +=
            "\n" + GlobalData::GetLocalizeText("POPUP_Nickname_ChangeHelpTooltip_Add_1", 5, mNickNameChangeTimeoutDay);
        line = 6;
    }
    if (mNickNameChangeCountMax >= 1) {
        text +=
            "\n" + GlobalData::GetLocalizeText("POPUP_Nickname_ChangeHelpTooltip_Add_2", line, mNickNameChangeCountMax);
        ++line;
    }
    const auto config = PlayerData::Instance().GameConfig();
    // A missing config counts as reuse not enabled, so the line is then added.
    const bool reuse =
        config && config->nickname_config && config->nickname_config->HasFlag(eNicknameChangeFlag::EnableReUse);
    if (!reuse) text += "\n" + GlobalData::GetLocalizeText("POPUP_Nickname_ChangeHelpTooltip_Add_3", line);
    TooltipManager::Instance().ShowHelpTooltip(text);
}

// The back key closes only a change that may be abandoned; the other kinds leave the key to the
// base class.
void POPUP_Nickname::HandleBackKeyClicked() {
    if (IsPaidChange()) return Close();
    PopupBase::HandleBackKeyClicked();
}

}  // namespace zqd
