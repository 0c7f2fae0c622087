/*
 * Gives patch tests a local HTTP server, builders for the lists it serves and a record of what the
 * patch reports. A test first writes files and lists with the Serve functions, then runs the list
 * phase with Begin() and the file phase with Files(), or both with Patch(). The callbacks write
 * into outcome_, which the test reads afterwards. Retry() runs the download again on top of what
 * an earlier phase left.
 */
#pragma once

#include <gmock/gmock.h>

#include <chrono>
#include <map>
#include <thread>

#include "base/digest.h"
#include "base/files.h"
#include "base/folders.h"
#include "base/format.h"
#include "base/guards.h"
#include "base/text.h"
#include "client/patch/patch_info.h"
#include "client/patch/zqd_patch.h"
#include "engine/http/http_request.h"
#include "qjlib/qjx_path.h"
#include "standin/http_host.h"
#include "system/app_settings.h"
#include "system/url_data.h"
#include "tests/support/system/game_test.h"
#include "tests/support/temp_folder.h"

namespace zqd {

// A patch server of the test's own below "/p", and the reports of the patch.
class PatchTest : public GameTest {
protected:
    using Attributes = std::map<std::string, std::string>;

    struct Outcome {
        List<std::string> list_reports;
        std::optional<std::string> error;
        bool retry_require = false;
        List<int64_t> size_checks;
        // The range starts inside out, so that the first progress between 0 and 1 sets both ends.
        // Without a report, lowest stays above highest.
        float lowest = 1;
        float highest = 0;
        int64_t last_downloaded = 0;
        int64_t last_total = 0;
        // A report of the fetch whose bytes fell below those of the report before it.
        bool downloaded_fell = false;
    };

    PatchTest() {
        AppSettings::Current().patch_base = host_.Address("/p");
        AppSettings::Current().platform = RuntimePlatform::Other;
        host_.AddFolder("/p/", www_.Path());
    }
    // The patch object is reached through Instance() and outlives the fixture, so its state has to
    // be cleared before the next test.
    ~PatchTest() override { ZQDPatch::Instance().Clear(); }

    static std::string Data(const std::string& name) { return URLData::GetDataFilePath(name); }
    std::string Base() const { return host_.Address("/p"); }
    void Serve(const std::string& name, ByteSpan content) { WriteFileAtomically(www_ / name, content); }
    void Serve(const std::string& name, std::string_view content) { Serve(name, AsBytes(content)); }

    // An entry of a plain file that is served under its own name; the attributes add to or replace the usual.
    std::string Entry(const std::string& location, const std::string& file, ByteSpan content, Attributes more = {},
                      const std::string& children = {}) {
        // The file is not compressed, so both sizes are the same: 5 bytes of content give "5"
        // twice. A test makes a damaged entry by passing, say, another FileCRC in `more`. Values
        // are written unescaped, so a quote or an ampersand in one would break the XML.
        Attributes attributes = {{"PatchType", "Download"},
                                 {"Location", location},
                                 {"FileName", file},
                                 {"FileSize", ToText(content.size())},
                                 {"CompressedFileSize", ToText(content.size())},
                                 {"FileCRC", ToText(Crc32(content))}};
        for (auto& [name, value] : more) attributes[name] = value;
        std::string text = "<File";
        for (const auto& [name, value] : attributes) text += Format(" {0}=\"{1}\"", name, value);
        return children.empty() ? text + "/>" : text + ">" + children + "</File>";
    }

    // Writes the list under the name that the patch itself uses. `attributes` ends up in the Patch
    // tag, `inside` as elements ahead of the List.
    void ServeList(const std::string& entries, const std::string& attributes = {}, const std::string& inside = {}) {
        Serve(ZQDPatch::PatchListFileName(),
              Format("<Patch BaseURL=\"{0}\" Version=\"1.0\" Checksum=\"CRC\" {1}>{2}<List>{3}</List></Patch>", Base(),
                     attributes, inside, entries));
    }
    // The common list has its base one folder down, so a file at that address is served with a
    // name that starts with "c/".
    void ServeCommon(const std::string& entries) {
        Serve("common.xml", Format("<PatchCommon BaseURL=\"{0}/c\"><List>{1}</List></PatchCommon>", Base(), entries));
    }
    // Points to the file that ServeCommon() writes.
    std::string CommonLink() const { return Format("<DataURL Common=\"{0}/common.xml\"/>", Base()); }

    // Steps the routine to its end on the calling thread, letting the HTTP requests finish between
    // steps instead of spinning.
    static void Run(const Routine& routine) {
        while (routine.Step()) {
            HttpRequest::WaitForAll(std::chrono::seconds(30));
            std::this_thread::yield();
        }
    }

    // The list phase; says whether it completed.
    bool Begin(bool recovery = false) {
        // This alone resets the whole outcome. Files() and Retry() clear just the error, so
        // progress, byte counts and size checks carry on from the list phase through the retries.
        outcome_ = {};
        Run(ZQDPatch::Instance().Begin(
            recovery, Bind(this, [this](bool complete, float progress, const std::string& error) {
                // Reports of mere progress are dropped; what stays is how the phase ended.
                if (complete || !error.empty())
                    outcome_.list_reports.Add(Format("{0} {1} {2}", complete ? "complete" : "failed", progress, error));
            })));
        // The last report decides, and a phase that ended without one counts as failed.
        return !outcome_.list_reports.IsEmpty() && outcome_.list_reports.Last().starts_with("complete");
    }

    ZQDPatch::delegatePatchCallback Progress() {
        return Bind(this, [this](int, int, float progress, int, eZQDPatch_ApplyState state, int64_t total,
                                 int64_t downloaded, bool) {
            if (state != eZQDPatch_ApplyState::RecoveryCheck) {
                // A fall is remembered for good: 100 bytes followed by 60 sets the flag, and later
                // growth does not clear it. Reports of the recovery check are not compared, though
                // their count is still stored below.
                outcome_.downloaded_fell |= downloaded < outcome_.last_downloaded;
            }
            outcome_.lowest = std::min(outcome_.lowest, progress);
            outcome_.highest = std::max(outcome_.highest, progress);
            outcome_.last_total = total;
            outcome_.last_downloaded = downloaded;
        });
    }
    ZQDPatch::delegatePatchComplete Completion() {
        return Bind(this, [this](const std::string& error, bool retry_require) {
            // Set even when the text is empty, which tells a patch that completed without an error
            // from one whose completion was not called and left no value.
            outcome_.error = error;
            outcome_.retry_require = retry_require;
        });
    }

    // The file phase; the completion's error text.
    std::optional<std::string> Files() {
        outcome_.error.reset();
        Run(ZQDPatch::Instance().CheckPatchInfo(
            Progress(), Completion(), Bind(this, [this](int64_t size, bool) { outcome_.size_checks.Add(size); })));
        return outcome_.error;
    }
    std::optional<std::string> Retry() {
        outcome_.error.reset();
        Run(ZQDPatch::Instance().RetryDownload(Progress(), Completion()));
        return outcome_.error;
    }
    // Both phases.
    std::optional<std::string> Patch(bool recovery = false) {
        // A failed list phase skips the file phase, and this text stands in for the completion's
        // error.
        if (!Begin(recovery)) return "the list failed";
        return Files();
    }

    // Declared ahead of the host, so the folder is there before the host serves it and is removed
    // after the host is gone.
    TempFolder www_;
    standin::HttpHost host_;
    Outcome outcome_;
};

}  // namespace zqd
