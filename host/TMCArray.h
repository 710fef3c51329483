#pragma once
// Growable arrays of the host SDK. All four kinds keep their elements in one block from
// the host's memory service and move them bytewise when it grows, so element types must
// be relocatable by memcpy (every type of this SDK is).
//
// A full array grows by the smaller of 131072 / element size and count / 5 + 1 (at
// least one element), which keeps the waste of huge arrays bounded.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "MCMemory.h"
#include "TMCException.h"

namespace mc_array {

inline std::size_t GrownCapacity(std::size_t count, std::size_t elementSize) {
  const std::size_t byBytes = 131072 / (elementSize ? elementSize : 1);
  const std::size_t byCount = count / 5 + 1;
  return count + std::max<std::size_t>(1, std::min(byBytes, byCount));
}

// Untyped storage: 24 bytes, the size that the stored records reserve for an array.
class Storage {
 public:
  Storage() = default;
  Storage(const Storage&) = delete;
  Storage& operator=(const Storage&) = delete;
  ~Storage() { MCfree(fData); }

  void* Data() const { return fData; }
  std::size_t Count() const { return fCount; }
  std::size_t Capacity() const { return fCapacity; }
  void SetCount(std::size_t count) { fCount = count; }

  // Makes room for `needed` elements, growing by the array rule; throws 0x80010002.
  void Reserve(std::size_t needed, std::size_t elementSize, bool exact) {
    if (needed <= fCapacity) return;
    std::size_t capacity = exact ? needed : std::max(needed, GrownCapacity(fCount, elementSize));
    if (capacity > (static_cast<std::size_t>(-1) >> 1) / (elementSize ? elementSize : 1))
      throw TMCException(MC_E_OUTOFMEMORY, __FILE__, __LINE__);
    void* grown = MCrealloc(fData, capacity * elementSize);
    if (!grown) throw TMCException(MC_E_OUTOFMEMORY, __FILE__, __LINE__);
    fData = grown;
    fCapacity = capacity;
  }
  void Release() {
    MCfree(fData);
    fData = nullptr;
    fCount = 0;
    fCapacity = 0;
  }
  void SwapWith(Storage& other) {
    std::swap(fData, other.fData);
    std::swap(fCount, other.fCount);
    std::swap(fCapacity, other.fCapacity);
  }

 private:
  void* fData = nullptr;
  std::size_t fCount = 0;
  std::size_t fCapacity = 0;
};
static_assert(sizeof(Storage) == 24);

}  // namespace mc_array

// Common operations over constructed elements. `T` is the stored type.
template <class T>
class TMCArrayBase {
 public:
  TMCArrayBase() = default;
  TMCArrayBase(const TMCArrayBase& other) { CopyFrom(other); }
  TMCArrayBase& operator=(const TMCArrayBase& other) {
    if (this != &other) {
      TMCArrayBase copy(other);
      fStorage.SwapWith(copy.fStorage);
    }
    return *this;
  }
  TMCArrayBase(TMCArrayBase&& other) noexcept { fStorage.SwapWith(other.fStorage); }
  TMCArrayBase& operator=(TMCArrayBase&& other) noexcept {
    if (this != &other) {
      DestroyAll();
      fStorage.Release();
      fStorage.SwapWith(other.fStorage);
    }
    return *this;
  }
  ~TMCArrayBase() { DestroyAll(); }

  uint32 GetElemCount() const { return static_cast<uint32>(fStorage.Count()); }
  bool IsEmpty() const { return fStorage.Count() == 0; }
  std::size_t GetCapacity() const { return fStorage.Capacity(); }

  T* Pointer() { return static_cast<T*>(fStorage.Data()); }
  const T* Pointer() const { return static_cast<const T*>(fStorage.Data()); }
  T* begin() { return Pointer(); }
  T* end() { return Pointer() + fStorage.Count(); }
  const T* begin() const { return Pointer(); }
  const T* end() const { return Pointer() + fStorage.Count(); }

  T& operator[](std::size_t index) {
    assert(index < fStorage.Count());
    return Pointer()[index];
  }
  const T& operator[](std::size_t index) const {
    assert(index < fStorage.Count());
    return Pointer()[index];
  }
  T& LastElem() { return (*this)[fStorage.Count() - 1]; }
  const T& LastElem() const { return (*this)[fStorage.Count() - 1]; }

  // New elements are value-initialised (zero for plain values).
  void SetElemCount(std::size_t count) {
    const std::size_t old = fStorage.Count();
    if (count < old) {
      for (std::size_t i = count; i < old; ++i) Pointer()[i].~T();
    } else if (count > old) {
      fStorage.Reserve(count, sizeof(T), true);
      for (std::size_t i = old; i < count; ++i) {
        new (Pointer() + i) T();
        fStorage.SetCount(i + 1);
      }
    }
    fStorage.SetCount(count);
  }
  void Reserve(std::size_t capacity) { fStorage.Reserve(capacity, sizeof(T), true); }

  // Appends a copy of `value` (which may live in this array) and answers its index.
  uint32 AddElem(const T& value) {
    const std::size_t count = fStorage.Count();
    if (count == fStorage.Capacity()) {
      T copy(value);
      fStorage.Reserve(count + 1, sizeof(T), false);
      new (Pointer() + count) T(std::move(copy));
    } else {
      new (Pointer() + count) T(value);
    }
    fStorage.SetCount(count + 1);
    return static_cast<uint32>(count);
  }
  // Inserts before `index` (index == count appends).
  void InsertElem(std::size_t index, const T& value) {
    const std::size_t count = fStorage.Count();
    assert(index <= count);
    T copy(value);
    fStorage.Reserve(count + 1, sizeof(T), false);
    std::memmove(static_cast<void*>(Pointer() + index + 1), static_cast<void*>(Pointer() + index),
                 (count - index) * sizeof(T));
    new (Pointer() + index) T(std::move(copy));
    fStorage.SetCount(count + 1);
  }
  // Removes `n` elements from `index` on, keeping the order of the rest.
  void RemoveElem(std::size_t index, std::size_t n = 1) {
    const std::size_t count = fStorage.Count();
    assert(index + n <= count);
    for (std::size_t i = index; i < index + n; ++i) Pointer()[i].~T();
    std::memmove(static_cast<void*>(Pointer() + index), static_cast<void*>(Pointer() + index + n),
                 (count - index - n) * sizeof(T));
    fStorage.SetCount(count - n);
  }
  // Removes one element by moving the last one into its place.
  void RemoveElemSwapLast(std::size_t index) {
    const std::size_t count = fStorage.Count();
    assert(index < count);
    Pointer()[index].~T();
    if (index != count - 1)
      std::memcpy(static_cast<void*>(Pointer() + index), static_cast<void*>(Pointer() + count - 1), sizeof(T));
    fStorage.SetCount(count - 1);
  }
  // Index of the first element equal to `value`, or -1.
  int32 FindElem(const T& value) const {
    for (std::size_t i = 0; i < fStorage.Count(); ++i)
      if (Pointer()[i] == value) return static_cast<int32>(i);
    return -1;
  }
  void SwapElems(std::size_t a, std::size_t b) {
    if (a == b) return;
    alignas(T) unsigned char temp[sizeof(T)];
    std::memcpy(temp, static_cast<void*>(Pointer() + a), sizeof(T));
    std::memcpy(static_cast<void*>(Pointer() + a), static_cast<void*>(Pointer() + b), sizeof(T));
    std::memcpy(static_cast<void*>(Pointer() + b), temp, sizeof(T));
  }
  void SwapWith(TMCArrayBase& other) { fStorage.SwapWith(other.fStorage); }
  // Drops every element and gives the memory back.
  void ArrayFree() {
    DestroyAll();
    fStorage.Release();
  }

 protected:
  // Runs inside a constructor, whose destructor would not undo a half-made copy.
  void CopyFrom(const TMCArrayBase& other) {
    fStorage.Reserve(other.fStorage.Count(), sizeof(T), true);
    try {
      for (std::size_t i = 0; i < other.fStorage.Count(); ++i) {
        new (Pointer() + i) T(other.Pointer()[i]);
        fStorage.SetCount(i + 1);
      }
    } catch (...) {
      DestroyAll();
      throw;
    }
  }
  void DestroyAll() {
    if constexpr (!std::is_trivially_destructible_v<T>) {
      for (std::size_t i = 0; i < fStorage.Count(); ++i) Pointer()[i].~T();
    }
    fStorage.SetCount(0);
  }

  mc_array::Storage fStorage;
};

// Plain values.
template <class T>
class TMCArray : public TMCArrayBase<T> {
  static_assert(std::is_trivially_copyable_v<T>, "TMCArray holds plain values; use TMCClassArray");

 public:
  TMCArray() = default;
  explicit TMCArray(std::size_t count) { this->SetElemCount(count); }
};

// Constructed objects (copied with their copy constructors, relocated bytewise).
template <class T>
class TMCClassArray : public TMCArrayBase<T> {
 public:
  TMCClassArray() = default;
  explicit TMCClassArray(std::size_t count) { this->SetElemCount(count); }
};

// Non-owning pointers.
template <class T>
class TMCPtrArray : public TMCArrayBase<T*> {};

// Counted references: the array holds one reference to each non-null element.
template <class T>
class TMCCountedPtrArray {
 public:
  TMCCountedPtrArray() = default;
  TMCCountedPtrArray(const TMCCountedPtrArray& other) : fItems(other.fItems) { AddRefAll(); }
  TMCCountedPtrArray& operator=(const TMCCountedPtrArray& other) {
    if (this != &other) {
      TMCCountedPtrArray copy(other);
      SwapWith(copy);
    }
    return *this;
  }
  TMCCountedPtrArray(TMCCountedPtrArray&& other) noexcept { SwapWith(other); }
  TMCCountedPtrArray& operator=(TMCCountedPtrArray&& other) noexcept {
    if (this != &other) {
      ArrayFree();
      SwapWith(other);
    }
    return *this;
  }
  ~TMCCountedPtrArray() { ReleaseAll(); }

  uint32 GetElemCount() const { return fItems.GetElemCount(); }
  bool IsEmpty() const { return fItems.IsEmpty(); }
  T* operator[](std::size_t index) const { return fItems[index]; }
  T* LastElem() const { return fItems.LastElem(); }
  T* const* begin() const { return fItems.begin(); }
  T* const* end() const { return fItems.end(); }

  uint32 AddElem(T* object) {
    if (object) object->AddRef();
    try {
      return fItems.AddElem(object);
    } catch (...) {
      if (object) object->Release();
      throw;
    }
  }
  void InsertElem(std::size_t index, T* object) {
    if (object) object->AddRef();
    try {
      fItems.InsertElem(index, object);
    } catch (...) {
      if (object) object->Release();
      throw;
    }
  }
  // Takes the new reference before releasing the old one.
  void SetElem(std::size_t index, T* object) {
    if (object) object->AddRef();
    T* old = fItems[index];
    fItems[index] = object;
    if (old) old->Release();
  }
  // Shrinking releases the dropped elements; growing adds nulls.
  void SetElemCount(std::size_t count) {
    while (fItems.GetElemCount() > count) RemoveElem(fItems.GetElemCount() - 1);
    fItems.SetElemCount(count);
  }
  // The element is taken out of the array before its reference is released, so its
  // destructor sees a consistent array.
  void RemoveElem(std::size_t index, std::size_t n = 1) {
    for (std::size_t k = 0; k < n; ++k) {
      T* old = fItems[index];
      fItems.RemoveElem(index);
      if (old) old->Release();
    }
  }
  void RemoveElemSwapLast(std::size_t index) {
    T* old = fItems[index];
    fItems.RemoveElemSwapLast(index);
    if (old) old->Release();
  }
  int32 FindElem(const T* object) const {
    for (uint32 i = 0; i < fItems.GetElemCount(); ++i)
      if (fItems[i] == object) return static_cast<int32>(i);
    return -1;
  }
  void Reserve(std::size_t capacity) { fItems.Reserve(capacity); }
  void SwapElems(std::size_t a, std::size_t b) { fItems.SwapElems(a, b); }
  void SwapWith(TMCCountedPtrArray& other) { fItems.SwapWith(other.fItems); }
  void ArrayFree() {
    TMCArray<T*> dropped;
    dropped.SwapWith(fItems);
    for (T* object : dropped)
      if (object) object->Release();
  }

 private:
  void AddRefAll() {
    for (T* object : fItems)
      if (object) object->AddRef();
  }
  void ReleaseAll() {
    for (T* object : fItems)
      if (object) object->Release();
  }

  TMCArray<T*> fItems;
};
static_assert(sizeof(TMCCountedPtrArray<int>) == 24);
