#pragma once

#include "base/list.h"
#include "base/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/toolkit/controls/ui_grid.h"

namespace zqd {

// The counters by grade of a bulk panel, such as the card disassembly's or the equipment dissolve's: the grid holds a
// counter for each grade in grade order, and each counts the ticked entries of its grade.
class GradeCounters {
public:
    // Gives the grid's counters the grades 1, 2 and on, up to `shown_grades`, and adds them to `counters`; a child
    // beyond those grades, or one that is no counter, is switched off. The grid is laid out again.
    template <class Counter>
    static void SetUp(UIGrid& grid, int shown_grades, List<Ref<Counter>>& counters) {
        int grade = 0;
        for (const Ref<SceneObject>& child : grid.Object().Children()) {
            ++grade;
            const Ref<Counter> counter = child->template GetComponent<Counter>();
            if (grade > shown_grades || !counter) {
                child->SetActive(false);
                continue;
            }
            counter->Init(grade);
            counters.Add(counter);
        }
        grid.Reposition();
    }

    // Each counter shows how many of `grades` are its own.
    template <class Counter>
    static void Show(const List<Ref<Counter>>& counters, const List<int>& grades) {
        List<int> own;
        for (const Ref<Counter>& counter : counters) own.Add(counter->Grade());
        const List<int> counts = Counts(own, grades);
        for (int i = 0; i < counters.Count(); ++i) counters[i]->Setup(counts[i]);
    }

    // For each of `counter_grades`, how many of `grades` it counts. In the KR edition the last counter also takes the
    // grades above it; elsewhere those are counted nowhere.
    static List<int> Counts(const List<int>& counter_grades, const List<int>& grades);
};

}  // namespace zqd
