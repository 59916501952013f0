#pragma once
// The common base of the records: no fields of its own. Records are shared by reference
// (std::shared_ptr); a record that knows its owner can hand itself on (origin of a play
// album) through weak_from_this().
#include <QList>
#include <memory>
#include <optional>

namespace zq {

class ZQBaseModel : public std::enable_shared_from_this<ZQBaseModel> {
 public:
  virtual ~ZQBaseModel() = default;
};

// A list of shared records, and a list that may be absent altogether (callers treat
// "no list" differently from an empty one).
template <class T>
using ZQList = QList<std::shared_ptr<T>>;
template <class T>
using ZQOptionalList = std::optional<ZQList<T>>;

}  // namespace zq
