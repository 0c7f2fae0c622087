#pragma once

#include <string>
#include <string_view>

#include "engine/scene/class_info.h"

namespace zqd {

// Writes the fields of one component or record. A path is a field's name, followed by "[index]" for an item of a list
// and ".name" for a field of a record. The operations throw when a path or a text does not fit.
class FieldWriter {
public:
    FieldWriter(const ClassInfo& info, void* self) : info_(info), self_(self) {}
    explicit FieldWriter(Component& component) : FieldWriter(component.GetClass(), &component) {}

    // Whether the path begins with one of the fields.
    bool Has(std::string_view path) const;
    void Set(std::string_view path, std::string_view text, FieldSource& source) const;
    // The same, but false when the path begins with none of the fields.
    bool SetIfPresent(std::string_view path, std::string_view text, FieldSource& source) const;
    // Points a reference that is still empty at `target`. Where the path gives a list no index, it takes the first
    // item that is free, or a new one.
    void Bind(std::string_view path, std::string_view target, FieldSource& source) const;

    // The field that an element with this tag fills: by the field's name, or by the class name of its records.
    const FieldInfo* FieldForTag(std::string_view tag) const;
    // Has `fill` write the field's value, or a new item if it is a list.
    void Fill(const FieldInfo& field, const std::function<void(const FieldType& type, void* value)>& fill) const;

    // The path of a required reference that is empty, or nothing.
    std::string FindUnbound() const;

private:
    const FieldInfo& FieldAt(std::string_view& path) const;
    // `edit(void* value)` changes the value, which a property is then set to. Called as it is, not through a function
    // object, which would be made on the heap for each field that a template sets.
    template <typename EditValue>
    void Edit(const FieldInfo& field, const EditValue& edit) const;
    static void SetValue(const FieldType& type, void* value, std::string_view path, std::string_view text,
                         FieldSource& source);
    bool TryBind(std::string_view path, std::string_view target, FieldSource& source) const;
    static bool BindValue(const FieldType& type, void* value, std::string_view path, std::string_view target,
                          FieldSource& source);
    static std::string FindUnboundIn(const FieldType& type, void* value);

    const ClassInfo& info_;
    void* self_;
};

}  // namespace zqd
