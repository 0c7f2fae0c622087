/*
 * Keeps the page history in a list whose end is the top of the stack; searches by name find the
 * entry nearest the bottom.
 */
#include "ui/framework/stack_page_names.h"

namespace zqd {

std::string StackPageNames::Pop(ValueList& params) {
    Page page = mPages.IsEmpty() ? Page() : mPages.TakeLast();
    params = std::move(page.params);
    return page.name;
}

void StackPageNames::RemoveStackRange2End(const std::string& pageName) {
    // With A, B, C and the name B the index is 1, so only A stays.
    if (const int index = IndexOf(pageName); index >= 0) mPages.Resize(index);
}

void StackPageNames::RemovePageNames(const List<std::string>& pageNames) {
    for (const std::string& name : pageNames) {
        if (const int index = IndexOf(name); index >= 0) mPages.RemoveAt(index);
    }
}

int StackPageNames::IndexOf(const std::string& pageName) const {
    return mPages.FindIndex([&](const Page& page) { return page.name == pageName; });
}

}  // namespace zqd
