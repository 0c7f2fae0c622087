// The gallery's chat window and macro editor, opened as the chat button opens them, and the window's filter and the
// sample account's list of blocked players, opened from the window.
#include <vector>

#include "screens/chat/popup_chatting_macro_editor.h"
#include "shell/chatting_manager.h"
#include "tests/driver/gallery_samples.h"
#include "tests/driver/journey.h"

namespace zqd::driver {
namespace {

// The chat window, and then these touches in it.
GallerySample InChat(std::vector<const char*> steps) {
    return {.open =
                [steps = std::move(steps)](Journey& journey) {
                    ChattingManager::Instance().Open(true, true, 0);
                    for (const char* line : steps) journey.Run(line);
                },
            .close = [](Journey&) { ChattingManager::Instance().Open(false, true, 0); }};
}

const std::vector<const char*> kBlocked = {"tap Filter", "tap Blocked", "expect popup POPUP_ChatBlockUser",
                                           "expect text Mirelash"};

const AddGallerySample kSamples[] = {
    {"UI_Chatting", InChat({})},
    {"UI_ChattingFilterContent", InChat({"tap Filter", "wait 0.5"})},
    {"POPUP_ChatBlockUser", InChat(kBlocked)},
    {"UIChatBlockContents", InChat(kBlocked)},
    {"POPUP_ChattingMacroEditor", Opens([] { POPUP_ChattingMacroEditor::OpenPopup({}); })},
};

}  // namespace
}  // namespace zqd::driver
