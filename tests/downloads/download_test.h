#pragma once

#include <gmock/gmock.h>

#include <chrono>

#include "base/files.h"
#include "base/folders.h"
#include "base/guards.h"
#include "core/singleton.h"
#include "engine/http/http_request.h"
#include "qjlib/engine/qj_util.h"
#include "qjlib/qjx_file.h"
#include "standin/http_host.h"
#include "tests/support/engine/scene_test.h"
#include "tests/support/patience.h"
#include "tests/support/temp_folder.h"

namespace zqd {

// A scene with the routine host, a documents folder of its own, and a web server.
class DownloadTest : public SceneTest {
protected:
    DownloadTest() {
        Folders::SetDocuments(folder_.Path());
        host_.AddFolder("/", folder_ / "www");
    }
    ~DownloadTest() override {
        FinishWrites();
        VRL::ResetAllSingletons();
        Folders::SetDocuments("");
    }

    // Returns the file's address.
    std::string Serve(const std::string& name, ByteSpan content) {
        WriteFileAtomically(folder_ / ("www/" + name), content);
        return host_.Address("/" + name);
    }
    std::string Serve(const std::string& name, std::string_view content) { return Serve(name, AsBytes(content)); }

    // One frame, by which every request under way has been answered.
    static void StepAnswered(int frames = 1) {
        while (frames-- > 0) {
            ASSERT_TRUE(HttpRequest::WaitForAll(kHangPatience));
            Step();
        }
    }
    static void FinishWrites() { QJX_File::FileWriteThread::Instance().WaitUntilIdle(); }

    TempFolder folder_;
    standin::HttpHost host_;
    Ref<QJ_Util> util_ = Make<QJ_Util>();
};

}  // namespace zqd
