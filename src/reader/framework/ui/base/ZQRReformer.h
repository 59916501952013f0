#pragma once
// Turns one record into the dictionary an item view model is made from. The base gives
// none; each list's reformer knows its records.
#include <QVariantMap>
#include <memory>
#include <optional>

#include "reader/framework/base/ZQRModel.h"

namespace zq {

class ZQRReformerProtocol {
 public:
  virtual ~ZQRReformerProtocol() = default;
  virtual std::optional<QVariantMap> reformerDataWithModle(const std::shared_ptr<const ZQRModel>& model) const = 0;
};

class ZQRReformer : public ZQRReformerProtocol {
 public:
  std::optional<QVariantMap> reformerDataWithModle(const std::shared_ptr<const ZQRModel>&) const override {
    return std::nullopt;
  }
};

}  // namespace zq
