// The gallery's chat window and macro editor, opened as the chat button opens them.
#include "client/chatting_manager.h"
#include "screens/chat/popup_chatting_macro_editor.h"
#include "tests/driver/gallery_samples.h"

namespace zqd::driver {
namespace {

const AddGallerySample kSamples[] = {
    {"UI_Chatting",
     {.open = [](Journey&) { ChattingManager::Instance().Open(true, true, 0); },
      .close = [](Journey&) { ChattingManager::Instance().Open(false, true, 0); }}},
    {"POPUP_ChattingMacroEditor", Opens([] { POPUP_ChattingMacroEditor::OpenPopup({}); })},
};

}  // namespace
}  // namespace zqd::driver
