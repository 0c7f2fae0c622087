#include "engine/scene/describe.h"
#include "system/shell.h"
#include "ui/framework/page_base.h"

namespace zqd {

// An empty page that loads another, so that a screen can have the page that it is on made anew. Its parameters are the
// target's name and then the target's parameters.
class PAGE_PageRelay : public PageBase {
    ZQD_COMPONENT(PAGE_PageRelay, PageBase);

public:
    bool IsRelayLoading() override { return true; }

    void Begin() override {
        mPlayMainMusic = false;
        mWebViewCheckIgnore = true;
        mPackagePopupCheckIgnore = true;
        PageBase::Begin();
    }

    void BeginFinished() override {
        const std::string target = mParams.AtOr(0).GetOr<std::string>();
        if (target.empty()) return Shell::Current().LoadPage("PAGE_Main");
        Shell::Current().LoadPage(target, mParams.Range(1, mParams.Count() - 1));
    }
};

ZQD_DESCRIBE(PAGE_PageRelay) {}

}  // namespace zqd
