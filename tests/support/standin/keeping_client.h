#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/delegate.h"
#include "base/format.h"
#include "base/resources.h"
#include "base/xml.h"
#include "net/connector_kinds.h"
#include "net/net_clock.h"
#include "net/packet_handler_manager.h"

namespace zqd::standin {

// The bundled network configuration, whose nodes the clients of the stand-in's tests take.
inline XmlDocument Configuration() {
    return XmlDocument::Parse(Resources::LoadText("NetworkConfig-NE").value());
}

// A login or game connection that keeps what it hears.
template <class Kind>
class Client final : public Kind {
public:
    Client(const char* node, const VRL::PacketIdType& receive_ids, const VRL::PacketIdType& send_ids)
        : Kind({"Local", Configuration(), node, "ZQD", MakeShared<VRL::PacketHandlerManager<Client>>(receive_ids),
                send_ids},
               {}) {
        VRL::NetClock::SetManual(true);
        this->SetOnConnectedCallback(
            Bind(this, [this](bool success) { events.push_back(success ? "connected" : "failed"); }));
        this->SetOnVerified(Bind(this, [this] { events.push_back("verified"); }));
        this->AddDisconnectedCallback(Bind(this, [this](VRL::Session&, int code, const std::string& text) {
            events.push_back(Format("{0} {1}", code, text));
        }));
    }

    template <class PT>
    void Keep(std::vector<PT>& packets) {
        static_cast<VRL::PacketHandlerManager<Client>&>(this->PacketHandlerManager())
            .AddHandler(Unowned([&packets](Client&, const PT& packet) { packets.push_back(packet); }));
    }
    // The packets of this kind that reach the client from now on, in a list that lives as long as the client.
    template <class PT>
    std::vector<PT>& Kept() {
        auto& packets = *static_cast<std::vector<PT>*>(kept_.emplace_back(std::make_shared<std::vector<PT>>()).get());
        Keep(packets);
        return packets;
    }
    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }

    std::vector<std::string> events;

private:
    std::vector<std::shared_ptr<void>> kept_;
};

}  // namespace zqd::standin
