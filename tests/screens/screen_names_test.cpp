#include <gmock/gmock.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "base/files.h"
#include "base/folders.h"
#include "base/format.h"
#include "base/text.h"
#include "engine/templates/template.h"

namespace zqd {
namespace {

namespace fs = std::filesystem;

// The source tree, found through the "assets" link beside the program's folder.
fs::path SourceTree() {
    return fs::canonical(fs::path(FolderOf(Folders::Program())) / "assets").parent_path();
}

// Every file below a folder of the source tree with one of the endings, by its path from the tree.
std::map<std::string, std::string> SourceFiles(const std::string& folder, const std::set<std::string>& endings) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(SourceTree() / folder)) {
        if (!entry.is_regular_file() || !endings.contains(entry.path().extension().string())) continue;
        files.emplace(fs::relative(entry.path(), SourceTree()).string(), ReadTextFile(entry.path().string()));
    }
    return files;
}

// A region's variant, "NAME-REGION", counts as its screen.
std::set<std::string> ScreenTemplates() {
    std::set<std::string> names;
    for (const std::string& name : Template::AllNames()) {
        if (name.starts_with("PAGE_") || name.starts_with("POPUP_")) names.insert(name.substr(0, name.find('-')));
    }
    return names;
}

bool IsNamePart(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Each place where `before` is followed, past spaces, by a word: the word and its offset.
List<std::pair<std::string, size_t>> WordsAfter(const std::string& text, std::string_view before) {
    List<std::pair<std::string, size_t>> words;
    for (size_t at = text.find(before); at != std::string::npos; at = text.find(before, at + 1)) {
        size_t begin = at + before.size();
        while (begin < text.size() && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
        size_t end = begin;
        while (end < text.size() && IsNamePart(text[end])) ++end;
        if (end > begin) words.Add({text.substr(begin, end - begin), at});
    }
    return words;
}

// Each name that the code opens, with the first place that opens it: a page or a popup by its name, or a popup's
// request, whose constructor names it.
std::map<std::string, std::string> OpenedScreens() {
    const auto sources = SourceFiles("src", {".cpp", ".h"});
    std::map<std::string, std::string> popup_of_request;
    for (const auto& [file, text] : sources) {
        for (const auto& [name, at] : WordsAfter(text, ": PopupProperty(\"")) {
            size_t begin = text.rfind("()", at);
            size_t end = begin;
            while (begin > 0 && IsNamePart(text[begin - 1])) --begin;
            popup_of_request[text.substr(begin, end - begin)] = name;
        }
    }
    std::map<std::string, std::string> opened;
    for (const auto& [file, text] : sources) {
        const auto place = [&](size_t at) {
            return Format("{0}:{1}", file,
                          std::count(text.begin(), text.begin() + static_cast<ptrdiff_t>(at), '\n') + 1);
        };
        for (const std::string_view call : {"LoadPage(\"", "OpenPopup(\""}) {
            for (const auto& [name, at] : WordsAfter(text, call)) {
                // A notice's text key may begin as a popup's name does.
                if (text.compare(at >= 15 ? at - 15 : 0, 15, "POPUP_Message::") == 0) continue;
                if (name.starts_with("PAGE_") || name.starts_with("POPUP_")) opened.try_emplace(name, place(at));
            }
        }
        for (const auto& [request, at] : WordsAfter(text, "MakeShared<")) {
            const auto popup = popup_of_request.find(request);
            if (popup != popup_of_request.end()) opened.try_emplace(popup->second, place(at));
        }
    }
    return opened;
}

TEST(ScreenNames, WhatCodeOpensHasItsTemplate) {
    const std::set<std::string> templates = ScreenTemplates();
    const auto opened = OpenedScreens();
    EXPECT_GT(opened.size(), 50u);
    for (const auto& [name, place] : opened) {
        EXPECT_TRUE(templates.contains(name)) << place << " opens " << name << ", which has no template";
    }
}

// The screens that no journey needs to reach, each with its reason: "NAME reason" a line.
std::map<std::string, std::string> ScreensWithoutJourney() {
    std::map<std::string, std::string> reasons;
    for (const std::string& line :
         SplitLines(ReadTextFile((SourceTree() / "tests/journeys/without_journey.txt").string()))) {
        const std::string entry = Trim(line);
        if (entry.empty() || entry.starts_with('#')) continue;
        const size_t space = entry.find(' ');
        reasons.emplace(entry.substr(0, space), space == std::string::npos ? "" : Trim(entry.substr(space)));
    }
    return reasons;
}

TEST(ScreenNames, EveryScreenIsReachedByAJourney) {
    const std::regex expected(R"re(^\s*expect\s+(?:page|popup)\s+(\w+))re", std::regex::multiline);
    std::set<std::string> reached;
    for (const auto& [file, text] : SourceFiles("tests/journeys", {".journey"})) {
        for (std::sregex_iterator at(text.begin(), text.end(), expected), end; at != end; ++at) {
            reached.insert((*at)[1]);
        }
    }
    const auto exceptions = ScreensWithoutJourney();
    for (const std::string& name : ScreenTemplates()) {
        const bool excused = exceptions.contains(name);
        EXPECT_TRUE(reached.contains(name) || excused)
            << "no journey expects " << name << ": reach it by taps in a journey (\"expect page|popup " << name
            << "\"), or give the reason in tests/journeys/without_journey.txt";
        EXPECT_FALSE(reached.contains(name) && excused)
            << "a journey reaches " << name << ": remove it from tests/journeys/without_journey.txt";
    }
    const std::set<std::string> templates = ScreenTemplates();
    for (const auto& [name, reason] : exceptions) {
        EXPECT_TRUE(templates.contains(name)) << name << " in tests/journeys/without_journey.txt is no screen";
        EXPECT_FALSE(reason.empty()) << name << " in tests/journeys/without_journey.txt has no reason";
    }
}

}  // namespace
}  // namespace zqd
