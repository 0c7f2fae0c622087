/*
 * Keeps the support questions of one account and world in memory and in an XML file of their own.
 * Load compares the path for the current account with mLoadedPath and reads only when they differ,
 * so a switch of account is noticed at the next call of any method. AddData changes the list in
 * memory, and Save then writes the whole file anew.
 */
#include "system/save/save_customer_service_data.h"

#include "qjlib/qjx_xml.h"
#include "system/save/save_data.h"
#include "system/save/save_file.h"

namespace zqd {
namespace {

constexpr const char* kRootName = "SaveCS";

std::string CurrentPath() {
    const SaveUserData& account = SaveData::Instance();
    return SaveFile::PathOf(Format("save_cs_{0}_{1}_S{2}.dat{3}", account.ThisLoginID, account.ThisLoginPlatform,
                                   account.ThisWorldIDN, SaveFile::RegionSuffix()));
}

}  // namespace

void SaveCustomerServiceData::Load() {
    const std::string path = CurrentPath();
    // The path is stored before the read, so a missing or damaged file counts as loaded too and is
    // not tried at every call.
    if (std::exchange(mLoadedPath, path) == path) return;

    const XmlNode root = SaveFile::Read(path, kRootName);
    mLastSavedEmail = root.Attribute("LastEmail");
    mSavedList.Clear();
    for (const XmlNode& node : root.Children("Data")) {
        const int category = QJX_XML::ParseAttribute(node, "Category", -1);
        // An entry whose category is missing or negative is dropped.
        if (category < 0) continue;
        mSavedList.Add({category, node.InnerText(), node.Attribute("Email"),
                        QJX_XML::ParseAttribute(node, "LocalTime", DateTime::MinValue()),
                        QJX_XML::ParseAttribute(node, "ServerTIme", DateTime::MinValue())});
    }
    // AddData removes the entry at index 0 as the oldest, which relies on this order.
    mSavedList.Sort([](const auto& a, const auto& b) { return a.submit_server_time < b.submit_server_time; });
}

void SaveCustomerServiceData::Save() {
    // After a switch of account this replaces the list, so the questions of one account do not end
    // up in the file of another.
    Load();
    const XmlDocument document;
    const XmlNode root = document.AppendChild(kRootName);
    SaveFile::Put(root, "LastEmail", mLastSavedEmail);
    for (const SavedContentsData& question : mSavedList) {
        const XmlNode node = root.AppendChild("Data");
        SaveFile::Put(node, "Category", question.category_idn);
        SaveFile::Put(node, "Email", question.email);
        SaveFile::Put(node, "LocalTime", question.submit_local_time);
        // Load reads the attribute by this very spelling, so both must change together.
        SaveFile::Put(node, "ServerTIme", question.submit_server_time);
        node.SetInnerText(question.contents);
    }
    SaveFile::Write(mLoadedPath, document);
}

void SaveCustomerServiceData::AddData(SavedContentsData data, int max_count) {
    Load();
    mLastSavedEmail = data.email;
    mSavedList.Add(std::move(data));
    // With a max_count of 3 and three questions held, the fourth pushes out the first.
    if (mSavedList.Count() > max_count) mSavedList.RemoveAt(0);
    Save();
}

const std::string& SaveCustomerServiceData::LastSavedEmail() {
    Load();
    return mLastSavedEmail;
}

const List<SaveCustomerServiceData::SavedContentsData>& SaveCustomerServiceData::SavedList() {
    Load();
    return mSavedList;
}

}  // namespace zqd
