#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace zqd {

// A version number of two to four components. An absent component is -1, so 1.2 is older than 1.2.0.
class Version {
public:
    constexpr Version() = default;
    constexpr Version(int major, int minor, int build = -1, int revision = -1)
        : major_(major), minor_(minor), build_(build), revision_(revision) {}

    static std::optional<Version> TryParse(std::string_view text);
    static Version Parse(std::string_view text);

    constexpr int Major() const { return major_; }
    constexpr int Minor() const { return minor_; }
    constexpr int Build() const { return build_; }
    constexpr int Revision() const { return revision_; }

    std::string ToString() const;
    // The first `count` components; throws when the version has fewer.
    std::string ToString(int count) const;

    constexpr auto operator<=>(const Version&) const = default;

private:
    int major_ = 0;
    int minor_ = 0;
    int build_ = -1;
    int revision_ = -1;
};

}  // namespace zqd
