/*
 * Keeps the last reported height and one receiver for the whole process.
 */
#include "platform/soft_keyboard.h"

namespace zqd {
namespace {

SoftKeyboard::delKeyboardHeight receiver;
int height_now = 0;

}  // namespace

void SoftKeyboard::SetHeightCallback(delKeyboardHeight callback) {
    receiver = std::move(callback);
}

void SoftKeyboard::ClearHeightCallback() {
    receiver = {};
}

void SoftKeyboard::ReportHeight(int height) {
    height_now = height;
    // Calls a copy, so the receiver may clear or replace itself while it runs.
    if (const auto callback = receiver) callback(height);
}

int SoftKeyboard::Height() {
    return height_now;
}

}  // namespace zqd
