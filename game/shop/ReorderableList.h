#pragma once
// ReorderableList<T>: a list the scene builder (or an editor) fills and reorders, forwarding to a growable
// array. It is a plain value: copying the list copies its elements (references stay references).
// ReorderableAttribute only tells an editor how to show such a field; it has no effect at run time.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace MainGame::Shop {

struct ReorderableAttribute {};

template <class T> class ReorderableList {
public:
    using value_type = T;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    ReorderableList() = default;
    /// Reserves room for `length` elements; the list stays empty.
    explicit ReorderableList(std::size_t length) { array.reserve(length); }
    ReorderableList(std::initializer_list<T> elements) : array(elements) {}

    T& operator[](std::size_t index) { return array[index]; }
    const T& operator[](std::size_t index) const { return array[index]; }
    /// Both are the number of elements.
    int Count() const { return static_cast<int>(array.size()); }
    int Length() const { return Count(); }
    bool IsReadOnly() const { return false; }

    void Add(const T& item) { array.push_back(item); }
    void Insert(std::size_t index, const T& item) {
        array.insert(array.begin() + static_cast<std::ptrdiff_t>(index), item);
    }
    /// Removes the first element equal to `item`; false when there is none.
    bool Remove(const T& item) {
        auto it = std::find(array.begin(), array.end(), item);
        if (it == array.end())
            return false;
        array.erase(it);
        return true;
    }
    void RemoveAt(std::size_t index) { array.erase(array.begin() + static_cast<std::ptrdiff_t>(index)); }
    void Clear() { array.clear(); }
    bool Contains(const T& item) const { return std::find(array.begin(), array.end(), item) != array.end(); }
    /// Index of the first element equal to `item`, or -1.
    int IndexOf(const T& item) const {
        auto it = std::find(array.begin(), array.end(), item);
        return it == array.end() ? -1 : static_cast<int>(it - array.begin());
    }
    /// Copies the elements into `destination` from `arrayIndex` on; the destination grows when it is short.
    void CopyTo(std::vector<T>& destination, std::size_t arrayIndex) const {
        if (destination.size() < arrayIndex + array.size())
            destination.resize(arrayIndex + array.size());
        std::copy(array.begin(), array.end(), destination.begin() + static_cast<std::ptrdiff_t>(arrayIndex));
    }
    /// A new array holding the same elements.
    std::vector<T> ToArray() const { return array; }
    /// A new plain list (not a wrapper) holding the same elements.
    std::vector<T> Clone() const { return array; }

    iterator begin() { return array.begin(); }
    iterator end() { return array.end(); }
    const_iterator begin() const { return array.begin(); }
    const_iterator end() const { return array.end(); }

    /// The wrapped list, the authored field.
    std::vector<T> array;
};

} // namespace MainGame::Shop
