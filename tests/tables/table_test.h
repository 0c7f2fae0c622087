/*
 * Gives table tests a fixture that rebuilds the game's singletons around each test and fills them
 * from XML written in the test or from the built-in files. Restart sets the managers up anew, then
 * Load and LoadTexts wrap short fragments in a DataList document and hand them over. Warnings from
 * the game's log hook go to LogWarning. The destructor undoes the shared state: singletons,
 * settings and hook.
 */
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <string_view>

#include "base/resources.h"
#include "base/text.h"
#include "base/xml.h"
#include "core/log.h"
#include "tables/client_string_data.h"
#include "tables/config_manager.h"
#include "tables/table_settings.h"
#include "tests/support/log_capture.h"

namespace zqd {

// Starts with every table registered and empty, and with both logs captured.
class TableTest : public testing::Test {
protected:
    TableTest() {
        VRL::Log::_Log = [](const std::string& line) { LogWarning(line); };
        Restart();
    }
    ~TableTest() override {
        // The hook is cleared last, so a message logged during the reset still reaches LogWarning.
        VRL::ResetAllSingletons();
        TableSettings::Current() = {};
        VRL::Log::_Log = nullptr;
    }

    static void Restart() {
        VRL::ResetAllSingletons();
        ConfigManager::Instance().FirstInit();
        ConfigManager::Instance().Init();
    }

    // Rows go in unescaped, so they must be well-formed XML.
    static std::string TableXml(std::string_view data_id, std::string_view rows, int version = 1) {
        return Format(R"(<DataList data_id="{0}" version="{1}">{2}</DataList>)", data_id, version, rows);
    }

    template <class Manager>
    static Manager& Load(std::string_view rows) {
        Manager& manager = Manager::Instance();
        manager.ImmediateLoad(TableXml(manager.DATA_ID(), rows));
        return manager;
    }

    static void LoadTexts(std::string_view categories, const std::string& language = "English") {
        VRL::ClientStringData::Instance().LoadData(AsBytes(Format("<DataList>{0}</DataList>", categories)), language);
    }

    // The built-in tables with the texts of one language.
    static void LoadSampleWorld(const std::string& language = "English") {
        ConfigManager::Instance().Reload();
        // Both folders load under one language name, because a change of language drops the texts
        // already loaded.
        for (const std::string& folder : {std::string("common"), language}) {
            for (const std::string& path : Resources::ListFolder("Localize/" + folder)) {
                VRL::ClientStringData::Instance().LoadData(Resources::Load(path).value(), language);
            }
        }
    }

    LogCapture log;
};

}  // namespace zqd
