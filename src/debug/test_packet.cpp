#include "debug/test_packet.h"

#include "base/error.h"
#include "base/files.h"
#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "client/network.h"
#include "client/network_handler.h"
#include "client/patch/zqd_patch.h"
#include "core/log.h"
#include "engine/debug_gui/debug_gui.h"
#include "engine/device/device_facts.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_root.h"
#include "net/codec/packet_registry.h"
#include "net/packets/card.h"
#include "net/packets/dungeon.h"
#include "net/packets/packet_ids.h"
#include "player/player_data.h"
#include "qjlib/qjx_path.h"
#include "qjlib/qjx_text.h"
#include "shell/zqd_login.h"
#include "system/app_settings.h"
#include "tables/config_manager.h"

namespace zqd {

namespace {

constexpr float kTopHeight = 150;
constexpr float kListWidth = 400;
constexpr float kIndent = 20;
constexpr float kFieldWidth = 100;
constexpr const char* kMasked = "****";

std::string TrueFalse(bool value) {
    return value ? "True" : "False";
}

std::string FullNameOf(const VRL::RecordType& type) {
    return std::string("zqd.") + type.name;
}

// The type's name with the namespace it lives in.
std::string FullNameOf(const VRL::ValueType& type) {
    using VRL::ValueKind;
    if (type.enumeration) return "zqd." + std::string(type.enumeration().Name());
    switch (type.kind) {
        case ValueKind::Record: return FullNameOf(*type.record);
        case ValueKind::Holder: return FullNameOf(*type.element);
        case ValueKind::List: return "zqd.List<" + TestPacket::TypeShortName(FullNameOf(*type.element)) + ">";
        case ValueKind::Dictionary: return "zqd.Dictionary";
        case ValueKind::Stream: return "zqd.Bytes";
        case ValueKind::String: return "std.string";
        case ValueKind::Datetime: return "zqd.DateTime";
        case ValueKind::Version: return "zqd.Version";
        case ValueKind::Boolean: return "bool";
        case ValueKind::Single: return "float";
        case ValueKind::Double: return "double";
        case ValueKind::SByte: return "int8";
        case ValueKind::Byte: return "uint8";
        case ValueKind::Int16: return "int16";
        case ValueKind::UInt16: return "uint16";
        case ValueKind::Int32: return "int32";
        case ValueKind::UInt32: return "uint32";
        case ValueKind::Int64: return "int64";
        case ValueKind::UInt64: return "uint64";
        default: return "value";
    }
}

// The last `count` bytes, not beginning inside a character.
std::string LastCharacters(const std::string& text, size_t count) {
    if (text.size() <= count) return text;
    size_t from = text.size() - count;
    while (from < text.size() && (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80) ++from;
    return text.substr(from);
}

}  // namespace

ZQD_DESCRIBE(TestPacket) {
    ZQD_FIELDS(m_ServiceType);
}

TestPacket::TestPacket() = default;
TestPacket::~TestPacket() = default;

std::string TestPacket::TypeShortName(const std::string& full_name) {
    const size_t dot = full_name.rfind('.');
    if (dot == std::string::npos || dot == 0) return full_name;
    return full_name.substr(dot + 1);
}

Shared<VRL::Packet> TestPacket::C2G_WorldDungeonStageClearCheck_Maker() {
    const auto packet = MakeShared<C2G_WorldDungeonStageClearCheck>();
    packet->dungeon_idn_list = {1, 2, 3, 4};
    return packet;
}

Shared<VRL::Packet> TestPacket::C2G_CardExtractionPackage_Maker() {
    const auto packet = MakeShared<C2G_CardExtractionPackage>();
    packet->card_idn_list = {1, 3, 5, 6, 8, 9};
    return packet;
}

void TestPacket::AddGamePacketSender(const VRL::RecordType& type, Delegate<Shared<VRL::Packet>()> packetMaker) {
    mGamePacketSenders.Add(std::make_shared<PacketSender>(type, VRL::ServerType::GameServer, std::move(packetMaker)));
}

// They go out on the login connection, which is the one that is up while their list can be used.
void TestPacket::AddLoginPacketSender(const VRL::RecordType& type) {
    mLoginPacketSenders.Add(std::make_shared<PacketSender>(type, VRL::ServerType::LoginServer));
}

void TestPacket::PacketHandlerInit() {
    const VRL::RecordType& stage_check = C2G_WorldDungeonStageClearCheck::kType;
    const VRL::RecordType& extraction = C2G_CardExtractionPackage::kType;
    for (const VRL::RecordType* type : VRL::PacketRegistry::All()) {
        const std::string_view name = type->name;
        if (name.starts_with("C2L_")) AddLoginPacketSender(*type);
        if (!name.starts_with("C2G_")) continue;
        if (type == &stage_check) {
            AddGamePacketSender(*type, Unowned([] { return C2G_WorldDungeonStageClearCheck_Maker(); }));
        } else if (type == &extraction) {
            AddGamePacketSender(*type, Unowned([] { return C2G_CardExtractionPackage_Maker(); }));
        } else {
            AddGamePacketSender(*type);
        }
    }
}

void TestPacket::OnStart() {
    const Vector2 screen = UIRoot::ViewSize();
    mScreenSizeRect = {0, 0, screen.x, screen.y};
    mTopRect = {0, 0, screen.x, kTopHeight};
    mLeftRect = {0, kTopHeight, screen.x / 2, screen.y - kTopHeight};
    mRightRect = {mLeftRect.width, kTopHeight, screen.x / 2, screen.y - kTopHeight};
    OpenLogFile();

    GlobalData::g_LoginPlatform = LoginPlatform::ID_PW;
    GlobalData::g_ServiceType = m_ServiceType;
    ConfigManager::Instance().FirstInit();
    ConfigManager::Instance().Init();
    ConfigManager::Instance().Reload();
    Network::Instance().Init();
    ZQDLogin::Instance().Init(true);
    PacketHandlerInit();
    VRL::Log::_Log = Bind(this, &TestPacket::WriteLog);

    mWaitResponse = true;
    StartRoutine(RunPatch());
}

Routine TestPacket::RunPatch() {
    co_await ZQDPatch::Instance().Begin(false, Bind(this, &TestPacket::OnPatchInfoCallback));
}

void TestPacket::OpenLogFile() {
    mLogFileName =
        QJX_Path::GetDocumentsFilePath("TestPacketLog_" + DateTime::Now().ToString("yyyyMMddHHmmss") + ".log");
    if (FileExists(mLogFileName)) RemoveFile(mLogFileName);
    mLogStreamWriter = std::make_unique<std::ofstream>(mLogFileName, std::ios::binary | std::ios::trunc);
    if (!*mLogStreamWriter) {
        LogWarning("The packet log cannot be written: " + mLogFileName);
        mLogStreamWriter.reset();
        return;
    }
    *mLogStreamWriter << "\xEF\xBB\xBF";
}

void TestPacket::CloseLogFile() {
    if (!mLogStreamWriter) return;
    mLogStreamWriter->flush();
    if (!*mLogStreamWriter) LogWarning("The packet log failed as it closed: " + mLogFileName);
    mLogStreamWriter.reset();
}

void TestPacket::OnDestroyed() {
    CloseLogFile();
    VRL::Log::_Log = {};
    DebugGuiComponent::OnDestroyed();
}

void TestPacket::OnUpdate() {
    Network::Instance().UpdateNetwork();
}

void TestPacket::WriteLog(const std::string& log) {
    std::string line = log;
    for (const std::string& secret : mSecrets) line = Replace(line, secret, kMasked);
    mLogStrings += line + "\n";
    if (!mLogStreamWriter) return;
    *mLogStreamWriter << line << "\n";
    mLogStreamWriter->flush();
    if (!*mLogStreamWriter) {
        LogWarning("The packet log failed: " + mLogFileName);
        mLogStreamWriter->clear();
    }
}

void TestPacket::ClearLog() {
    mLogStrings.clear();
}

void TestPacket::OnPatchInfoCallback(bool complete, float /*progress*/, const std::string& error) {
    if (!complete) {
        if (!error.empty()) {
            mServerLog = error;
            mWaitResponse = false;
        }
        return;
    }
    if (ZQDPatch::Instance().GetNotice()) {
        mWaitResponse = false;
        return;
    }
    StartRoutine(ZQDPatch::Instance().CheckPatchInfo({}, Bind(this, &TestPacket::OnPatchComplete), {}));
}

void TestPacket::OnPatchComplete(const std::string& /*error*/, bool /*retry*/) {
    mWaitResponse = false;
    ZQDPatch::Instance().Clear();
}

void TestPacket::ConnectToLogin() {
    ClearLog();
    mWaitResponse = true;
    const AppSettings& settings = AppSettings::Current();
    std::string key;
    if (!QJX_Text::DESEncrypt(settings.debug_login_password, settings.login_password_key, key)) {
        WriteLog("The test password cannot be enciphered");
        mWaitResponse = false;
        return;
    }
    mSecrets = {settings.debug_login_password, key};
    ZQDLogin::Instance().PlatformLogin(settings.debug_login_id, key, settings.debug_login_id, eLoginTypeFlag::Normal,
                                       LoginPlatform::ID_PW, Bind(this, &TestPacket::OnLoginHandler));
}

// A failed login frees the lists again, so that the developer can try once more.
void TestPacket::OnLoginHandler(bool success, eLoginProgress progress, VRL::DisconnectErrorCode code,
                                const std::string& message) {
    if (!success) {
        mWaitResponse = false;
        WriteLog(Format("Login failed at {0}: [{1}] {2}", progress, code, message));
        return;
    }
    if (progress != eLoginProgress::Finished && progress != eLoginProgress::FastFinished) return;
    mWaitResponse = false;
    NetworkHandler::Instance().OnServerDisconnectedHandler = Bind(this, &TestPacket::OnServerDisconnected);
}

void TestPacket::OnServerDisconnected(VRL::ServerType type, VRL::DisconnectErrorCode code, const std::string& message) {
    mServerLog = Format("[{0}] {1}:{2}", type, message, code);
}

void TestPacket::DrawLabel(DebugGui& gui, const std::string& text, float width) {
    gui.Label(text, width);
}

bool TestPacket::DrawButton(DebugGui& gui, const std::string& text, float width) {
    return gui.Button(text, width, DebugGui::kLineHeight);
}

void TestPacket::OnGUI(DebugGui& gui) {
    gui.Box(mTopRect);
    gui.Box(mLeftRect);
    gui.Box(mRightRect);

    Network& network = Network::Instance();
    gui.BeginArea({mTopRect.x + 8, mTopRect.y + 4, mTopRect.width - 16, mTopRect.height - 8});
    gui.BeginHorizontal();
    DrawLabel(gui, Format("Packet Version:{0}", PacketVersion::Version));
    DrawLabel(gui, Format("  Wait Response:{0}", TrueFalse(mWaitResponse)));
    if (DrawButton(gui, "Open Log File", 200)) DeviceFacts::OpenFile(mLogFileName);
    gui.EndHorizontal();

    gui.BeginHorizontal();
    DrawLabel(gui, "Service : " + EnumName(GlobalData::g_ServiceType), 120);
    if (network.IsLoginConnected() || network.IsGameConnected()) {
        DrawLabel(gui, Format("Connected: Login:{0} Game:{1}", TrueFalse(network.IsLoginConnected()),
                              TrueFalse(network.IsGameConnected())));
        if (DrawButton(gui, "Logout", 160)) network.DisconnectAll(VRL::DisconnectErrorCode::Normal, "");
    } else if (DrawButton(gui, "Login Connect", 200)) {
        ConnectToLogin();
    }
    gui.EndHorizontal();

    gui.BeginHorizontal();
    DrawLabel(gui, "Server Type:", 100);
    for (const EnumInfo::Member& member : EnumInfoOf<VRL::ServerType>().Members()) {
        const auto type = static_cast<VRL::ServerType>(member.value);
        const Color tint = type == mCurrentServerPacketType ? DebugGui::kGreen : DebugGui::kPlain;
        if (gui.Button(member.name, 150, DebugGui::kLineHeight, tint)) mCurrentServerPacketType = type;
    }
    gui.EndHorizontal();
    // However many currencies there are, their line stays inside the pane.
    gui.FittedLabel(Replace(TrimEnd(PlayerData::Instance().PointDebug()), "\n", "  "));
    gui.EndArea();

    gui.BeginArea({mLeftRect.x + 8, mLeftRect.y + 8, mLeftRect.width - 16, mLeftRect.height - 16});
    if (mCurrentServerPacketType == VRL::ServerType::GameServer) {
        mGamePacketScroll =
            DrawPacketScrollView(gui, "Game Packets", mGamePacketScroll, mGamePacketSenders, network.IsGameConnected());
    } else if (mCurrentServerPacketType == VRL::ServerType::LoginServer) {
        mLoginPacketScroll = DrawPacketScrollView(gui, "Login Packets", mLoginPacketScroll, mLoginPacketSenders,
                                                  network.IsLoginConnected());
    }
    gui.EndArea();

    gui.BeginArea({mRightRect.x + 8, mRightRect.y + 8, mRightRect.width - 16, mRightRect.height - 16});
    gui.BeginHorizontal();
    DrawLabel(gui, "Send and Receive Packet Log");
    if (DrawButton(gui, "Clear", 120)) ClearLog();
    gui.EndHorizontal();
    gui.TextArea(mServerLog);
    if (mLogStrings.size() > kShownLog) mLogStrings = LastCharacters(mLogStrings, kShownLog);
    mLogScroll = gui.BeginScrollView(mLogScroll);
    gui.TextArea(mLogStrings);
    gui.EndScrollView();
    gui.EndArea();
}

Vector2 TestPacket::DrawPacketScrollView(DebugGui& gui, const std::string& title, Vector2 scroll,
                                         const List<std::shared_ptr<PacketSenderBase>>& senders, bool enabled) {
    // The buttons make a column; an editor beneath one takes the width of the pane, for its long type names.
    gui.BeginVertical();
    DrawLabel(gui, Format("{0}({1})", title, senders.Count()));
    if (enabled) {
        scroll = gui.BeginScrollView(scroll);
        for (const std::shared_ptr<PacketSenderBase>& sender : senders) {
            if (DrawButton(gui, FullNameOf(sender->m_PacketType), kListWidth) && !mWaitResponse)
                mSelectedPacketType = &sender->m_PacketType;
            if (mSelectedPacketType == &sender->m_PacketType) DrawPacketType(gui, *sender);
        }
        gui.EndScrollView();
    }
    gui.EndVertical();
    return scroll;
}

void TestPacket::DrawPacketType(DebugGui& gui, PacketSenderBase& sender) {
    bool pressed = false;
    if (!sender.m_MakePacketHandler) {
        DrawPacketField(gui, sender.m_FieldList);
        pressed = gui.Button("Send", 160, DebugGui::kLineHeight, DebugGui::kRed);
    } else {
        pressed = gui.Button("Send Dummy", 160, DebugGui::kLineHeight, DebugGui::kRed);
    }
    if (!pressed) return;
    ClearLog();
    if (const std::string failure = sender.Send(); !failure.empty())
        WriteLog(Format("Send {0} error:{1}", FullNameOf(sender.m_PacketType), failure));
}

void TestPacket::DrawPacketField(DebugGui& gui, List<PacketSenderBase::PacketField>& fields) {
    gui.BeginVertical();
    gui.Indent(kIndent);
    for (PacketSenderBase::PacketField& field : fields) {
        const std::string label = field.m_FieldName + "(" + TypeShortName(FullNameOf(*field.m_FieldType)) + ")";
        if (field.m_SubFieldList) {
            DrawLabel(gui, label);
            DrawPacketField(gui, *field.m_SubFieldList);
            continue;
        }
        gui.BeginHorizontal();
        DrawLabel(gui, label);
        field.m_StringFieldValue = gui.TextField(field.m_StringFieldValue, kFieldWidth, field.m_FieldName);
        const VRL::ValueType& type =
            field.m_FieldType->kind == VRL::ValueKind::Holder ? *field.m_FieldType->element : *field.m_FieldType;
        if (type.enumeration) {
            std::string members;
            for (const EnumInfo::Member& member : type.enumeration().Members())
                members += Format("[{0}] ", member.name);
            gui.Label(members, -1, DebugGui::kGreen);
        }
        gui.EndHorizontal();
    }
    gui.EndVertical();
}

}  // namespace zqd
