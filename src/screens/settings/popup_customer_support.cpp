/*
 * Lets the player write a query to customer support, leaf through queries sent earlier, and send a
 * new one through the game server or a web service. mCurrentSavedIdx decides the mode: -1 is a new
 * query that can be edited, and 0 or more is a saved one that is read-only. UpdateContent redraws
 * everything from that index, so a change of index must be followed by a call to it. SendContent
 * keeps a copy of the query in mSubmitData, and both reply handlers end in OnSent, which saves
 * that copy and closes the popup.
 */
#include "screens/settings/popup_customer_support.h"

#include "base/format.h"
#include "base/guards.h"
#include "base/text.h"
#include "client/http_post_manager.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_input.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/account.h"
#include "net/packets/config.h"
#include "net/packets/web_board.h"
#include "player/player_data.h"
#include "shell/game_main.h"
#include "shell/zqd_login.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_combo_box.h"
#include "ui/widgets/ui_disable.h"

namespace zqd {

using CustomerSupport::WebAPI_AckCS;
using CustomerSupport::WebAPI_SendCS;

ZQD_DESCRIBE(POPUP_CustomerSupport) {
    ZQD_FIELDS(m_UserNickName, m_EmailInputCollider, m_ContentsScroll, m_StringLength, m_Input, m_CategoryCombo,
               m_SavedCountText, m_OKDisable);
    ZQD_OPTIONAL_FIELDS(m_CategoryComboItemSrc);
    ZQD_HANDLERS(SendContent, OnChange, OnContentInput, OnSavedDataPrevClicked, OnSavedDataNextClicked);
}

namespace {

constexpr Color kGrey = Color32{0x9A, 0xA3, 0xBF, 0xFF};
constexpr Color kWhite = Color32{0xF3, 0xE7, 0xCC, 0xFF};

// Returns void, so a check can show its message and leave with a single return statement.
void Toast(const char* key) {
    AlarmManager::Instance().Show(key);
}

// Only an at sign and a full stop are asked for.
bool LooksLikeEmail(const std::string& email) {
    return !email.empty() && Contains(email, "@") && Contains(email, ".");
}

}  // namespace

void POPUP_CustomerSupport::OpenPopup(delegatePopupCallback callback) {
    const auto request = MakeShared<PopupProperty>("POPUP_CustomerSupport");
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_CustomerSupport::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    // The labels behind the two inputs are kept separately because UpdateContent colours them to
    // set saved text apart from editable text.
    m_Email = m_EmailInputCollider->label;
    m_Content = m_Input->label;
    // Must come before UpdateContent, which reads the saved list and the last email.
    SaveCustomerServiceData::Instance().Load();

    UIComboBox::Entries entries;
    // The key list is reached through a handle, so it has to be created before the first Add or
    // IsEmpty.
    entries.keys = List<int>();
    entries.dynamic = true;
    const Shared<CS_CustomerServiceConfig> config = PlayerData::Instance().CustomerServiceConfig();
    // Without a configuration the length limits and the number of saved queries keep the values
    // they already had.
    if (config) {
        mMinLen = config->min_length;
        mMaxLen = config->max_length;
        mSaveMax = config->max_saved;
        // A list that is present but empty counts as no list, so that a send stays possible.
        if (!OrEmpty(config->category_list).IsEmpty()) {
            // Key 0 is the prompt to choose, not a category. With categories 5 and 8 the keys
            // become 0, 5, 8, and the titles must be added in the same order, as key and title
            // belong together by position.
            entries.keys->Add(0);
            entries.titles.Add(GlobalData::GetLocalizeText("POPUP_CustomerSupport_CategorySelect"));
            for (const Shared<CS_CustomerServiceCategoryData>& category : OrEmpty(config->category_list)) {
                entries.keys->Add(category->idn);
                entries.titles.Add(category->category_name);
            }
        }
    }
    // Here key 0 stands for the default category. SendContent accepts it in this case, because it
    // refuses 0 only when the configuration lists categories.
    if (entries.keys->IsEmpty()) {
        entries.keys->Add(0);
        entries.titles.Add(GlobalData::GetLocalizeText("POPUP_CustomerSupport_DefaultCategory"));
    }
    m_CategoryCombo->SetSounds(eSoundPreload::UI_Button_A);
    m_CategoryCombo->Init(0, entries, {});

    const std::string& nickname = PlayerData::Instance().AccountNickName();
    m_UserNickName->SetText(PlayerText(nickname));
    m_Input->limit = mMaxLen;
    SetLength(0);
    // The greeting has to be ready before UpdateContent, which puts it into the empty text area.
    mFirstMessage = GlobalData::GetLocalizeText("POPUP_CustomerSupport_FirstContentsMessage", PlayerText(nickname));
    mCurrentSavedIdx = -1;
    UpdateContent();
}

void POPUP_CustomerSupport::UnInit() {
    m_CategoryCombo->UnInit();
    PopupBase::UnInit();
}

void POPUP_CustomerSupport::SetLength(int length) {
    m_StringLength->SetText(Format("({0}/{1})", length, mMaxLen));
}

void POPUP_CustomerSupport::UpdateContent() {
    const List<SaveCustomerServiceData::SavedContentsData>& saved = SaveCustomerServiceData::Instance().SavedList();
    // Covers an index beyond the end, such as 3 with three saved queries, by going back to the new
    // query.
    if (mCurrentSavedIdx >= saved.Count()) mCurrentSavedIdx = -1;

    if (mCurrentSavedIdx >= 0) {
        const SaveCustomerServiceData::SavedContentsData& entry = saved[mCurrentSavedIdx];
        m_CategoryCombo->OnForceChange(entry.category_idn, false);
        // A saved query is for reading only: category, text and email are locked and greyed, and
        // the OK button is disabled.
        m_CategoryCombo->IsDisable = true;
        m_Input->SetSelected(false);
        m_Input->SetEnabled(false);
        m_Input->SetPlaceholder("");
        m_Input->SetText(entry.contents);
        m_Content->SetColor(kGrey);
        m_EmailInputCollider->SetEnabled(false);
        m_EmailInputCollider->SetText(entry.email);
        m_Email->SetColor(kGrey);
        // The index counts from 0 and the display from 1, so index 0 of 4 saved queries reads "1 /
        // 4".
        m_SavedCountText->SetText(Format("{0} / {1}", mCurrentSavedIdx + 1, saved.Count()));
        m_OKDisable->SetDisable(true);
        m_ContentsScroll->ResetPosition();
        return;
    }

    m_CategoryCombo->OnForceChange(0, false);
    m_CategoryCombo->IsDisable = false;
    m_Input->SetEnabled(true);
    // The area is emptied on each return to the new query, so a draft doesn't survive a look at
    // the saved ones.
    m_Input->SetText("");
    m_Input->SetPlaceholder(mFirstMessage);
    m_Content->SetColor(kWhite);
    m_EmailInputCollider->SetEnabled(true);
    // The address used before is filled in to spare the player typing it again; it can still be
    // edited.
    m_EmailInputCollider->SetText(SaveCustomerServiceData::Instance().LastSavedEmail());
    m_Email->SetColor(kWhite);
    m_SavedCountText->SetText(
        Format("{0} / {1}", GlobalData::GetLocalizeText("POPUP_CustomerSupport_NewQuery"), saved.Count()));
    m_OKDisable->SetDisable(false);
    m_ContentsScroll->ResetPosition();
}

void POPUP_CustomerSupport::OnSavedDataPrevClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    const int count = SaveCustomerServiceData::Instance().SavedList().Count();
    if (count == 0) return;
    // Steps backwards through a ring that includes the new query: with three saved ones the index
    // goes -1, 2, 1, 0 and back to -1.
    mCurrentSavedIdx = mCurrentSavedIdx == -1 ? count - 1 : mCurrentSavedIdx - 1;
    UpdateContent();
}

void POPUP_CustomerSupport::OnSavedDataNextClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    const int count = SaveCustomerServiceData::Instance().SavedList().Count();
    if (count == 0) return;
    // The same ring forwards: with three saved queries the index goes -1, 0, 1, 2 and back to -1.
    if (mCurrentSavedIdx == -1) {
        mCurrentSavedIdx = 0;
    } else if (mCurrentSavedIdx >= count - 1) {
        mCurrentSavedIdx = -1;
    } else {
        ++mCurrentSavedIdx;
    }
    UpdateContent();
}

void POPUP_CustomerSupport::OnChange() {
    // Counts UTF-16 units, as the minimum check in SendContent does, so the number shown and the
    // number tested agree. A character outside the basic plane, such as most emoji, counts as 2.
    SetLength(Utf16Length(m_Input->Text()));
}

void POPUP_CustomerSupport::OnContentInput() {
    if (mCurrentSavedIdx != -1) return;
    // The greeting is dropped for good, not just hidden: a later return to the new query shows an
    // empty placeholder until Init builds the greeting again.
    mFirstMessage.clear();
    m_Input->SetPlaceholder("");
    m_Input->SetSelected(true);
}

// Only what the player typed counts: the greeting shown in the empty area is never sent.
void POPUP_CustomerSupport::SendContent() {
    // The checks run in the order category, email, length, waiting time. The first that fails
    // shows its message, and nothing is sent or stored.
    if (mCurrentSavedIdx != -1) return;
    const Shared<CS_CustomerServiceConfig> config = PlayerData::Instance().CustomerServiceConfig();
    const bool has_categories = config && !OrEmpty(config->category_list).IsEmpty();
    const int key = m_CategoryCombo->NowKey();
    if (has_categories && key == 0) return Toast("POPUP_CustomerSupport_Error_SelectCategory");
    const std::string email = m_EmailInputCollider->Text();
    if (!LooksLikeEmail(email)) return Toast("POPUP_CustomerSupport_Error_EMail");
    const std::string text = m_Input->Text();
    if (Utf16Length(text) < mMinLen) return Toast("POPUP_CustomerSupport_Error_StringLength");
    const int interval = config ? config->send_timeout : 0;
    // The wait counts from the last successful send, since only OnSent sets the time. With an
    // interval of 60, a send at 12:00:00 blocks until 12:00:59, and 12:01:00 is accepted. Without
    // a configuration the interval is 0.
    if (s_LastSendTime.AddSeconds(interval) > HalvTime::REAL_TIME()) return Toast("POPUP_CustomerSupport_Error_Fast");

    // The replies don't bring the query back, so this copy is what OnSent will save. The server
    // time stays at its minimum until a reply supplies it.
    mSubmitData = {};
    mSubmitData.category_idn = key;
    mSubmitData.contents = text;
    mSubmitData.email = email;
    mSubmitData.submit_local_time = DateTime::Now();
    mSubmitData.submit_server_time = DateTime::MinValue();

    const Shared<CS_GameConfig> game_config = PlayerData::Instance().GameConfig();
    // This flag sends the query as a game packet instead of a web post. That path returns here and
    // never takes the input lock below.
    if (game_config && game_config->HasFlag(eGameConfigFlag::DisableCSWebApi)) {
        C2G_CustomerSupport request;
        request.content = text;
        request.email = email;
        // The packet has a single byte for the category, so category numbers must stay within 0 to
        // 255.
        request.category_idn = Narrow<uint8_t>(key);
        Network::Instance().Ask(request, Bind(this, &POPUP_CustomerSupport::G2C_CustomerSupportAckHandler));
        return;
    }

    // The lock prevents a second send while the post is under way. Each way out has to release it:
    // the reply handler does so for a post that was sent, and the check on the id for one that
    // wasn't.
    GameMain::LockInput();
    const PlayerData& account = PlayerData::Instance();
    WebAPI_SendCS post;
    post.world_idn = ZQDLogin::Instance().CurrentWorldIDN();
    post.public_key = config ? config->webapi_public_key : "";
    post.account_idx = account.AccountPlayerIdx();
    post.nickname = account.AccountNickName();
    post.contents = text;
    post.email = email;
    post.store_type = ToNumber(GlobalData::g_StoreType);
    post.platform = ToNumber(GlobalData::g_LoginPlatform);
    if (config) {
        // The web service gets the category's own key as well, found by its number; if no category
        // matches, the field keeps its initial value.
        for (const Shared<CS_CustomerServiceCategoryData>& category : OrEmpty(config->category_list)) {
            if (category->idn == key) post.category_key = category->category_key;
        }
    }
    const Shared<CS_AppConfig> app_config = account.GetAppConfig();
    const float timeout = app_config ? static_cast<float>(app_config->webloading_timeout) : 0.f;
    const int id =
        HttpPostManager::Instance().Send<WebAPI_AckCS>(config ? config->webapi_sendcs_url : "", timeout, post,
                                                       Bind(this, &POPUP_CustomerSupport::WebAPI_AckCSHandler));
    // An id below 1 is treated as a post that never started, so the lock is released here. The
    // code -1 tells this case from the -3 shown for a missing reply.
    if (id < 1) {
        GameMain::UnlockInput();
        AlarmManager::Instance().Show("POPUP_CustomerSupport_Failed", -1);
    }
}

// The popup stays open and its fields are left alone, so the player can send the same text again.
void POPUP_CustomerSupport::Failed(const std::string& code) {
    AlarmManager::Instance().Show("POPUP_CustomerSupport_Failed", code);
}

void POPUP_CustomerSupport::G2C_CustomerSupportAckHandler(const G2C_CustomerSupportAck& reply) {
    if (reply.error_code != 0) return Failed(ToText(reply.error_code));
    OnSent(reply.submit_time);
}

void POPUP_CustomerSupport::WebAPI_AckCSHandler(const Shared<WebAPI_AckCS>& reply, const std::string& error) {
    // Comes before all the checks, because each of them may return early and would leave the input
    // locked.
    GameMain::UnlockInput();
    // The order matters: a transport error comes first, then a missing reply, and only after that
    // may the reply be read for its own error code.
    if (!error.empty()) return Failed(PlayerText(error).ToString());
    if (!reply) return Failed("-3");
    // The code, then the service's message in parentheses.
    if (reply->error_code != 0) return Failed(Format("{0}({1})", reply->error_code, PlayerText(reply->error_msg)));
    OnSent(reply->last_send_time);
}

void POPUP_CustomerSupport::OnSent(DateTime server_time) {
    // The waiting time is measured on the same clock that SendContent compares with, not on the
    // time in the reply, which is only saved with the query.
    s_LastSendTime = HalvTime::REAL_TIME();
    Toast("POPUP_CustomerSupport_Complete");
    // Has to be set before AddData, so that the saved query carries the server's time and not the
    // minimum value.
    mSubmitData.submit_server_time = server_time;
    SaveCustomerServiceData::Instance().AddData(mSubmitData, mSaveMax);
    Close();
}

}  // namespace zqd
