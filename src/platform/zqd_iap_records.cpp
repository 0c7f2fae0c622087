/*
 * Keeps the pending purchases in a list and mirrors them in one XML file for each login, platform
 * and world. LoadSavedData picks the file and fills the list; after that a change edits the list
 * and DoSave writes the whole of it again, unless the caller batches several changes and saves
 * once itself. Store data enters through the adders, which map each store's fields onto one record
 * layout and end in AddSavedData. The editor reads and writes plain XML, other builds an encrypted
 * file.
 */
#include "base/files.h"
#include "base/format.h"
#include "base/log.h"
#include "base/xml.h"
#include "net/packets/purchase.h"
#include "platform/zqd_iap.h"
#include "qjlib/qjx_file.h"
#include "qjlib/qjx_path.h"
#include "qjlib/qjx_xml.h"
#include "system/global_data.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"

namespace zqd {

namespace {

using Data = ZQDIAP::IAPSaveData;

// A file with another root counts as unreadable and is set aside, so a new name here would leave
// saved purchases behind.
constexpr const char* kRoot = "SavedIAP2";
// Load and Save both walk this table, so the two cannot drift apart. A renamed attribute would no
// longer be found in files already written. result_json is kept as the node's text instead, and
// is_restore is not stored.
constexpr std::pair<const char*, std::string Data::*> kAttributes[] = {{"product", &Data::product_id},
                                                                       {"transaction", &Data::transaction_id},
                                                                       {"payload", &Data::payload},
                                                                       {"token", &Data::token},
                                                                       {"signature", &Data::signature},
                                                                       {"receipt", &Data::receipt},
                                                                       {"localized_price", &Data::localized_price}};

// Takes copies, since ConsumeOne passes references into the very record that is being removed.
auto Identified(std::string product, std::string transaction, std::string payload) {
    return [=](const ZQDIAP::Pending& record) {
        return record->product_id == product && record->transaction_id == transaction && record->payload == payload;
    };
}

XmlNode ReadRoot(const std::string& path) {
    const auto document = QJX_XML::SafeLoad(
        GlobalData::IsEditor() ? QJX_XML::LoadXmlFromFile(path)
                               : QJX_XML::LoadXmlFromEncryptFile(path, GlobalData::Instance().GET_EKEY()));
    return document ? document->Child(kRoot) : XmlNode();
}

// The file may hold paid purchases, so no earlier copy is overwritten either.
void SetAside(const std::string& path) {
    std::string aside = path + ".unreadable";
    // For a.dat the names tried are a.dat.unreadable, a.dat.unreadable2, a.dat.unreadable3 and so
    // on, up to the first free one.
    for (int copy = 2; FileExists(aside); ++copy) aside = Format("{0}.unreadable{1}", path, copy);
    LogFailures([&] { RenameFile(path, aside); });
}

}  // namespace

void Data::Load(const XmlNode& node) {
    for (const auto& [name, field] : kAttributes) this->*field = node.Attribute(name);
    result_json = node.InnerText();
}

void Data::Save(const XmlNode& node) const {
    for (const auto& [name, field] : kAttributes) node.SetAttribute(name, this->*field);
    node.SetInnerText(result_json);
}

Shared<P_InAppPurchaseData> Data::ToPacket() const {
    auto entry = MakeShared<P_InAppPurchaseData>();
    entry->product_id = product_id;
    entry->transaction_id = transaction_id;
    entry->payload = payload;
    entry->token = token;
    entry->receipt = receipt;
    entry->signature = signature;
    entry->localize_price = localized_price;
    return entry;
}

void ZQDIAP::LoadSavedData() {
    const SaveUserData& user = SaveData::Instance();
    // Login 42 in world 7 gives saveiap_42_, the platform, then _S7.dat, so another world has a
    // list of its own.
    const std::string name =
        Format("saveiap_{0}_{1}_S{2}.dat", user.ThisLoginID, user.ThisLoginPlatform, user.ThisWorldIDN);
    mFilePath = QJX_Path::GetDocumentsFilePath(QJX_File::ValidFileNameConvert(name, '_'));
    // Emptied before any save below, or the records of the login before would be written to this
    // one's file.
    mSavedIAPList.Clear();
    if (!FileExists(mFilePath)) return DoSave();

    const XmlNode root = ReadRoot(mFilePath);
    if (!root) {
        // Has to come before DoSave, which writes an empty list to the same path.
        SetAside(mFilePath);
        return DoSave();
    }
    for (const XmlNode& node : root.Children("Data")) {
        const auto record = MakeShared<IAPSaveData>();
        record->Load(node);
        if (record->IsValid()) mSavedIAPList.Add(record);
    }
}

void ZQDIAP::DoSave() const {
    if (mFilePath.empty()) return LogWarning("Pending purchases cannot be saved before a login");
    const XmlDocument document;
    const XmlNode root = document.AppendChild(kRoot);
    for (const Pending& record : mSavedIAPList) record->Save(root.AppendChild("Data"));
    // A file that cannot be written is only reported: the list stays and goes out with the next change.
    bool saved = false;
    // AddSavedData saves between the payment and the request to the server, so an exception that
    // got out of here would keep the receipt from being sent. After an exception `saved` is still
    // false and both warnings appear.
    try {
        MakeFolder(FolderOf(mFilePath));
        // The choice must match ReadRoot, or the next load takes the file for unreadable.
        saved = GlobalData::IsEditor()
                    ? QJX_XML::SaveXmlDocToFile(mFilePath, document)
                    : QJX_XML::SaveXmlDocToEncryptFile(mFilePath, document, GlobalData::Instance().GET_EKEY());
    } catch (const std::exception& failure) {
        LogWarning(failure.what());
    }
    if (!saved) LogWarning("Pending purchases were not saved");
}

ZQDIAP::Pending ZQDIAP::FindSavedData(const P_InAppPurchaseData& entry) const {
    return mSavedIAPList.Find(Identified(entry.product_id, entry.transaction_id, entry.payload));
}

ZQDIAP::Pending ZQDIAP::AddSavedData(Text product, Text transaction, Text payload, Text json, Text token,
                                     Text signature, Text receipt, bool is_restore, bool is_batch) {
    // Built by position in the order of IAPSaveData's fields. The price text is looked up now and
    // stays with the record, also after a reload.
    const auto record = MakeShared<IAPSaveData>(IAPSaveData{product, transaction, payload, json, token, signature,
                                                            receipt, is_restore, GetProductLocalizePrice(product)});
    // Batched, so that the single DoSave below covers the removal and the addition.
    RemoveSavedData(product, transaction, payload, true);
    mSavedIAPList.Add(record);
    if (!is_batch) DoSave();
    return record;
}

ZQDIAP::Pending ZQDIAP::AddSaveData_Google(const BillingClient::Purchase& purchase, bool is_restore, bool is_batch) {
    // The JSON goes in twice: result_json stays in the local file, while the copy in receipt is
    // what ToPacket sends.
    return AddSavedData(purchase.sku, purchase.order_id, purchase.developer_payload, purchase.json, purchase.token,
                        purchase.signature, purchase.json, is_restore, is_batch);
}

ZQDIAP::Pending ZQDIAP::AddSaveData_Apple(const AppStore::Transaction& paid, Text payload, bool is_restore,
                                          bool is_batch) {
    // The signature field carries the user name here, and the payload comes from the caller.
    return AddSavedData(paid.product_id, paid.transaction_id, payload, "", "", paid.user_name, paid.receipt, is_restore,
                        is_batch);
}

ZQDIAP::Pending ZQDIAP::AddSaveData_QuickSDK(Text product, Text order, Text extra, Text developer_order,
                                             bool is_restore, bool is_batch) {
    return AddSavedData(product, order, extra, "", "", "", developer_order, is_restore, is_batch);
}

ZQDIAP::Pending ZQDIAP::AddSaveData_OneStroe(Text product, Text transaction, Text payload, Text json, Text receipt,
                                             bool is_restore, bool is_batch) {
    return AddSavedData(product, transaction, payload, json, "", "", receipt, is_restore, is_batch);
}

ZQDIAP::Pending ZQDIAP::AddSaveData_Naver(Text product, Text transaction, Text payload, Text json, bool is_restore,
                                          bool is_batch) {
    // The JSON is kept in the file but not sent, as ToPacket leaves result_json out.
    return AddSavedData(product, transaction, payload, json, "", "", "", is_restore, is_batch);
}

ZQDIAP::Pending ZQDIAP::AddSaveData_CultureLand(Text product, Text control_code, Text payload, Text json,
                                                bool is_restore, bool is_batch) {
    return AddSavedData(product, control_code, payload, json, "", "", "", is_restore, is_batch);
}

ZQDIAP::Pending ZQDIAP::AddSaveData_HMS(Text product, Text order, Text request, Text merchant, bool is_restore,
                                        bool is_batch) {
    return AddSavedData(product, order, request, "", "", "", merchant, is_restore, is_batch);
}

ZQDIAP::Pending ZQDIAP::AddSaveData_YSDK(Text product, Text extension, Text reserve, Text json, int /*pay_channel*/,
                                         bool is_restore, bool is_batch) {
    // pay_channel is not kept, so two calls that differ in it alone give one record.
    return AddSavedData(product, extension, reserve, json, "", "", "", is_restore, is_batch);
}

void ZQDIAP::RemoveSavedData(Text product, Text transaction, Text payload, bool is_batch) {
    mSavedIAPList.RemoveAll(Identified(product, transaction, payload));
    if (!is_batch) DoSave();
}

void ZQDIAP::RemoveSavedData(Text product, bool is_batch) {
    // Copies the product id for the same reason as Identified: it may belong to a record that
    // goes.
    mSavedIAPList.RemoveAll([product](const Pending& record) { return record->product_id == product; });
    if (!is_batch) DoSave();
}

void ZQDIAP::RemoveSaveDataAll() {
    mSavedIAPList.Clear();
    DoSave();
}

}  // namespace zqd
