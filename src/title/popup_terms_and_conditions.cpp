/*
 * Shows the two agreement documents and reports the player's acceptance. Init sets the look for
 * account creation or for the settings, then Load fills each list with text that FindText looks
 * up, first in the data folder and then in the built-in resources. Each click handler flips its
 * own flag, redraws its box through SetChecked and calls CheckAllAgree, which sends the packet and
 * closes once both flags are set.
 */
#include "title/popup_terms_and_conditions.h"

#include "base/files.h"
#include "base/guards.h"
#include "base/log.h"
#include "base/resources.h"
#include "base/text.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/controls/ui_text_list.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/account.h"
#include "net/packets/config.h"
#include "player/player_data.h"
#include "system/localize_manager.h"
#include "system/url_data.h"
#include "tables/config_manager.h"
#include "tables/terms_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_TermsAndConditions) {
    ZQD_FIELDS(m_LeftTOSSprite, m_RightTOSSprite, m_LeftCheck, m_RightCheck, m_LeftOSTextList, m_RightOSTextList,
               m_bottomAccount, m_bottomSetting);
    ZQD_HANDLERS(OnLeftTOSClick, OnRightTOSClick);
}

namespace {

// The first text found among the document's places, or empty. A name that is not a plain file name could lead out of
// the data folder or the resources, and counts as missing.
std::string FirstText(const std::string& name, const std::string& suffix) {
    // The test covers the joined name, so the suffix is checked along with the name taken from the
    // table.
    if (!IsPlainFileName(name + suffix)) return {};
    std::string text = POPUP_TermsAndConditions::GetTextFromPatch(
        URLData::GetDataFilePath(Format("config/{0}{1}.bytes", name, suffix)));
    // A file that is missing, unreadable or empty in the data folder gives an empty text here, so
    // all three cases fall back to the resource.
    if (text.empty()) {
        text = POPUP_TermsAndConditions::GetTextFromResource(
            Format("{0}/{1}{2}", ConfigManager::RESOURCE_PATH, name, suffix));
    }
    return text;
}

}  // namespace

void POPUP_TermsAndConditions::OpenPopup(POPUP_TYPE popupType, delegatePopupCallback callback) {
    const auto request = MakeShared<PopupTermsAndConditionsProperty>();
    request->m_Callback = std::move(callback);
    request->m_PopupType = popupType;
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_TermsAndConditions::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    mWebViewCheckIgnore = true;
    mPackagePopupCheckIgnore = true;
    const bool setting = As<PopupTermsAndConditionsProperty>(property)->m_PopupType == POPUP_TYPE::SETTING;
    // At account creation only the agreement closes it.
    m_CloseWhenFrameOutside = setting;
    // Done before PopupBase::Init, so the base class starts with no close button and with the
    // outside-click rule already chosen.
    if (!setting && m_CloseButton) {
        m_CloseButton->Object().SetActive(false);
        m_CloseButton = {};
    }
    PopupBase::Init(addedPanelDepth, property);
    SetDefaultPlaySoundWhenClosed(true);

    // Both bottom parts stay in place and only their alpha differs, so exactly one of them is
    // visible.
    m_bottomAccount->SetAlpha(setting ? 0 : 1);
    m_bottomSetting->SetAlpha(setting ? 1 : 0);
    // The settings show an agreement that has been given as it stands.
    const bool agreed = setting && !PlayerData::Instance().AccountNeedAgree();
    // The flags are set together with the sprites, since CheckAllAgree reads only the flags. When
    // both start ticked, one click clears a box, and ticking it again sends the agreement once
    // more and closes.
    mCheckLeftTOS = agreed;
    mCheckRightTOS = agreed;
    SetChecked(agreed, *m_LeftTOSSprite, *m_LeftCheck);
    SetChecked(agreed, *m_RightTOSSprite, *m_RightCheck);
    // Order 1 fills the left list and order 2 the right one.
    Load(1);
    Load(2);
}

void POPUP_TermsAndConditions::PostInit() {
    m_LeftOSTextList->Rebuild();
    m_RightOSTextList->Rebuild();
}

// Tries the most specific name first. With a default row whose FileName is "tos_en" and Localize
// "en", language "fr" and agreement 2, it looks for "tos_fr_2" and then for "tos_en". Without a
// row the result is empty.
std::string POPUP_TermsAndConditions::FindText(int order, const std::string& language, int agreement) {
    const Shared<TermsInfo> row = TermsInfoManager::Instance().FindTerms(order, language);
    if (!row) return {};
    std::string name = row->FileName;
    // Only a default row standing in for another language has its code swapped, and an empty code
    // gives nothing to search for in the name.
    if (row->IsDefault && row->Localize != language && !row->Localize.empty()) {
        name = Replace(name, row->Localize, language);
    }
    const std::string suffix = agreement != 0 ? Format("_{0}", agreement) : std::string();
    std::string text = FirstText(name, suffix);
    // The fallback drops the language swap and the suffix together and uses the name just as the
    // table has it.
    if (text.empty()) text = FirstText(row->FileName, "");
    return text;
}

void POPUP_TermsAndConditions::Load(int order) {
    const Shared<TermsInfo> row =
        TermsInfoManager::Instance().FindTerms(order, LocalizeManager::Instance().GetLocalize());
    if (!row) return;
    UITextList& list = order == 1 ? *m_LeftOSTextList : *m_RightOSTextList;
    // Cleared before the lookup, so a document without text leaves an empty list and not the
    // earlier one. Without a row the list is not touched.
    list.Clear();

    const Shared<CS_AppConfig> config = PlayerData::Instance().GetAppConfig();
    // With no app config yet the agreement counts as 0, which means a name without suffix.
    const std::string text =
        FindText(order, LocalizeManager::Instance().GetLocalize(), config ? config->agreement_idx : 0);
    if (text.empty()) return;
    for (std::string& line : SplitLines(text)) list.Add(std::move(line), false);
    // A size of 0 or less keeps the label's own font size. The size is set before Rebuild so that
    // the layout uses it.
    if (row->TextSize > 0) list.label->SetFontSize(row->TextSize);
    list.Rebuild();
}

std::string POPUP_TermsAndConditions::GetTextFromPatch(const std::string& path) {
    if (!FileExists(path)) return {};
    // The file can still fail to open or read after the check above. The failure is logged and
    // becomes an empty text, which sends FirstText on to the resource.
    try {
        return ReadTextFile(path);
    } catch (const FileError& error) {
        LogWarning(Format("POPUP_TermsAndConditions: {0}", error.what()));
        return {};
    }
}

std::string POPUP_TermsAndConditions::GetTextFromResource(const std::string& path) {
    return Resources::LoadText(path).value_or(std::string());
}

void POPUP_TermsAndConditions::OnLeftTOSClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    mCheckLeftTOS = !mCheckLeftTOS;
    SetChecked(mCheckLeftTOS, *m_LeftTOSSprite, *m_LeftCheck);
    CheckAllAgree();
}

void POPUP_TermsAndConditions::OnRightTOSClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    mCheckRightTOS = !mCheckRightTOS;
    SetChecked(mCheckRightTOS, *m_RightTOSSprite, *m_RightCheck);
    CheckAllAgree();
}

// Changes only the look. The caller has to keep the matching flag in step.
void POPUP_TermsAndConditions::SetChecked(bool checked, UISpriteMulti& box, UIWidget& tick) {
    box.SetActiveIndex(checked ? 1 : 0);
    tick.SetAlpha(checked ? 1 : 0);
}

// Runs after every click and does nothing until both boxes are ticked. The local flag is cleared
// at once, without waiting for an answer to the packet.
void POPUP_TermsAndConditions::CheckAllAgree() {
    if (!mCheckLeftTOS || !mCheckRightTOS) return;
    Network::Instance().SendPacket(C2G_AccountAgree{});
    PlayerData::Instance().SetAccountNeedAgree(false);
    // The tick that agreed has played its sound.
    SetDefaultPlaySoundWhenClosed(false);
    Close();
}

void POPUP_TermsAndConditions::HandleBackKeyClicked() {
    PopupBase::HandleBackKeyClicked();
    if (IsSettingMode()) Close();
}

}  // namespace zqd
