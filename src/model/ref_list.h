/*
 * Keeps an ordered list of raw pointers with index checks: Get, Put, Delete, Move and the
 * First/Last shortcuts all go through CheckIndex and throw EListError rather than read past the
 * ends, while Add and Insert grow it. The list only holds the pointers; removing or clearing
 * leaves each item alive, and the same pointer may appear more than once.
 */
#pragma once
// A typed list of references. It never frees its items: whoever owns them does.
#include <QList>
#include <algorithm>

#include "model/errors.h"

template <typename T>
class TRefList
{
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    bool IsEmpty() const { return FItems.isEmpty(); }
    T *Get(int index) const
    {
        CheckIndex(index);
        return FItems.at(index);
    }
    T *operator[](int index) const { return Get(index); }
    void Put(int index, T *item)
    {
        CheckIndex(index);
        FItems[index] = item;
    }
    // Appends and returns the new index.
    int Add(T *item)
    {
        FItems.append(item);
        return Count() - 1;
    }
    // QList::indexOf wants a non-const pointer, hence the cast; the item is only compared, never
    // changed.
    int IndexOf(const T *item) const { return static_cast<int>(FItems.indexOf(const_cast<T *>(item))); }
    void Insert(int index, T *item)
    {
        // Unlike CheckIndex, index == Count is allowed here and appends at the end.
        if (index < 0 || index > Count())
            throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
        FItems.insert(index, item);
    }
    // Removes the first occurrence; returns its former index or -1.
    int Remove(const T *item)
    {
        const int i = IndexOf(item);
        if (i >= 0)
            FItems.removeAt(i);
        return i;
    }
    // Removes the item at index (without freeing it).
    void Delete(int index)
    {
        CheckIndex(index);
        FItems.removeAt(index);
    }
    void Move(int from, int to)
    {
        CheckIndex(from);
        CheckIndex(to);
        FItems.move(from, to);
    }
    void Clear() { FItems.clear(); }
    // On an empty list both First and Last throw: Get(0) and Get(-1) fail CheckIndex.
    T *First() const { return Get(0); }
    T *Last() const { return Get(Count() - 1); }

    typename QList<T *>::const_iterator begin() const { return FItems.cbegin(); }
    typename QList<T *>::const_iterator end() const { return FItems.cend(); }
    // Hands out the raw list, so edits through it bypass the index checks.
    QList<T *> &Items() { return FItems; }
    const QList<T *> &Items() const { return FItems; }

protected:
    void CheckIndex(int index) const
    {
        if (index < 0 || index >= Count())
            throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    }

    QList<T *> FItems;
};
