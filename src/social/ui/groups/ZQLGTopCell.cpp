/*
 * Builds the mark, title and separator once in the constructor, so a reused row only needs a new
 * post. setDynamic changes the text alone, and layoutSubviews places the three views from the
 * current bounds of the content view.
 */
#include "social/ui/groups/ZQLGTopCell.h"

#include "app/ZQTools.h"
#include "models/ZQListenerGroupDynamic.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/groups/ZQGroupsArt.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kLGTopCellSide = 12;
constexpr double kLGTopCellMark = 16;
constexpr double kLGTopCellGap = 8;
}  // namespace

ZQLGTopCell::ZQLGTopCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  // Comes before the image lookup below, which finds the mark by its name.
  registerGroupsArt();
  setBackgroundColor(style::kWhite);
  contentView()->setBackgroundColor(style::kWhite);
  auto* mark = new ui::ImageView(ui::ImageStore::named(QStringLiteral("top")));
  contentView()->addSubview(mark);
  m_topImage = mark;
  auto* title = new ui::Label;
  title->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  title->setTextColor(blackTextColor());
  title->setNumberOfLines(1);
  title->setLineBreakMode(ui::LineBreakMode::TruncateTail);
  contentView()->addSubview(title);
  m_titleLable = title;
  auto* line = new ui::View;
  line->setBackgroundColor(style::kPageBackground);
  contentView()->addSubview(line);
  m_line = line;
}

double ZQLGTopCell::lineHeight() const { return ZQTools::lineWidthBaseDevice(); }

void ZQLGTopCell::setDynamic(std::shared_ptr<ZQListenerGroupDynamic> dynamic) {
  m_dynamic = std::move(dynamic);
  // A null post clears the title, so a reused row doesn't keep the text of the post it showed
  // before.
  m_titleLable->setText(m_dynamic ? m_dynamic->dynamicDesc : QString());
}

void ZQLGTopCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  // Centred vertically: in a row 50 high the mark starts at (50 - 16) / 2 = 17.
  m_topImage->setFrame(QRectF(kLGTopCellSide, (b.height() - kLGTopCellMark) / 2, kLGTopCellMark, kLGTopCellMark));
  // The mark ends at 12 + 16 = 28, so the title starts at 36; in a row 320 wide it gets 320 - 36 -
  // 12 = 272.
  const double x = m_topImage->frame().right() + kLGTopCellGap;
  m_titleLable->setFrame(QRectF(x, 0, b.width() - x - kLGTopCellSide, b.height()));
  const double h = lineHeight();
  m_line->setFrame(QRectF(0, b.height() - h, b.width(), h));
}

}  // namespace zq
