/*
 * Computes header, item and footer frames and the total content size in one pass over the
 * sections. A running position advances along the scrolling direction through each section's
 * header, leading inset, lines, trailing inset and footer. Sizes and spacings come from the
 * source's callbacks, or from the layout's own fields where a callback is unset. No state is kept
 * between calls.
 */
#include "platform/ui/CollectionViewFlowLayout.h"

#include <algorithm>
#include <cmath>

namespace zq::ui {

CollectionViewFlowLayout::Result CollectionViewFlowLayout::layout(const QSizeF& viewSize, const Source& src) const {
  const bool vertical = scrollDirection == ScrollDirection::Vertical;
  // Work in (along, across) coordinates: "along" is the scrolling direction.
  auto along = [&](const QSizeF& s) { return vertical ? s.height() : s.width(); };
  auto across = [&](const QSizeF& s) { return vertical ? s.width() : s.height(); };
  // Maps back to x and y: vertically, rect(100, 10, 50, 80) is x 10, y 100, width 80, height 50.
  auto rect = [&](double a, double c, double alongLen, double acrossLen) {
    return vertical ? QRectF(c, a, acrossLen, alongLen) : QRectF(a, c, alongLen, acrossLen);
  };
  const double extent = across(viewSize);
  Result out;
  // A negative count becomes 0, as the cast to size_t below would turn it into a huge size.
  const int sections = src.sections ? std::max(0, src.sections()) : 0;
  out.sections.resize(size_t(sections));
  double pos = 0;
  for (int s = 0; s < sections; ++s) {
    Section& sec = out.sections[size_t(s)];
    const EdgeInsets in = src.inset ? src.inset(s) : sectionInset;
    const double lineGap = src.lineSpacing ? src.lineSpacing(s) : minimumLineSpacing;
    const double itemGap = src.interitemSpacing ? src.interitemSpacing(s) : minimumInteritemSpacing;
    const double before = vertical ? in.top : in.left, after = vertical ? in.bottom : in.right;
    const double start = vertical ? in.left : in.top, end = vertical ? in.right : in.bottom;
    const QSizeF hs = src.headerSize ? src.headerSize(s) : headerReferenceSize;
    const double hLen = along(hs);
    sec.header = rect(pos, 0, hLen, extent);
    pos += hLen + before;
    const int n = src.items ? std::max(0, src.items(s)) : 0;
    sec.items.resize(size_t(n));
    const double avail = extent - start - end;
    int i = 0;
    bool firstLine = true;
    while (i < n) {
      // Fill one line with as many items as fit at the minimum spacing.
      std::vector<QSizeF> sizes;
      double used = 0;
      int j = i;
      while (j < n) {
        const QSizeF sz = src.itemSize ? src.itemSize(IndexPath(s, j)) : itemSize;
        const double need = used + (sizes.empty() ? 0 : itemGap) + across(sz);
        // The first item is taken even if it is too long, so every line advances i and the loop
        // ends. With 320 available, items of 100 and a gap of 10, needs run 100, 210, 320, then
        // 430 breaks: three fit.
        if (!sizes.empty() && need > avail + 1e-9) break;
        sizes.push_back(sz);
        used = need;
        ++j;
      }
      if (!firstLine) pos += lineGap;
      firstLine = false;
      double lineLen = 0;
      for (const QSizeF& sz : sizes) lineLen = std::max(lineLen, along(sz));
      double sum = 0;
      for (const QSizeF& sz : sizes) sum += across(sz);
      const size_t count = sizes.size();
      // The columns a full line of the first item's size would have.
      const double first = across(sizes[0]);
      // Same numbers: (320 + 10) / (100 + 10) = 3 columns. The tolerance keeps a quotient rounded
      // just under 3 from flooring to 2.
      const int columns = first + itemGap > 0 ? int(std::floor((avail + itemGap) / (first + itemGap) + 1e-9)) : 0;
      // Applies only to a section's last line. With 340 available and three columns of 100, the
      // gap is 20, so two leftover items start at 0 and 120 past the inset.
      if (shortLinesKeepColumns && j == n && columns > int(count)) {
        const double gap = columns > 1 ? (avail - columns * first) / double(columns - 1) : 0;
        double c = start;
        for (size_t k = 0; k < count; ++k) {
          sec.items[size_t(i) + k] = rect(pos + (lineLen - along(sizes[k])) / 2, c, along(sizes[k]), across(sizes[k]));
          c += across(sizes[k]) + gap;
        }
      } else if (count == 1) {
        // An item longer than the available length gets a negative offset and overhangs both sides
        // equally.
        const double c = start + (avail - sum) / 2;
        sec.items[size_t(i)] = rect(pos + (lineLen - along(sizes[0])) / 2, c, along(sizes[0]), across(sizes[0]));
      } else {
        // Count is at least 2 here, so the division is valid. Shorter items are centred in the
        // line's thickness: 30 in a line of 50 is offset by 10.
        const double gap = (avail - sum) / double(count - 1);
        double c = start;
        for (size_t k = 0; k < count; ++k) {
          sec.items[size_t(i) + k] = rect(pos + (lineLen - along(sizes[k])) / 2, c, along(sizes[k]), across(sizes[k]));
          // The last item ends exactly at the far edge, whatever rounding the sum had.
          c = k + 2 == count ? start + avail - across(sizes[k + 1]) : c + across(sizes[k]) + gap;
        }
      }
      pos += lineLen;
      i = j;
    }
    pos += after;
    const QSizeF fs = src.footerSize ? src.footerSize(s) : footerReferenceSize;
    sec.footer = rect(pos, 0, along(fs), extent);
    pos += along(fs);
  }
  out.contentSize = vertical ? QSizeF(extent, pos) : QSizeF(pos, extent);
  return out;
}

}  // namespace zq::ui
