#pragma once

#include <utility>

#include "base/list.h"
#include "base/shared.h"

namespace zqd {

// A sequence that is read forwards. It starts before its first item.
template <class T>
class IEnumerator {
public:
    virtual ~IEnumerator() = default;
    virtual bool MoveNext() = 0;
    virtual T Current() const = 0;
    virtual void Reset() = 0;
    virtual void Dispose() {}
};

template <class T>
class ITwoWayEnumerator : public IEnumerator<T> {
public:
    virtual bool MovePrevious() = 0;
};

// Remembers what it has read from its source, so that it can step back over it.
template <class T>
class TwoWayEnumerator : public ITwoWayEnumerator<T> {
public:
    explicit TwoWayEnumerator(Shared<IEnumerator<T>> enumerator) : _enumerator(std::move(enumerator)) {
        if (!_enumerator) throw Error("The argument \"enumerator\" is missing");
    }

    bool MoveNext() override {
        if (_index >= _buffer.Count() - 1) {
            if (!_enumerator->MoveNext()) return false;
            _buffer.Add(_enumerator->Current());
        }
        ++_index;
        return true;
    }

    bool MovePrevious() override {
        if (_index < 1) return false;
        --_index;
        return true;
    }

    // Throws before the first item.
    T Current() const override { return _buffer[_index]; }

    void Reset() override {
        _enumerator->Reset();
        _buffer.Clear();
        _index = -1;
    }

    void Dispose() override { _enumerator->Dispose(); }

private:
    Shared<IEnumerator<T>> _enumerator;
    List<T> _buffer;
    int _index = -1;
};

}  // namespace zqd
