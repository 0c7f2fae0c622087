#pragma once

#include <string>

namespace zqd {

// What the services ask of the quick-selection popup and of its card rows. Each is a second base of the screen's class.
class CardPickerRole {
public:
    // Fills every row again; with `reset_position` the list also scrolls to the top.
    virtual void Refresh(bool reset_position) = 0;

protected:
    ~CardPickerRole() = default;
};

class CardPickerRowRole {
public:
    // 0 for an empty row.
    virtual int CardIDN() const = 0;
    virtual void SetRedBlock(bool show) = 0;
    // An empty colour keeps the text's outline.
    virtual void SetTag(bool show, const std::string& text, const std::string& outline_color) = 0;
    virtual void SetTagkImg(const std::string& sprite) = 0;
    virtual void SetBanMark(bool show, const std::string& sprite, const std::string& text) = 0;

protected:
    ~CardPickerRowRole() = default;
};

class SmallCardPickerRowRole {
public:
    // 0 for an empty row.
    virtual int CardIDN() const = 0;
    virtual void SetSelected(bool selected) = 0;

protected:
    ~SmallCardPickerRowRole() = default;
};

}  // namespace zqd
