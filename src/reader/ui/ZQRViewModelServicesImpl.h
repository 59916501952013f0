#pragma once
// The reader module's view-model services: what its view models ask of the app (created
// once at launch and kept by the application delegate).
namespace zq {

class ZQRViewModelServicesImpl {
 public:
  ZQRViewModelServicesImpl() = default;
};

}  // namespace zq
