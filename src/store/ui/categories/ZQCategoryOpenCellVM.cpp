/*
 * Turns a group into two ready-made cell lists, closed and open, and the row height for each. The
 * constructor builds the lists first, since the heights are counted from them; after that,
 * switching the open type only selects which prepared list and height the getters return. The
 * sub-category cells in the closed list are the same objects as in the open one.
 */
#include "store/ui/categories/ZQCategoryOpenCellVM.h"

#include <algorithm>

namespace zq {

namespace {
constexpr double kRowHeight = 40;
constexpr double kExtraHeight = 10 + 20;
constexpr qint64 kMinRows = 2;
}  // namespace

ZQCategoryOpenCellVM::ZQCategoryOpenCellVM(std::shared_ptr<ZQBaseCategory> category) : m_category(std::move(category)) {
  configurateDataSource();
  configurateCellHeight();
}

void ZQCategoryOpenCellVM::setCategory(std::shared_ptr<ZQBaseCategory> category) {
  m_category = std::move(category);
  setOpenType(kClosed);
}

// Completes the last row. With s == n nothing is hidden, so only blanks are added: n = 4 gets two.
// Otherwise a toggle comes last, after blanks if needed: closed with s = 4 gives one blank and a
// toggle, 6 cells in all. An open list with full rows, such as n = 9, gets a kToggleRow on a row
// of its own. A closed list with full rows gets just the toggle, in the place the caller has
// freed.
ZQCategoryOpenCellItems ZQCategoryOpenCellVM::createLastItemsWithOpenSize(qint64 s, qint64 n, quint64 openType) const {
  qint64 k = 0;
  if (s == n) {
    k = n % 3 == 0 ? 0 : 3 - n % 3;
    ZQCategoryOpenCellItems blanks;
    for (qint64 i = 0; i < k; ++i) blanks.append(std::make_shared<ZQCategoryOpenCellItem>(ZQCategoryOpenCellItem::kBlank, nullptr));
    return blanks;
  }
  const qint64 count = openType == kClosed ? s : n;
  if (openType == kClosed) k = count % 3 == 0 ? 1 : 3 - count % 3;
  else k = count % 3 == 0 ? 0 : 3 - count % 3;
  ZQCategoryOpenCellItems tail;
  if (k == 0) {
    tail.append(std::make_shared<ZQCategoryOpenCellItem>(ZQCategoryOpenCellItem::kToggleRow, m_category));
    return tail;
  }
  for (qint64 i = 0; i < k - 1; ++i) tail.append(std::make_shared<ZQCategoryOpenCellItem>(ZQCategoryOpenCellItem::kBlank, nullptr));
  tail.append(std::make_shared<ZQCategoryOpenCellItem>(ZQCategoryOpenCellItem::kToggle, m_category));
  return tail;
}

void ZQCategoryOpenCellVM::configurateDataSource() {
  m_openDataSource.clear();
  m_notOpenDataSource.clear();
  if (!m_category) return;
  const ZQList<ZQBaseCategory> subs = m_category->subCategory.value_or(ZQList<ZQBaseCategory>());
  const qint64 n = subs.size();
  qint64 s = std::max<qint64>(0, m_category->size);
  if (n < s) {
    m_category->size = n;  // the record itself is lowered
    s = n;
  }
  for (qint64 i = 0; i < n; ++i) {
    auto cell = std::make_shared<ZQCategoryOpenCellItem>(ZQCategoryOpenCellItem::kSubCategory, subs.at(i));
    m_openDataSource.append(cell);
    if (i < s) m_notOpenDataSource.append(cell);
  }
  m_openDataSource.append(createLastItemsWithOpenSize(s, n, kOpen));
  const qint64 closed = m_notOpenDataSource.size();
  // Frees the last place of a full row for the toggle: with s = 6 and n = 10, five sub-categories
  // and the toggle make 6 cells. The test for 3 or more keeps removeLast off an empty list when s
  // is 0.
  if (closed >= 3 && closed % 3 == 0 && n != s) m_notOpenDataSource.removeLast();
  m_notOpenDataSource.append(createLastItemsWithOpenSize(s, n, kClosed));
}

double ZQCategoryOpenCellVM::heightForCellCount(qint64 count) {
  // Rounds up to whole rows: 7 cells make 3 rows and a height of 150. An empty list still gets 2
  // rows, 110, which leaves room for the group's tile beside it.
  const qint64 rows = std::max<qint64>(kMinRows, (std::max<qint64>(0, count) + 2) / 3);
  return kRowHeight * double(rows) + kExtraHeight;
}

void ZQCategoryOpenCellVM::configurateCellHeight() {
  m_openHeight = heightForCellCount(m_openDataSource.size());
  m_notOpenHeight = heightForCellCount(m_notOpenDataSource.size());
}

}  // namespace zq
