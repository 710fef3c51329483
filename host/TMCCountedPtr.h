#pragma once
// Owning smart pointer to a counted object or host interface.

#include <cstddef>
#include <memory>
#include <utility>

#include "IMCUnknown.h"
#include "TMCException.h"

template <class T>
class TMCCountedPtr {
 public:
  TMCCountedPtr() = default;
  TMCCountedPtr(std::nullptr_t) {}
  // Takes a new reference to `object`.
  explicit TMCCountedPtr(T* object) : fObject(object) {
    if (fObject) fObject->AddRef();
  }
  TMCCountedPtr(const TMCCountedPtr& other) : TMCCountedPtr(other.fObject) {}
  TMCCountedPtr(TMCCountedPtr&& other) noexcept : fObject(other.fObject) { other.fObject = nullptr; }
  template <class U>
  TMCCountedPtr(const TMCCountedPtr<U>& other) : TMCCountedPtr(static_cast<T*>(other.get())) {}
  ~TMCCountedPtr() {
    if (fObject) fObject->Release();
  }

  // The new reference is taken before the old one is released, so assigning an object
  // that only the old one keeps alive is safe.
  TMCCountedPtr& operator=(T* object) {
    if (object) object->AddRef();
    T* old = fObject;
    fObject = object;
    if (old) old->Release();
    return *this;
  }
  TMCCountedPtr& operator=(const TMCCountedPtr& other) { return *this = other.fObject; }
  template <class U>
  TMCCountedPtr& operator=(const TMCCountedPtr<U>& other) {
    return *this = static_cast<T*>(other.get());
  }
  TMCCountedPtr& operator=(TMCCountedPtr&& other) noexcept {
    if (this != std::addressof(other)) {
      T* old = fObject;
      fObject = other.fObject;
      other.fObject = nullptr;
      if (old) old->Release();
    }
    return *this;
  }
  TMCCountedPtr& operator=(std::nullptr_t) { return *this = static_cast<T*>(nullptr); }

  // Adopts a reference the caller already owns (a fresh object with count 1).
  void Adopt(T* object) {
    T* old = fObject;
    fObject = object;
    if (old) old->Release();
  }
  // Gives up the reference without releasing it.
  T* Detach() { return std::exchange(fObject, nullptr); }

  T* get() const { return fObject; }
  T* operator->() const { return fObject; }
  T& operator*() const { return *fObject; }
  operator T*() const { return fObject; }
  explicit operator bool() const { return fObject != nullptr; }

  // The address of the slot, for the counted out-slot convention of QueryInterface.
  void** AsSlot() { return reinterpret_cast<void**>(&fObject); }
  // For creation functions and counted out parameters: `Make(&ptr)`. The callee
  // releases what the slot holds before it stores a new reference.
  T** operator&() { return &fObject; }

 private:
  T* fObject = nullptr;
};

// Hands a fresh object (count 1) over to a counted pointer; a null object is an
// allocation failure.
template <class T, class... Args>
inline TMCCountedPtr<T> MakeCounted(const char* file, int32 line, Args&&... args) {
  T* object = new T(std::forward<Args>(args)...);
  if (!object) throw TMCException(MC_E_OUTOFMEMORY, file, line);
  TMCCountedPtr<T> result;
  result.Adopt(object);
  return result;
}

// Turns a fresh object into the owner's counted slot, or throws 0x80010002 with the
// helper's own file and line when the object could not be made.
template <class T>
class TMCCountedCreateHelper {
 public:
  explicit TMCCountedCreateHelper(T** out) : fOut(out) {}
  TMCCountedCreateHelper(const TMCCountedCreateHelper&) = delete;
  TMCCountedCreateHelper& operator=(const TMCCountedCreateHelper&) = delete;

  // Stores `object` (count 1, owned by the out slot from now on) or throws for null.
  void operator=(T* object) {
    if (!object) throw TMCException(MC_E_OUTOFMEMORY, __FILE__, __LINE__);
    if (*fOut) (*fOut)->Release();
    *fOut = object;
  }

 private:
  T** fOut;
};
