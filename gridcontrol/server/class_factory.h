#pragma once
#include "gridcontrol/dispatch/interfaces.h"
#include "gridcontrol/dispatch/ref_counted.h"
#include "gridcontrol/server/module_state.h"

namespace quadrel {

// The factory of one class of the library. Factories live as long as the library, so
// their references are not counted; LockServer keeps the library loaded.
template <typename Product>
class ClassFactoryOf final : public od::ClassFactory {
 public:
  od::Status QueryInterface(const od::Guid& iid, void** out) override {
    if (out == nullptr) return od::kPointer;
    *out = nullptr;
    if (iid != od::kIidUnknown && iid != od::kIidClassFactory) return od::kNoInterface;
    *out = static_cast<od::ClassFactory*>(this);
    return od::kOk;
  }
  std::uint32_t AddRef() override { return 2; }
  std::uint32_t Release() override { return 1; }

  od::Status CreateInstance(od::Unknown* outer, const od::Guid& iid, void** out) override {
    if (out == nullptr) return od::kPointer;
    *out = nullptr;
    if (outer != nullptr) return od::kNoAggregation;
    Product* product = od::CreateCounted<Product>();
    const od::Status status = product->QueryInterface(iid, out);
    product->Release();
    return status;
  }

  od::Status LockServer(bool lock) override {
    LockModule(lock);
    return od::kOk;
  }
};

}  // namespace quadrel
