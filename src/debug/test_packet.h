#pragma once

#include <fstream>
#include <memory>
#include <string>

#include "base/list.h"
#include "base/routine.h"
#include "client/login_progress.h"
#include "debug/test_packet_sender.h"
#include "engine/debug_gui/debug_gui_component.h"
#include "engine/math/rect.h"
#include "net/disconnect_error_code.h"
#include "net/server_type.h"
#include "system/global_data.h"

namespace zqd {

class DebugGui;

// A developer screen in a scene of its own: it starts the tables, the network and the patch check without the
// application shell, signs in with the test account, and builds any client packet field by field and sends it, while
// every plain line of the framework's log shows on the screen and goes to a log file.
class TestPacket : public DebugGuiComponent {
    ZQD_COMPONENT(TestPacket, DebugGuiComponent);

public:
    static constexpr int kShownLog = 4096;

    TestPacket();
    ~TestPacket() override;

    // Adds a sender of a game packet, with a maker that gives ready packets or none for one filled in by hand.
    void AddGamePacketSender(const VRL::RecordType& type, Delegate<Shared<VRL::Packet>()> packetMaker = {});
    void AddLoginPacketSender(const VRL::RecordType& type);
    template <class T>
    void AddGamePacketSender(Delegate<Shared<VRL::Packet>()> packetMaker = {}) {
        AddGamePacketSender(T::kType, std::move(packetMaker));
    }
    template <class T>
    void AddLoginPacketSender() {
        AddLoginPacketSender(T::kType);
    }

    void WriteLog(const std::string& log);
    void ClearLog();
    void ConnectToLogin();

    static Shared<VRL::Packet> C2G_WorldDungeonStageClearCheck_Maker();
    static Shared<VRL::Packet> C2G_CardExtractionPackage_Maker();
    // "A.B.C" gives "C".
    static std::string TypeShortName(const std::string& full_name);

    eServiceType m_ServiceType = eServiceType::Dev;

    const std::string& LogFileName() const { return mLogFileName; }
    const std::string& ShownLog() const { return mLogStrings; }
    bool WaitResponse() const { return mWaitResponse; }
    const List<std::shared_ptr<PacketSenderBase>>& LoginPacketSenders() const { return mLoginPacketSenders; }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;
    void OnGUI(DebugGui& gui) override;

private:
    // Registers the game's client packets, and the two makers in place of their packets' own senders.
    void PacketHandlerInit();
    void OpenLogFile();
    void CloseLogFile();
    Routine RunPatch();

    void OnPatchInfoCallback(bool complete, float progress, const std::string& error);
    void OnPatchComplete(const std::string& error, bool retry);
    void OnLoginHandler(bool success, eLoginProgress progress, VRL::DisconnectErrorCode code,
                        const std::string& message);
    void OnServerDisconnected(VRL::ServerType type, VRL::DisconnectErrorCode code, const std::string& message);

    void DrawLabel(DebugGui& gui, const std::string& text, float width = -1);
    bool DrawButton(DebugGui& gui, const std::string& text, float width = -1);
    Vector2 DrawPacketScrollView(DebugGui& gui, const std::string& title, Vector2 scroll,
                                 const List<std::shared_ptr<PacketSenderBase>>& senders, bool enabled);
    void DrawPacketType(DebugGui& gui, PacketSenderBase& sender);
    void DrawPacketField(DebugGui& gui, List<PacketSenderBase::PacketField>& fields);

    Rect mScreenSizeRect;
    Rect mTopRect;
    Rect mLeftRect;
    Rect mRightRect;
    List<std::shared_ptr<PacketSenderBase>> mLoginPacketSenders;
    List<std::shared_ptr<PacketSenderBase>> mGamePacketSenders;
    VRL::ServerType mCurrentServerPacketType = VRL::ServerType::GameServer;
    Vector2 mPacketScroll;
    Vector2 mLoginPacketScroll;
    Vector2 mGamePacketScroll;
    Vector2 mLogScroll;
    bool mWaitResponse = false;
    std::string mLogStrings;
    std::string mServerLog;
    std::unique_ptr<std::ofstream> mLogStreamWriter;
    std::string mLogFileName;
    const VRL::RecordType* mSelectedPacketType = nullptr;
    // Texts that the log never shows: the test password as typed and as sent.
    List<std::string> mSecrets;
};

}  // namespace zqd
