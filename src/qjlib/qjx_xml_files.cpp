#include <fstream>

#include "base/files.h"
#include "base/partial_file.h"
#include "base/resources.h"
#include "core/debug.h"
#include "core/des_cipher.h"
#include "qjlib/qjx_text.h"
#include "qjlib/qjx_xml.h"

namespace zqd {
namespace {

constexpr const char* kInvalidKey = "invalid key : key length must be 8!";

using Key = std::optional<std::string_view>;

Bytes EncodeText(std::string_view text) {
    return text.empty() ? Bytes() : ToBytes("\xEF\xBB\xBF" + std::string(text));
}

std::string DecodeText(Bytes bytes) {
    const bool big_endian = AsText(bytes).starts_with("\xFE\xFF");
    if (!big_endian && !AsText(bytes).starts_with("\xFF\xFE")) return ToValidUtf8(WithoutByteOrderMark(AsText(bytes)));
    for (size_t i = 0; big_endian && i + 1 < bytes.size(); i += 2) std::swap(bytes[i], bytes[i + 1]);
    return QJX_Text::ConvertUnicodeBytesToString(ByteSpan(bytes).subspan(2));
}

bool FailedWhileWriting(const FileError& failure) {
    return failure.IsDiskFull() || failure.Code() == std::errc::io_error || failure.Code() == std::errc::file_too_large;
}

// Returns why the text could not be written, or the empty text. A file that cannot even be created throws.
std::string WriteText(const std::string& path, std::string_view text, Key key) {
    try {
        const Bytes plain = EncodeText(text);
        PartialFile::Rewrite(path, key ? des::Encrypt(plain, *key) : plain);
        return {};
    } catch (const FileError& failure) {
        if (!FailedWhileWriting(failure)) throw;
        return failure.what();
    } catch (const Error& failure) {
        return failure.what();
    }
}

bool Save(const std::string& path, std::string_view text, Key key) {
    const std::string failure = WriteText(path, text, key);
    if (!failure.empty()) Debug::LogWarning(failure);
    return failure.empty();
}

void RequireFolderOf(const std::string& path) {
    if (const std::string folder = FolderOf(path); !folder.empty() && !FolderExists(folder)) {
        throw FileError("create", path, std::make_error_code(std::errc::no_such_file_or_directory));
    }
}

std::string ToXml(XmlRecord& record) {
    const XmlDocument document;
    XmlFields::Write(document.AppendChild(record.XmlName()), record);
    return document.ToString();
}

}  // namespace

bool QJX_XML::SaveXmlDocToFile(const std::string& filepath, const XmlDocument& doc) {
    return Save(filepath, doc.ToString(), std::nullopt);
}

bool QJX_XML::SaveXmlDocToEncryptFile(const std::string& filepath, const XmlDocument& doc, std::string_view key) {
    return Save(filepath, doc.ToString(), key);
}

bool QJX_XML::SaveXmlToFile(const std::string& filepath, std::string_view xml) {
    return Save(filepath, xml, std::nullopt);
}

bool QJX_XML::SaveXmlToEncryptFile(const std::string& filepath, std::string_view xml, std::string_view key) {
    return Save(filepath, xml, key);
}

std::string QJX_XML::LoadXmlFromFile(const std::string& filePath) {
    return LoadText(filePath, std::nullopt);
}

std::string QJX_XML::LoadXmlFromEncryptFile(const std::string& filePath, std::string_view key) {
    if (des::HasKeyLength(key)) return LoadText(filePath, key);
    _errorString = kInvalidKey;
    return {};
}

std::string QJX_XML::LoadText(const std::string& path, Key key) {
    _errorString.clear();
    if (!FileExists(path)) {
        _errorString = Format("File({0}) does not exists", path);
        return {};
    }
    if (!std::ifstream(path)) throw FileError("open", path);
    try {
        Bytes bytes = ReadFile(path);
        return DecodeText(key && !bytes.empty() ? des::Decrypt(bytes, *key) : std::move(bytes));
    } catch (const Error& failure) {
        Debug::LogWarning(failure.what());
        _errorString = failure.what();
        return {};
    }
}

std::string QJX_XML::LoadXmlFromResource(std::string_view resourcePath, std::string_view txtName) {
    _errorString.clear();
    if (std::optional<Bytes> bytes = Resources::Load(std::string(resourcePath).append(txtName)))
        return DecodeText(*std::move(bytes));
    _errorString = Format("Resource({0}) does not exists", txtName);
    return {};
}

bool QJX_XML::ReadRecord(std::string_view source, std::string_view text, XmlRecord& record) {
    if (const size_t declaration = text.find("<?xml"); declaration != std::string_view::npos)
        text.remove_prefix(declaration);
    try {
        const XmlNode root = XmlDocument::Parse(text).Root();
        if (root.Name() != record.XmlName()) throw Error(Format("<{0}> was not expected", root.Name()));
        _errorString = XmlFields::Read(root, record);
    } catch (const Error& failure) {
        _errorString = failure.what();
    }
    if (_errorString.empty()) return true;
    _errorString.append("::").append(source);
    return false;
}

bool QJX_XML::SerializeObjectToText(XmlRecord& obj, std::string& text) {
    _serializeErrorString.clear();
    try {
        text = ToXml(obj);
        return true;
    } catch (const Error& failure) {
        _serializeErrorString = failure.what();
        return false;
    }
}

bool QJX_XML::SerializeObjectToFile(const std::string& path, XmlRecord& obj) {
    std::string text;
    if (!SerializeObjectToText(obj, text)) return false;
    RequireFolderOf(path);
    _serializeErrorString = WriteText(path, text, std::nullopt);
    return _serializeErrorString.empty();
}

bool QJX_XML::SerializeEncryptObject(const std::string& path, XmlRecord& obj, std::string_view key) {
    if (!des::HasKeyLength(key)) {
        _serializeErrorString = kInvalidKey;
        return false;
    }
    RequireFolderOf(path);
    std::string text;
    try {
        text = ToXml(obj);
    } catch (const Error& failure) {
        Debug::LogWarning(failure.what());
        return false;
    }
    return Save(path, text, key);
}

}  // namespace zqd
