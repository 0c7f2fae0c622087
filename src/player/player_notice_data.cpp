/*
 * Holds notices and alerts, and remembers on disk which notices were read and which web pages and
 * alarms are marked for the day. Login resets the notices and loads the marks from the account's
 * file; a change to the marks writes the whole file again. Day marks are checked through
 * IsUnmarkedToday, which also throws out those from earlier days. The web pages to show are picked
 * by these marks, in their configured order.
 */
#include "player/player_notice_data.h"

#include "net/packets/account_login.h"
#include "net/packets/purchase.h"
#include "net/packets/social.h"
#include "qjlib/qjx_xml.h"
#include "system/halv_time.h"
#include "system/save/save_data.h"
#include "system/save/save_file.h"
#include "system/shell.h"

namespace zqd {
namespace {

constexpr char NOTICE_SAVED_ROOT_TITLE[] = "NoticeRead";
constexpr char kReadSection[] = "Notice";

// Where a list of day marks stands in the file.
struct MarkSection {
    const char* name;
    const char* key_attribute;
    const char* time_attribute;
};
// These names are the ones in the saved file, so after changing one, the marks saved before are no
// longer found.
constexpr MarkSection kWebViewSection = {"PopupWebView", "url", "lastviewtime"};
constexpr MarkSection kDailyAlarmSection = {"DailyAlarm", "type", "lasttime"};

std::string MarkFilePath() {
    const SaveUserData& account = SaveData::Instance();
    // Each login, platform and world has its own file, so all three have to be set in SaveData
    // before marks are loaded or saved.
    return SaveFile::PathOf(
        Format("noticeread_{0}_{1}_S{2}.dat", account.ThisLoginID, account.ThisLoginPlatform, account.ThisWorldIDN));
}

List<XmlNode> EntriesOf(const XmlNode& root, const char* section_name) {
    const XmlNode section = root.Child(section_name);
    // A missing section reads as no entries. That is a normal case, since WriteMarks leaves out a
    // section without marks.
    return section ? section.Children() : List<XmlNode>();
}

template <class Mark>
void ReadMarks(const XmlNode& root, const MarkSection& section, List<Mark>& marks) {
    for (const XmlNode& entry : EntriesOf(root, section.name)) {
        std::string key = entry.Attribute(section.key_attribute);
        if (key.empty()) continue;
        // The default time is now, so a mark without a time holds for today.
        marks.Add({std::move(key), QJX_XML::ParseAttribute(entry, section.time_attribute, DateTime::Now())});
    }
}

template <class Mark>
void WriteMarks(const XmlNode& root, const MarkSection& section, const List<Mark>& marks) {
    if (marks.IsEmpty()) return;
    const XmlNode parent = root.AppendChild(section.name);
    for (const Mark& mark : marks) {
        const XmlNode entry = parent.AppendChild("Data");
        SaveFile::Put(entry, section.key_attribute, mark.key);
        SaveFile::Put(entry, section.time_attribute, mark.time);
    }
}

// The returned check refers to the key and does not copy it, so it may be used only while that
// string lives.
auto HasKey(const std::string& key) {
    return [&key](const auto& mark) { return mark.key == key; };
}

}  // namespace

void PlayerNoticeData::SetupFromLogin(const G2C_AccountLoginAck& login_packet) {
    mHasNoticeEvent = HasAnyFlag(login_packet.has_flags, eLOGIN_HAS_FLAG::NoticeEvent);
    mNoticeAlertLastIdx = 0;
    mNoticeAlertList.Clear();
    mNoticeEventList = nullptr;
    mNoticeEventDataList.Clear();
    LoadSavedNoticeData();
}

void PlayerNoticeData::AddNoneReadOnceAlert(const Shared<CS_NoticeAlertData>& alert) {
    if (!mNoticeAlertList.Contains(alert)) mNoticeAlertList.Add(alert);
}

void PlayerNoticeData::UpdateNoticeEventList(const SharedRecords<CS_NoticeEventListData>& notices, bool is_reset) {
    mHasNoticeEvent = false;
    // A reset also drops the details fetched so far, and a null list then leaves no list at all.
    // Without a reset the notices are appended and the details stay.
    if (is_reset) {
        mNoticeEventList = notices;
        mNoticeEventDataList.Clear();
    } else if (notices) {
        Ensured(mNoticeEventList).AddRange(*notices);
    }
}

void PlayerNoticeData::UpdateNoticeEventData(const Shared<CS_NoticeEventData>& detail) {
    if (detail) PutLast(mNoticeEventDataList, &CS_NoticeBaseData::notice_idx, detail);
}

Shared<CS_NoticeEventData> PlayerNoticeData::GetNoticeEventData(int64_t notice_idx) const {
    return FirstWith(mNoticeEventDataList, &CS_NoticeBaseData::notice_idx, notice_idx);
}

void PlayerNoticeData::SetNoticeReadOrTake(int64_t notice_idx, bool is_read_only) {
    const auto detail = GetNoticeEventData(notice_idx);
    // Reading alone changes nothing here; the read marks are made by NoticeRead.
    if (detail && !is_read_only) detail->is_reward_taked = true;
}

bool PlayerNoticeData::HasNoticeEvent() const {
    // Unread notices are looked for among the fetched details, not among the entries of
    // mNoticeEventList.
    return mHasNoticeEvent ||
           AnyWhere(mNoticeEventDataList, [&](const auto& detail) { return !IsNoticeAlreadyRead(detail.notice_idx); });
}

int64_t PlayerNoticeData::GetNoticeEventLastIdx() const {
    // Stays 0 for a null or empty list.
    int64_t last_idx = 0;
    for (const auto& notice : OrEmpty(mNoticeEventList)) last_idx = std::max(last_idx, notice->notice_idx);
    return last_idx;
}

bool PlayerNoticeData::IsNoticeAlreadyRead(int64_t notice_idx) const {
    return mNoticeReadSaveList.Exists([&](const auto& mark) { return mark.notice_idx == notice_idx; });
}

void PlayerNoticeData::NoticeRead(int64_t notice_idx) {
    // A second read keeps the time of the first and spares a write of the file.
    if (IsNoticeAlreadyRead(notice_idx)) return;
    mNoticeReadSaveList.Add({notice_idx, HalvTime::REAL_TIME()});
    SaveNoticeData();
}

void PlayerNoticeData::UpdateWebViewConfig(uint8_t max_show_on_login, const SharedRecords<CS_WebViewData>& pages) {
    mWebViewMaxShowOnLogin = max_show_on_login;
    UpdateWebViewConfig(pages);
}

void PlayerNoticeData::AddWebViewTodayNotShow(const std::string& url) {
    if (url.empty()) return;
    // The old mark goes first, so a url has one mark, with the latest time.
    mPopupWebViewTodayNotShowList.RemoveAll(HasKey(url));
    mPopupWebViewTodayNotShowList.Add({url, HalvTime::REAL_TIME()});
    SaveNoticeData();
}

void PlayerNoticeData::ClearWebViewTodayNotShow() {
    ClearMarks(mPopupWebViewTodayNotShowList);
}

bool PlayerNoticeData::EnableWebViewToday(const std::string& url) {
    return IsUnmarkedToday(mPopupWebViewTodayNotShowList, url);
}

Records<CS_WebViewData> PlayerNoticeData::OrderedWebViews() const {
    // Sorting works on a copy, so the held list keeps its order.
    Records<CS_WebViewData> pages = OrEmpty(mWebViewDataList);
    SortRecords(pages, [](const CS_WebViewData& page) { return page.order; });
    return pages;
}

SharedList<std::string> PlayerNoticeData::GetPackageWebViewUrls() const {
    // Null means that no pages are held; an empty list means that none of them is a purchase view.
    if (IsNullOrEmpty(mWebViewDataList)) return nullptr;
    List<std::string> urls;
    for (const auto& page : OrderedWebViews()) {
        if (page->is_purchase_view) urls.Add(page->url);
    }
    return ShareList(std::move(urls));
}

SharedList<std::string> PlayerNoticeData::GetEnableWebViewUrls(eWebViewCondition, std::string_view, bool is_login,
                                                               SharedList<std::string>& ncafe_urls) {
    // Stays null when no ordinary page is open today. If one is but is_login is false, the list
    // exists and is empty.
    SharedList<std::string> urls;
    for (const auto& page : OrderedWebViews()) {
        if (page->url.starts_with(Shell::URL_NCAFE_PREFIX)) {
            // Marks for these pages are looked up under the url with the day added, so a mark made
            // with the plain url does not hide them. The url handed out is still the plain one.
            const std::string dated_url = page->url + "_" + HalvTime::REAL_TIME().ToString("yyyyMMdd");
            if (EnableWebViewToday(dated_url)) Ensured(ncafe_urls).Add(page->url);
        } else if (EnableWebViewToday(page->url)) {
            List<std::string>& shown = Ensured(urls);
            // The limit counts in page order: with a limit of 2 and three open pages, the first
            // two are given. Pages with the prefix above do not use it up.
            if (is_login && shown.Count() < mWebViewMaxShowOnLogin) shown.Add(page->url);
        }
    }
    return urls;
}

void PlayerNoticeData::AddDailyAlarmData(const std::string& type) {
    if (type.empty()) return;
    const int index = mDailyAlarmList.FindIndex(HasKey(type));
    // A mark made today is left alone and nothing is written. An older one gets a new time, and a
    // missing one is added.
    if (index >= 0 && HalvTime::CalcDaysFromNow(mDailyAlarmList[index].time) <= 0) return;
    (index < 0 ? mDailyAlarmList.Add({type, {}}) : mDailyAlarmList[index]).time = HalvTime::REAL_TIME();
    SaveNoticeData();
}

void PlayerNoticeData::ClearDailyAlarmData() {
    ClearMarks(mDailyAlarmList);
}

void PlayerNoticeData::ClearDailyAlarmData(const std::string& type) {
    // The file is written only if a mark was removed.
    if (mDailyAlarmList.RemoveAll(HasKey(type)) > 0) SaveNoticeData();
}

bool PlayerNoticeData::IsEnableDailyAlarmData(const std::string& type) {
    return IsUnmarkedToday(mDailyAlarmList, type);
}

bool PlayerNoticeData::IsUnmarkedToday(List<DayMark>& marks, const std::string& key) {
    // Drops the marks of earlier days whichever key is asked for, so a mere question can write the
    // file. A mark from yesterday is 1 day old and goes, which frees its key again; one from today
    // is 0 days old and stays.
    if (marks.RemoveAll([](const DayMark& mark) { return HalvTime::CalcDaysFromNow(mark.time) > 0; }) > 0)
        SaveNoticeData();
    return !marks.Exists(HasKey(key));
}

void PlayerNoticeData::ClearMarks(List<DayMark>& marks) {
    if (marks.IsEmpty()) return;
    marks.Clear();
    SaveNoticeData();
}

void PlayerNoticeData::LoadSavedNoticeData() {
    // Cleared before reading, so that the marks of an earlier account do not stay when this one
    // has no file yet.
    mNoticeReadSaveList.Clear();
    mPopupWebViewTodayNotShowList.Clear();
    mDailyAlarmList.Clear();
    const XmlNode root = SaveFile::Read(MarkFilePath(), NOTICE_SAVED_ROOT_TITLE);
    if (!root) return;

    for (const XmlNode& entry : EntriesOf(root, kReadSection)) {
        const auto notice_idx = QJX_XML::ParseAttribute<int64_t>(entry, "notice_idx", 0);
        // A missing number reads as 0, and such an entry is skipped.
        if (notice_idx == 0) continue;
        // Without a time the notice still counts as read, but MinValue is older than a month, so
        // the next save leaves it out.
        mNoticeReadSaveList.Add({notice_idx, QJX_XML::ParseAttribute(entry, "read_time", DateTime::MinValue())});
    }
    ReadMarks(root, kWebViewSection, mPopupWebViewTodayNotShowList);
    ReadMarks(root, kDailyAlarmSection, mDailyAlarmList);
}

void PlayerNoticeData::SaveNoticeData() const {
    const XmlDocument document;
    const XmlNode root = document.AppendChild(NOTICE_SAVED_ROOT_TITLE);
    const XmlNode read_marks = root.AppendChild(kReadSection);
    // Read marks older than a month are left out of the file, which keeps it from growing without
    // end. They stay in memory until the next load.
    const DateTime oldest = HalvTime::REAL_TIME().AddMonths(-1);
    for (const NoticeReadSaveData& mark : mNoticeReadSaveList) {
        if (mark.read_time < oldest) continue;
        const XmlNode entry = read_marks.AppendChild("Data");
        SaveFile::Put(entry, "notice_idx", mark.notice_idx);
        SaveFile::Put(entry, "read_time", mark.read_time);
    }
    // The day marks are written without an age check, since IsUnmarkedToday removes the old ones.
    WriteMarks(root, kWebViewSection, mPopupWebViewTodayNotShowList);
    WriteMarks(root, kDailyAlarmSection, mDailyAlarmList);
    SaveFile::Write(MarkFilePath(), document);
}

}  // namespace zqd
