#pragma once
// Link codes by their UTF-8 bytes, for finding the links that actions refer to while a diary
// is read.
#include <QByteArray>
#include <QtGlobal>
#include <cstring>
#include <string>
#include <vector>

class TLinkData;

// Link codes by their UTF-8 bytes in one flat table: a look-up touches one slot and the key's
// bytes rather than a chain of nodes, and needs no copy of the code it looks for.
class TCodeTable
{
public:
    // Sets the link of a key; a later equal key replaces it, as in a hash map.
    void Set(const QByteArray &key, TLinkData *link)
    {
        if ((FCount + 1) * 2 > FSlots.size())
            Grow();
        const size_t length = static_cast<size_t>(key.size());
        TSlot &slot = FSlots[Probe(HashUpper(key.constData(), length), key.constData(), length)];
        if (slot.Link) {
            slot.Link = link;
            return;
        }
        slot.Offset = FKeys.size();
        slot.Length = length;
        slot.Hash = HashUpper(key.constData(), length);
        slot.Link = link;
        FKeys.append(key.constData(), length);
        ++FCount;
    }

    // The link whose key equals code with its ASCII letters upper-cased; nullptr when none.
    TLinkData *FindUpper(const char *code) const
    {
        if (FSlots.empty())
            return nullptr;
        const size_t length = std::strlen(code);
        return FSlots[Probe(HashUpper(code, length), code, length)].Link;
    }

private:
    struct TSlot
    {
        quint64 Hash = 0;
        size_t Offset = 0;
        size_t Length = 0;
        TLinkData *Link = nullptr;
    };

    static char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

    static quint64 HashUpper(const char *text, size_t length)
    {
        quint64 h = 14695981039346656037ull;
        for (size_t i = 0; i < length; ++i)
            h = (h ^ static_cast<unsigned char>(Upper(text[i]))) * 1099511628211ull;
        return h;
    }

    // The slot of text (compared upper-cased): its own, or the free one where it would go.
    size_t Probe(quint64 hash, const char *text, size_t length) const
    {
        const size_t mask = FSlots.size() - 1;
        for (size_t i = static_cast<size_t>(hash ^ (hash >> 29)) & mask;; i = (i + 1) & mask) {
            const TSlot &slot = FSlots[i];
            if (!slot.Link)
                return i;
            if (slot.Hash == hash && slot.Length == length) {
                const char *key = FKeys.data() + slot.Offset;
                size_t k = 0;
                while (k < length && key[k] == Upper(text[k]))
                    ++k;
                if (k == length)
                    return i;
            }
        }
    }

    void Grow()
    {
        std::vector<TSlot> old;
        old.swap(FSlots);
        FSlots.resize(old.empty() ? 64 : old.size() * 2);
        for (const TSlot &slot : old)
            if (slot.Link) {
                const size_t mask = FSlots.size() - 1;
                size_t i = static_cast<size_t>(slot.Hash ^ (slot.Hash >> 29)) & mask;
                while (FSlots[i].Link)
                    i = (i + 1) & mask;
                FSlots[i] = slot;
            }
    }

    std::vector<TSlot> FSlots;
    std::string FKeys;
    size_t FCount = 0;
};
