/*
 * Keeps the one installed chat window and falls back to a plain ChatWindow, whose methods do
 * nothing, so callers need no check.
 */
#include "ui/services/chat_window.h"
#include "engine/scene/describe.h"

namespace zqd {

namespace {

Ref<ChatWindow> installed;

}  // namespace

ZQD_DESCRIBE(ChatWindow) {}

ChatWindow& ChatWindow::Current() {
    static ChatWindow none;
    return installed ? *installed : none;
}

bool ChatWindow::Exists() {
    return static_cast<bool>(installed);
}

void ChatWindow::Install(Ref<ChatWindow> window) {
    // Replaces the previous window; an empty reference uninstalls it, and Current then returns the
    // fallback again.
    installed = std::move(window);
}

}  // namespace zqd
