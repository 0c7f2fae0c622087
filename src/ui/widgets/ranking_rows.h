#pragma once

namespace zqd {

class LocalizeText;
class UIDraggablePanel2;

// What the ranking lists do alike with their rows and the text over them: the loading text while the ranking is
// asked for, and once it has come the rows, or the empty text when it holds no entry.
class RankingRows {
public:
    // Loading, the rows are hidden under the loading text; otherwise the rows show and the text is hidden.
    static void ShowLoading(UIDraggablePanel2& rows, LocalizeText& text, bool loading);
    // With entries, `count` rows; without, none under the empty text. The list starts at its top.
    static void ShowEntries(UIDraggablePanel2& rows, LocalizeText& text, bool any, int count);
};

}  // namespace zqd
