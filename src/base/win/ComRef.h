#pragma once
// Owners for COM: a reference to an interface, released when its owner goes, and COM itself
// started on a thread for as long as an owner lives there.
#include <objbase.h>

#include <utility>

namespace saver::win {

template <typename Interface>
class CComRef {
 public:
  CComRef() = default;
  CComRef(CComRef&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  CComRef& operator=(CComRef&& other) noexcept {
    if (this != &other) {
      Reset();
      pointer_ = std::exchange(other.pointer_, nullptr);
    }
    return *this;
  }
  CComRef(const CComRef&) = delete;
  CComRef& operator=(const CComRef&) = delete;
  ~CComRef() { Reset(); }

  Interface* Get() const { return pointer_; }
  Interface* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }
  // Where a call that makes an object writes its reference; a reference held before is released.
  Interface** Receive() {
    Reset();
    return &pointer_;
  }
  void Reset() {
    if (pointer_) std::exchange(pointer_, nullptr)->Release();
  }

 private:
  Interface* pointer_ = nullptr;
};

// COM started on this thread (multithreaded) for the owner's life. A thread whose COM runs
// already, in either model, keeps it as it is.
class CScopedCom {
 public:
  CScopedCom() : started_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {}
  CScopedCom(const CScopedCom&) = delete;
  CScopedCom& operator=(const CScopedCom&) = delete;
  ~CScopedCom() {
    if (started_) CoUninitialize();
  }

 private:
  bool started_;
};

}  // namespace saver::win
