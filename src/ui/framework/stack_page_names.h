#pragma once

#include <string>
#include "base/list.h"
#include "base/value.h"

namespace zqd {

// The pages that the player came through, each with the parameters that it was shown with.
class StackPageNames {
public:
    void Push(std::string pageName, ValueList params) { mPages.Add({std::move(pageName), std::move(params)}); }
    // An empty stack gives no name and no parameters.
    std::string Pop(ValueList& params);
    void Clear() { mPages.Clear(); }
    // Removes the lowest entry of that name and all above it.
    void RemoveStackRange2End(const std::string& pageName);
    // Removes the lowest entry of each name.
    void RemovePageNames(const List<std::string>& pageNames);
    int Count() const { return mPages.Count(); }

private:
    struct Page {
        std::string name;
        ValueList params;
    };

    int IndexOf(const std::string& pageName) const;

    List<Page> mPages;
};

}  // namespace zqd
