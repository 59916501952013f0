#pragma once
// A row (or item) of a section in a table or collection view.
#include <QHashFunctions>
#include <compare>

namespace zq::ui {

struct IndexPath {
  int section = -1;
  int row = -1;  // the item of a collection view
  constexpr IndexPath() = default;
  constexpr IndexPath(int s, int r) : section(s), row(r) {}
  int item() const { return row; }
  bool isValid() const { return section >= 0 && row >= 0; }
  auto operator<=>(const IndexPath&) const = default;
};

inline size_t qHash(const IndexPath& p, size_t seed = 0) { return qHashMulti(seed, p.section, p.row); }

}  // namespace zq::ui
