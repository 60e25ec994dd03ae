#pragma once

// Structures and arrays that travel as parameters. A structure writes and
// reads its fields in one fixed order (the order is the format: the message
// carries no field names); an array writes its count, then its elements.

#include "platform/service/ROMessage.h"

#include <QString>
#include <memory>
#include <vector>

class TROComplexType
{
public:
    virtual ~TROComplexType() = default;
    virtual void WriteComplex(TROSerializer& aWriter) const = 0;
    virtual void ReadComplex(TRODeserializer& aReader) = 0;
};

ZARQ_DECLARE_EXCEPTION(EROArrayError, EROException)

namespace ROArrays {
[[noreturn]] void OutOfBounds(qsizetype aIndex);
[[noreturn]] void InvalidIndex(qsizetype aIndex);
// 4 more places below 9, 16 below 65, then a quarter more.
qsizetype GrowCapacity(qsizetype aCapacity);
} // namespace ROArrays

// An array of simple values.
template <typename T>
class TROSimpleArray
{
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    const T& Items(int aIndex) const
    {
        Check(aIndex);
        return FItems[static_cast<std::size_t>(aIndex)];
    }
    void SetItems(int aIndex, const T& aValue)
    {
        Check(aIndex);
        FItems[static_cast<std::size_t>(aIndex)] = aValue;
    }
    int Add(const T& aValue)
    {
        if (FItems.size() == FItems.capacity())
            FItems.reserve(static_cast<std::size_t>(ROArrays::GrowCapacity(static_cast<qsizetype>(FItems.capacity()))));
        FItems.push_back(aValue);
        return Count() - 1;
    }
    void Delete(int aIndex)
    {
        if (aIndex < 0 || aIndex >= Count())
            ROArrays::InvalidIndex(aIndex);
        FItems.erase(FItems.begin() + aIndex);
    }
    void Clear() { FItems.clear(); }
    void Resize(int aCount) { FItems.resize(static_cast<std::size_t>(std::max(aCount, 0))); }
    void Assign(const TROSimpleArray& aSource) { FItems = aSource.FItems; }
    int IndexOf(const T& aValue, int aStart = 0) const
    {
        for (int i = std::max(aStart, 0); i < Count(); ++i)
            if (FItems[static_cast<std::size_t>(i)] == aValue)
                return i;
        return -1;
    }
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

private:
    void Check(int aIndex) const
    {
        if (aIndex < 0 || aIndex >= Count())
            ROArrays::OutOfBounds(aIndex);
    }
    std::vector<T> FItems;
};

// An owning array of structures; a place may be empty.
template <typename T>
class TROComplexArray
{
public:
    TROComplexArray() = default;
    TROComplexArray(const TROComplexArray& aOther) { Assign(aOther); }
    TROComplexArray& operator=(const TROComplexArray& aOther)
    {
        if (this != &aOther)
            Assign(aOther);
        return *this;
    }
    TROComplexArray(TROComplexArray&&) noexcept = default;
    TROComplexArray& operator=(TROComplexArray&&) noexcept = default;

    int Count() const { return static_cast<int>(FItems.size()); }
    T* Items(int aIndex) const
    {
        Check(aIndex);
        return FItems[static_cast<std::size_t>(aIndex)].get();
    }
    // Frees the element it replaces.
    void SetItems(int aIndex, std::unique_ptr<T> aValue)
    {
        Check(aIndex);
        FItems[static_cast<std::size_t>(aIndex)] = std::move(aValue);
    }
    int Add(std::unique_ptr<T> aValue)
    {
        if (FItems.size() == FItems.capacity())
            FItems.reserve(static_cast<std::size_t>(ROArrays::GrowCapacity(static_cast<qsizetype>(FItems.capacity()))));
        FItems.push_back(std::move(aValue));
        return Count() - 1;
    }
    T& Add()
    {
        Add(std::make_unique<T>());
        return *FItems.back();
    }
    void Delete(int aIndex)
    {
        if (aIndex < 0 || aIndex >= Count())
            ROArrays::InvalidIndex(aIndex);
        FItems.erase(FItems.begin() + aIndex);
    }
    void Clear() { FItems.clear(); }
    void Resize(int aCount, bool aFillNew)
    {
        const auto old = FItems.size();
        FItems.resize(static_cast<std::size_t>(std::max(aCount, 0)));
        if (aFillNew)
            for (auto i = old; i < FItems.size(); ++i)
                FItems[i] = std::make_unique<T>();
    }
    void Assign(const TROComplexArray& aSource)
    {
        FItems.clear();
        for (const auto& item : aSource.FItems) {
            if (!item) {
                FItems.push_back(nullptr);
                continue;
            }
            auto copy = std::make_unique<T>();
            copy->Assign(*item);
            FItems.push_back(std::move(copy));
        }
    }

    void WriteArray(TROSerializer& aWriter, const char* aName) const
    {
        aWriter.BeginArray(aName, Count());
        for (const auto& item : FItems) {
            aWriter.BeginComplex(aName, item != nullptr);
            if (item)
                item->WriteComplex(aWriter);
        }
    }
    void ReadArray(TRODeserializer& aReader, const char* aName)
    {
        Clear();
        const qint32 count = aReader.BeginArray(aName);
        for (qint32 i = 0; i < count; ++i) {
            if (!aReader.BeginComplex(aName)) {
                FItems.push_back(nullptr);
                continue;
            }
            auto item = std::make_unique<T>();
            item->ReadComplex(aReader);
            FItems.push_back(std::move(item));
        }
    }

private:
    void Check(int aIndex) const
    {
        if (aIndex < 0 || aIndex >= Count())
            ROArrays::OutOfBounds(aIndex);
    }
    std::vector<std::unique_ptr<T>> FItems;
};
