// The account's settings file. A missing element leaves its fields as they are; a missing attribute takes the default
// given here, which is not always a new account's.

#include "engine/scene/time.h"
#include "qjlib/engine/qj_audio.h"
#include "qjlib/qjx_xml.h"
#include "system/localize_manager.h"
#include "system/save/save_file.h"
#include "system/save/save_main_data.h"
#include "system/save/save_user_data.h"

namespace zqd {
namespace {

using DeckData = SaveUserData::DeckData;
using DeckList = SaveUserData::DeckList;

constexpr int kAllBits = 0xFFFF;
// The nine modes that the flag sets name: 1 + 2 + 4 and so on up to 256 make 511. It must grow
// with each mode that gets a new bit; otherwise `ReadBattle` drops that bit from the auto-battle
// flags and forces it on in the first-skill flags.
constexpr int kBattleModeBits = 0x1FF;
constexpr int kLowQualityFrameRate = 30;
constexpr int kUsualFrameRate = 60;

constexpr auto Put = &SaveFile::Put;

// The type of the fallback decides how the text is parsed: `1.f` asks for a float, `1` for an int.
// Another type of fallback therefore changes what is read from existing files, too.
template <class T>
T Get(const XmlNode& node, std::string_view name, T fallback) {
    return QJX_XML::ParseAttribute(node, name, fallback);
}

// Worlds below 2 share a name without a world number. For the login `abc`, worlds 0 and 1 both
// give `save_abc_`, the platform and `.dat`, while world 3 puts `_S3` before `.dat`; the region
// suffix comes last. Loading finds a file by this name alone, so with another pattern the stored
// settings would no longer be found.
std::string FilePathOf(const std::string& login_id, LoginPlatform platform, int world_idn) {
    const std::string region = SaveFile::RegionSuffix();
    return SaveFile::PathOf(world_idn < 2 ? Format("save_{0}_{1}.dat{2}", login_id, platform, region)
                                          : Format("save_{0}_{1}_S{2}.dat{3}", login_id, platform, world_idn, region));
}

// Earlier versions stored a switch for each kind.
eSettingNotificationFlag ReadEarlierNotifications(const XmlNode& setting) {
    using enum eSettingNotificationFlag;
    struct Switch {
        const char* name;
        bool fallback;
        eSettingNotificationFlag flag;
    };
    // The fallbacks differ: the first four switches are off unless stored as on, the other five
    // are on unless stored as off. A file that holds just `MaxStatminaPush` as true thus gives
    // `SPCharge` and the last five flags.
    constexpr Switch kSwitches[] = {
        {"MaxStatminaPush", false, SPCharge},
        {"MaxRaidPointPush", false, RPCharge},
        {"MaxSoulTowerKeyPush", false, TPCharge},
        {"MaxArenaPointPush", false, APCharge},
        {"FreeGachaPush", true, FreeGacha},
        {"ShopPush", true, ShopListReset},
        {"NoticePush", true, ExternalPUSH},
        {"CardPieceExtractionPush", true, CardPieceExtractionNew},
        {"RaidCrackBossNextBeginPush", true, RaidCrackBossNextBegin},
    };
    eSettingNotificationFlag flags = None;
    for (const Switch& entry : kSwitches) {
        if (Get(setting, entry.name, entry.fallback)) flags |= entry.flag;
    }
    return flags;
}

void SortDecks(DeckList& decks) {
    decks.Sort([](const Shared<DeckData>& a, const Shared<DeckData>& b) { return a->deck_idx < b->deck_idx; });
}

// Accepts an empty `parent`: the selected index becomes 1 and no deck is added.
void ReadDecks(const XmlNode& parent, int& selected, DeckList& decks) {
    selected = Get(parent, "LastSelectedIdx", 1);
    for (const XmlNode& node : parent.Children("Deck")) {
        const int index = Get(node, "IDX", 0);
        // A deck without an index gets 0 here and is left out, since decks count from 1.
        if (index < 1) continue;
        DeckData deck{static_cast<uint8_t>(index), node.Attribute("NAME"), {}};
        for (const XmlNode& card : node.Children("Card")) deck.card_idns.Add(Get(card, "IDN", 0));
        decks.Add(MakeShared<DeckData>(std::move(deck)));
    }
    SortDecks(decks);
}

// Needs a changeable reference because it sorts the list in place; decks made since the load need
// not stand in the order of their index.
void WriteDecks(const XmlNode& root, std::string_view name, int selected, DeckList& decks) {
    // Without decks the selected index is not stored either, so a choice of 3 comes back as 1
    // after the next load.
    if (decks.IsEmpty()) return;
    SortDecks(decks);
    const XmlNode parent = root.AppendChild(name);
    Put(parent, "LastSelectedIdx", selected);
    for (const Shared<DeckData>& deck : decks) {
        const XmlNode node = parent.AppendChild("Deck");
        Put(node, "IDX", deck->deck_idx);
        Put(node, "NAME", deck->deckname);
        // Empty slots are written as well, so that the cards keep their places: 5, 0, 7 gives
        // three elements and is read back as 5, 0, 7.
        for (const int idn : deck->card_idns) Put(node.AppendChild("Card"), "IDN", idn);
    }
}

}  // namespace

// Expects a fresh object, since `Read` adds to the lists without clearing them. If no file can be
// read, the fields keep the values of a new account.
void SaveUserData::LoadData(const std::string& login_id, LoginPlatform platform, int world_idn) {
    DoSaveEnable = true;
    ThisLoginID = login_id;
    ThisLoginPlatform = platform;
    ThisWorldIDN = world_idn;

    // The path is bound last: a write in the middle of the load would lose what is not read yet.
    const std::string path = FilePathOf(login_id, platform, world_idn);
    if (const XmlNode root = SaveFile::Read(path, ROOT_NODE_NAME)) Read(root);
    mFilePath = path;
    // Creates the file for a new account and brings an older file into the present form, which
    // drops the attributes of earlier versions. What those held then lives on only in the fields.
    DoSave();
}

void SaveUserData::DoSave() {
    IsDirty = !DoSaveEnable;
    if (!DoSaveEnable || !IsBound()) return;
    // Starts from an empty document, so an element that its writer leaves out, such as that of a
    // list that has become empty, disappears from the file.
    const XmlDocument document;
    Write(document.AppendChild(ROOT_NODE_NAME));
    SaveFile::Write(mFilePath, document);
}

// Only login and platform change; the world stays the one given to `LoadData`, and the old login's
// file is left as it is. With `DoSaveEnable` off nothing is written to the new file yet, but the
// next write goes there. The last login in `SaveMainData` is set in either case.
void SaveUserData::DoSave(const std::string& new_login_id, LoginPlatform new_platform) {
    mFilePath = FilePathOf(new_login_id, new_platform, ThisWorldIDN);
    SaveMainData::Instance().SetLastLoginPlatform(new_platform);
    SaveMainData::Instance().SetLastLoginID(new_login_id);
    DoSave();
}

// Each part must take up what its counterpart in `Write` stores: `LoadData` saves straight after
// this, so a value that is passed over here is lost from the file after one load.
void SaveUserData::Read(const XmlNode& root) {
    if (const XmlNode node = root.Child("App")) ReadApp(node);
    // No check for the element is needed here: an absent child is an empty node, and its
    // attributes give their fallbacks.
    mAutoSelectedWorldIDN = Get(root.Child("ServerGroup"), "AutoSelectedGroup", 0);
    if (const XmlNode node = root.Child("Battle")) ReadBattle(node);
    ReadLastChoices(root);
    if (const XmlNode node = root.Child("Chat")) ReadChat(node);
    if (const XmlNode node = root.Child("Setting")) ReadSetting(node);
    ReadPopupMarks(root);
    ReadDecks(root.Child("EventDungeonDeck"), mEventDungeonLastSelectedDeckIdx, mEventDungeonDeckList);
    ReadDecks(root.Child("ArenaDeck"), mArenaLastSelectedDeckIdx, mArenaDeckList);
    mLastSelectedSoulTower2Floor = Get(root.Child("SoulTower2"), "LastTower2Floor", 0);
    ReadArenaLab(root.Child("ArenaLab"));
    mOpenPopupBeforeItemMix = Get(root.Child("ItemMix"), "OpenPopupBeforeItemMix", true);
}

void SaveUserData::Write(const XmlNode& root) {
    WriteApp(root.AppendChild("App"));
    Put(root.AppendChild("ServerGroup"), "AutoSelectedGroup", mAutoSelectedWorldIDN);
    WriteBattle(root.AppendChild("Battle"));
    WriteLastChoices(root);
    WriteChat(root.AppendChild("Chat"));
    WriteSetting(root.AppendChild("Setting"));
    WritePopupMarks(root);
    WriteDecks(root, "EventDungeonDeck", mEventDungeonLastSelectedDeckIdx, mEventDungeonDeckList);
    WriteDecks(root, "ArenaDeck", mArenaLastSelectedDeckIdx, mArenaDeckList);
    Put(root.AppendChild("SoulTower2"), "LastTower2Floor", mLastSelectedSoulTower2Floor);
    WriteArenaLab(root.AppendChild("ArenaLab"));
    Put(root.AppendChild("ItemMix"), "OpenPopupBeforeItemMix", mOpenPopupBeforeItemMix);
}

// The stored font is not taken over: a loaded account starts with the default font.
void SaveUserData::ReadApp(const XmlNode& app) {
    // Texts are loaded again only when the stored language differs from the one in force.
    // `Localize` is asked instead of `mLocalize`, so an object without a choice is compared by the
    // default language.
    if (const std::string language = app.Attribute("Localize"); language != Localize()) {
        SetLocalize(language);
        // `SetLocalize` has to come first, so that `Localize` answers for the stored language.
        // Without a manager the language is only kept in the field.
        if (const Ref<LocalizeManager> manager = LocalizeManager::Find()) manager->Load(Localize(), "", false);
    }
    mPushToken = app.Attribute("PushToken");
    mQuestionnaireClicked = Get(app, "QuestionnaireClicked", false);
    mRecoveryResourceDirect = Get(app, "RecoveryResource", true);
}

void SaveUserData::WriteApp(const XmlNode& app) {
    // Must come before the font name: when no language is chosen, `Localize` forgets the font, and
    // the other order would still store the old name.
    Put(app, "Localize", Localize());
    Put(app, "FontName", mFontName);
    Put(app, "PushToken", mPushToken);
    Put(app, "QuestionnaireClicked", mQuestionnaireClicked);
    Put(app, "RecoveryResource", mRecoveryResourceDirect);
}

void SaveUserData::ReadBattle(const XmlNode& battle) {
    // Bits outside the nine modes are cleared: a stored 65535 gives 511.
    mAutoBattleFlag = static_cast<eAutoBattleSaveFlag>(Get(battle, "AutoBattle", 0) & kBattleModeBits);
    // The bits of modes to come are on, unless the player has switched everything off.
    const int first_skill = Get(battle, "AutoFirstSkillBattle", kAllBits) & kAllBits;
    // A stored 5 becomes 5 | 0xFE00 = 65029: the two chosen modes stay, and the seven upper bits
    // are filled in. A stored 0 stays 0, and a missing attribute gives 65535.
    mAutoFirstSkillFlag =
        static_cast<eAutoFirstSkillBattleSaveFlag>(first_skill == 0 ? 0 : first_skill | (kAllBits & ~kBattleModeBits));
    for (const XmlNode& node : battle.Children("BattleSpeed")) {
        const eBattleMode mode = Get(node, "Mode", eBattleMode::Simulation);
        // `Simulation` doubles as the mark of a missing mode, so no speed is taken over for it.
        if (mode != eBattleMode::Simulation) mBattleSpeedIdxData.TryAdd(mode, Get(node, "IDX", 0));
    }
}

void SaveUserData::WriteBattle(const XmlNode& battle) const {
    Put(battle, "AutoBattle", ToNumber(mAutoBattleFlag));
    Put(battle, "AutoFirstSkillBattle", ToNumber(mAutoFirstSkillFlag));
    for (const auto& [mode, index] : mBattleSpeedIdxData) {
        const XmlNode node = battle.AppendChild("BattleSpeed");
        Put(node, "Mode", mode);
        Put(node, "IDX", index);
    }
}

void SaveUserData::ReadLastChoices(const XmlNode& root) {
    if (const XmlNode card = root.Child("Card")) {
        mLastSelectedCardDeckIdx = Get(card, "LastSelectedDeckIdx", 1);
        mLastSelectedCardDeckIdx_OnDuel = Get(card, "LastSelectedDeckIdxOnDuel", 1);
        mLastSelectedCardDeckIdx_OnSoulTower = Get(card, "LastSelectedDeckIdxOnSoulTower", 1);
    }
    const XmlNode dungeon = root.Child("WorldDungeon");
    mLastPlayedDungeonIDN = Get(dungeon, "LastPlayedDungeonIDN", -1);
    mLastDungeonOpenEffect = Get(dungeon, "LastDungeonOpenEffect", -1);
    mLastPlayedZuriredirIDN = Get(root.Child("Zuriredir"), "LastPlayedZuriredirIDN", -1);

    const XmlNode raid = root.Child("Raid");
    mLastPlayedRaidContent = Get(raid, "LastPlayedRaidContent", eRAID_CONTENT_TYPE::None);
    mLastRaidCardIdn = Get(raid, "LastRaidCardIdn", 0);
    mLastRaidIdn = Get(raid, "LastRaidIdn", 0);
    // The fallback needs its 64-bit type: with a plain 0 the key would be read as an int, which
    // cannot hold a key above 2147483647.
    mLastRaidKey = Get(raid, "LastRaidKey", int64_t{0});
    mLastRaidContentServerID = Get(raid, "LastRaidContentServerID", 0);
}

void SaveUserData::WriteLastChoices(const XmlNode& root) const {
    const XmlNode card = root.AppendChild("Card");
    Put(card, "LastSelectedDeckIdx", mLastSelectedCardDeckIdx);
    Put(card, "LastSelectedDeckIdxOnDuel", mLastSelectedCardDeckIdx_OnDuel);
    Put(card, "LastSelectedDeckIdxOnSoulTower", mLastSelectedCardDeckIdx_OnSoulTower);

    const XmlNode dungeon = root.AppendChild("WorldDungeon");
    Put(dungeon, "LastPlayedDungeonIDN", mLastPlayedDungeonIDN);
    Put(dungeon, "LastDungeonOpenEffect", mLastDungeonOpenEffect);
    Put(root.AppendChild("Zuriredir"), "LastPlayedZuriredirIDN", mLastPlayedZuriredirIDN);

    const XmlNode raid = root.AppendChild("Raid");
    Put(raid, "LastPlayedRaidContent", mLastPlayedRaidContent);
    Put(raid, "LastRaidCardIdn", mLastRaidCardIdn);
    Put(raid, "LastRaidIdn", mLastRaidIdn);
    Put(raid, "LastRaidKey", mLastRaidKey);
    Put(raid, "LastRaidContentServerID", mLastRaidContentServerID);
}

void SaveUserData::ReadChat(const XmlNode& chat) {
    mLastChatChannel = Get(chat, "LastChatChannel", 0);
    mLastChatFilter = Get(chat, "LastChatFilter", 0);
    mLastChatOption = Get(chat, "LastChatOptionV2", 0);
    mLastChatTransparencyValue = Get(chat, "LastChatTransparencyValue", 1.f);
    mLastChatFontPercentSizeValue = Get(chat, "LastChatFontPercentSizeValue", 100);
    // `WriteChat` stores only the newer attribute, so once the file has been written back this
    // earlier one no longer takes part.
    if (const int earlier = Get(chat, "LastChatOption", 0); earlier == kAllBits) {
        mLastChatOption = kAllBits;
    } else if ((earlier & kAllBits) != 0) {
        mLastChatOption |= kAllBits;
    }

    const XmlNode tabs = chat.Child("ChattingFilter");
    mLastChatFilterSelectIndex = Get(tabs, "LastChatFilterSelectIndex", 0);
    for (const XmlNode& node : tabs.Children()) {
        // The tabs keep the order of the file, on which the selected index relies. A tab without
        // stored types gets all of them.
        mChatFilterList.Add({Get(node, "IsDefault", false), node.Attribute("FilterName"),
                             Get(node, "FilterData", eCHATTING_MESSAGE_TYPE::_ALL_),
                             Get(node, "InputMode", eCHATTING_MESSAGE_TYPE::None)});
    }
    for (const XmlNode& node : chat.Child("ChattingMacro").Children()) {
        mChattingMacroList.Add({Get(node, "MacroIndex", 0), node.Attribute("MacroMessage")});
    }
}

void SaveUserData::WriteChat(const XmlNode& chat) const {
    Put(chat, "LastChatChannel", mLastChatChannel);
    Put(chat, "LastChatFilter", mLastChatFilter);
    Put(chat, "LastChatOptionV2", mLastChatOption);
    Put(chat, "LastChatTransparencyValue", mLastChatTransparencyValue);
    Put(chat, "LastChatFontPercentSizeValue", mLastChatFontPercentSizeValue);

    // The selected index sits in the element of the tabs, so with no tab it is not stored and the
    // next load gives 0.
    if (!mChatFilterList.IsEmpty()) {
        const XmlNode tabs = chat.AppendChild("ChattingFilter");
        Put(tabs, "LastChatFilterSelectIndex", mLastChatFilterSelectIndex);
        for (const ChattingFilter& tab : mChatFilterList) {
            const XmlNode node = tabs.AppendChild("Data");
            Put(node, "IsDefault", tab.m_IsDefault);
            Put(node, "FilterName", tab.m_FilterName);
            Put(node, "FilterData", tab.m_FilterData);
            Put(node, "InputMode", tab.m_InputMoode);
        }
    }
    if (!mChattingMacroList.IsEmpty()) {
        const XmlNode macros = chat.AppendChild("ChattingMacro");
        for (const ChattingMacro& macro : mChattingMacroList) {
            const XmlNode node = macros.AppendChild("Data");
            Put(node, "MacroIndex", macro.macro_index);
            Put(node, "MacroMessage", macro.macro_message);
        }
    }
}

// Runs only when the file has the element. For a new account nothing is passed to the audio or the
// frame limit here, so both keep what they were set to before.
void SaveUserData::ReadSetting(const XmlNode& setting) {
    mMusicVolume = Get(setting, "MusicVolume", 1.f);
    mSoundVolume = Get(setting, "SoundVolume", 1.f);
    mBGMOff = Get(setting, "BGMOff", false);
    mEffectSoundOff = Get(setting, "EffectSoundOff", false);
    mVibration = Get(setting, "Vibration", true);
    mLowQuality = Get(setting, "LowQuality", false);
    // This one attribute tells the two forms apart. `WriteSetting` does not write it, so after the
    // save at the end of loading the file has the newer form and the earlier switches are not
    // consulted again.
    mNotificationFlags = setting.HasAttribute("MaxStatminaPush")
                             ? ReadEarlierNotifications(setting)
                             : Get(setting, "NotificationFlags", eSettingNotificationFlag::None);

    QJ_Audio::SetMusicVolume(mMusicVolume);
    QJ_Audio::SetSoundVolume(mSoundVolume);
    QJ_Audio::MusicMute(mBGMOff);
    QJ_Audio::SoundMute(mEffectSoundOff);
    Time::SetFrameRateLimit(mLowQuality ? kLowQualityFrameRate : kUsualFrameRate);
}

void SaveUserData::WriteSetting(const XmlNode& setting) const {
    Put(setting, "MusicVolume", mMusicVolume);
    Put(setting, "SoundVolume", mSoundVolume);
    Put(setting, "BGMOff", mBGMOff);
    Put(setting, "EffectSoundOff", mEffectSoundOff);
    Put(setting, "Vibration", mVibration);
    Put(setting, "LowQuality", mLowQuality);
    Put(setting, "NotificationFlags", mNotificationFlags);
}

void SaveUserData::ReadPopupMarks(const XmlNode& root) {
    for (const XmlNode& node : root.Child("PointMix").Children()) {
        const PointMixSaveData check{Get(node, "Type", ePOINT_TYPE::None),
                                     Get(node, "LastChecked", DateTime::MinValue())};
        // A check without a type is dropped. One without a time is kept and counts as made at
        // `DateTime::MinValue()`.
        if (check.point_type != ePOINT_TYPE::None) mPointMixSaveData.Add(MakeShared<PointMixSaveData>(check));
    }
    // Only earlier versions wrote these.
    for (const XmlNode& node : root.Child("Dialogue").Children()) {
        // These stay in memory only: `WritePopupMarks` has no such element, so the save after
        // loading removes them from the file.
        const eClientDialogueType type = Get(node, "DialogueType", eClientDialogueType::None);
        if (type != eClientDialogueType::None) mClientDialogueList.Add(type);
    }
    for (const XmlNode& node : root.Child("UnlockedPopup").Children()) {
        const std::string content = node.Attribute("UnlockName");
        if (!content.empty()) mUnlockedPopupList.Add({content, Get(node, "ShowUnlockPopup", true)});
    }
}

void SaveUserData::WritePopupMarks(const XmlNode& root) const {
    const XmlNode checks = root.AppendChild("PointMix");
    for (const Shared<PointMixSaveData>& check : mPointMixSaveData) {
        const XmlNode node = checks.AppendChild("Data");
        Put(node, "Type", check->point_type);
        Put(node, "LastChecked", check->last_checked_time);
    }

    // Leaves the function, so anything written further down depends on this list having an entry;
    // other marks have to be written above.
    if (mUnlockedPopupList.IsEmpty()) return;
    const XmlNode popups = root.AppendChild("UnlockedPopup");
    for (const UnlockedPopupSavedData& popup : mUnlockedPopupList) {
        const XmlNode node = popups.AppendChild("Data");
        Put(node, "UnlockName", popup.content);
        Put(node, "ShowUnlockPopup", popup.show_unlock_popup);
    }
}

// Works on an empty node too: season and round become 0 and no card is added, which matches a new
// account.
void SaveUserData::ReadArenaLab(const XmlNode& lab) {
    mArenaLabLastEnterSeason = Get(lab, "LastEnterSeason", 0);
    mArenaLabLastEnterRound = Get(lab, "LastEnterRound", 0);
    for (const XmlNode& node : lab.Child("ShowBanCard").Children("Data"))
        mArenaLabLastShowedBanCardList.Add(Get(node, "IDN", 0));
}

void SaveUserData::WriteArenaLab(const XmlNode& lab) const {
    Put(lab, "LastEnterSeason", mArenaLabLastEnterSeason);
    Put(lab, "LastEnterRound", mArenaLabLastEnterRound);
    // Season and round are written before this return, because they must be stored even when no
    // card has been shown.
    if (mArenaLabLastShowedBanCardList.IsEmpty()) return;
    const XmlNode cards = lab.AppendChild("ShowBanCard");
    for (const int idn : mArenaLabLastShowedBanCardList) Put(cards.AppendChild("Data"), "IDN", idn);
}

}  // namespace zqd
