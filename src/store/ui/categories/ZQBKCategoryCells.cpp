/*
 * Builds, fills and lays out the three kinds of row of the category index. Each constructor makes
 * its subviews once, and layoutSubviews alone decides their final frames from the content view's
 * current size. The setters only store the data, update texts and pictures and ask for a new
 * layout. Taps travel the other way: a button or picture calls the row's touch handler, which
 * tells a weakly held delegate and does nothing when there is none.
 */
#include "store/ui/categories/ZQBKCategoryCells.h"

#include "app/ZQTools.h"
#include "base/ImageURL.h"
#include "base/ImageWebCache.h"
#include "models/ZQBKCategory.h"
#include "models/ZQEntity.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "store/ui/ZQStoreStyle.h"
#include "store/ui/categories/ZQCategoryArt.h"

#include <QFileInfo>

namespace zq {

namespace {

// The picture is 3 points larger than the badge and shares its centre, so it covers the badge with
// 1.5 points to spare on each side.
constexpr double kBadgeSide = 42, kPictureSide = 45;
constexpr double kCategoryPictureSide = 40, kCategoryPictureX = 15;

// The line comes back without a frame or a superview; the caller has to supply both.
ui::View* hairline() {
  auto* line = new ui::View;
  line->setBackgroundColor(style::kSeparator);
  return line;
}

ui::Label* label(double size, const QColor& color) {
  auto* l = new ui::Label;
  l->setFont(ui::TextMetrics::shared().font(size));
  l->setTextColor(color);
  l->setBackgroundColor(style::kClear);
  return l;
}

// The name resolves to the drawing that registerCategoryArt puts in the image store, so the
// constructors of the rows that use it register the art first.
ui::Image categoryPlaceholder() { return ui::ImageStore::named(QStringLiteral("category_default")); }

}  // namespace

// ---- single column ----

ZQBKCategorySingleColCell::ZQBKCategorySingleColCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : TableViewCell(style, reuseIdentifier, parent) {
  registerCategoryArt();
  setSelectionStyle(SelectionStyle::None);
  setBackgroundColor(style::kWhite);
  m_bottomLine = hairline();
  m_imageBtn = new ui::Button;
  m_imageBtn->setTitleColor(style::kWhite);
  m_imageBtn->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kFootnoteFontSize, true));
  // The badge titles carry their own line break, which needs two lines.
  m_imageBtn->titleLabel()->setNumberOfLines(2);
  // Round by its corner radius, which rounds its fill: its two centred lines lie inside
  // the circle, so it does not clip to it (a rounded clip is rasterized at every frame and
  // the title drawn through it, an eighth of the store home's first frame).
  m_imageBtn->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { onImageBtnTouchUpInside(); });
  m_title = label(style::kCalloutFontSize, blackTextColor());
  m_desc = label(style::kFootnoteFontSize, style::kTextGrey);
  m_btnIV = new ui::ImageView;
  m_btnIV->setFrame(QRectF(0, 0, kPictureSide, kPictureSide));
  m_btnIV->setHidden(true);
  // The picture covers the badge when it is visible, so it needs its own tap handling. Both ways
  // end in the same handler, and the delegate can't tell them apart.
  m_btnIV->setUserInteractionEnabled(true);
  auto* tap = new ui::TapGestureRecognizer(m_btnIV);
  tap->addTarget([this](ui::GestureRecognizer*) { onImageBtnTouchUpInside(); });
  m_btnIV->addGestureRecognizer(tap);
  // The order sets the stacking: the picture goes in last and therefore lies above the badge.
  for (ui::View* v : {m_bottomLine, static_cast<ui::View*>(m_imageBtn), static_cast<ui::View*>(m_title),
                      static_cast<ui::View*>(m_desc), static_cast<ui::View*>(m_btnIV)}) {
    contentView()->addSubview(v);
  }
}

// The items are read by position: the kind from the end, the picture from the front and the texts
// from index 1. Every read checks the variant's type, so an item of another type is skipped rather
// than throwing. A list with fewer than two items leaves the title and description as they were.
void ZQBKCategorySingleColCell::setDataSources(const QList<ZQBKCategoryRowItem>& dataSources) {
  m_dataSources = dataSources;
  if (!dataSources.isEmpty()) {
    const auto* kind = std::get_if<qint64>(&dataSources.last());
    if (kind && (*kind == 0 || *kind == 1)) {
      const bool daily = *kind == 0;
      m_imageBtn->setBackgroundColor(daily ? style::kLightOrange : style::store::kCategoryBlue);
      m_imageBtn->setTitle(daily ? QStringLiteral("每日\n荐书") : QStringLiteral("节目\n推荐"));
      m_btnIV->setHidden(true);
    } else if (kind && *kind == 2) {
      // A missing or null entity gives an empty cover address, with the placeholder passed along
      // as for any other cover. The badge keeps its colour and title underneath the picture.
      const auto* picture = std::get_if<std::shared_ptr<ZQEntity>>(&dataSources.first());
      const QString cover = picture && *picture ? (*picture)->et_cover : QString();
      m_btnIV->setHidden(false);
      zq_setAvatorWithURL(m_btnIV, cover, categoryPlaceholder());
    }
  }
  if (dataSources.size() > 1) {
    const auto* texts = std::get_if<std::shared_ptr<ZQEntity>>(&dataSources.at(1));
    if (texts && *texts) {
      m_title->setText((*texts)->et_name);
      m_desc->setText((*texts)->et_desc.trimmed());
    }
  }
  // The text frames depend on the measured text, so new data needs a new layout even when the row
  // keeps its size.
  setNeedsLayout();
}

void ZQBKCategorySingleColCell::onImageBtnTouchUpInside() {
  if (auto* d = m_delegate.get()) d->didTouchLeftImageHappened(this);
}

// Everything hangs on the badge's frame, which is therefore set first. In a row 375 wide and 62
// high the badge sits at (10, 10), the picture at (8.5, 8.5), and the texts start at 10 + 42 + 12
// = 64 with a width of 375 - 64 - 10 = 301.
void ZQBKCategorySingleColCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const double W = contentView()->bounds().width();
  const double H = contentView()->bounds().height();
  const double line = ZQTools::lineWidthBaseDevice();
  m_bottomLine->setFrame(QRectF(0, H - line, W, line));
  m_imageBtn->setFrame(QRectF(10, (H - kBadgeSide) / 2, kBadgeSide, kBadgeSide));
  // Half the side, 21, turns the square badge into a circle.
  m_imageBtn->layer().setCornerRadius(kBadgeSide / 2);
  const QPointF centre = m_imageBtn->frame().center();
  m_btnIV->setFrame(QRectF(centre.x() - kPictureSide / 2, centre.y() - kPictureSide / 2, kPictureSide, kPictureSide));
  const double textX = m_imageBtn->frame().right() + 12;
  // A row narrower than 74 points, such as one not yet sized, would give a negative width; it
  // becomes 0.
  const double textW = qMax(0.0, W - textX - 10);
  const double titleH = m_title->sizeThatFits(QSizeF(textW, 100)).height();
  m_title->setFrame(QRectF(textX, m_imageBtn->frame().top(), textW, titleH));
  m_desc->setFrame(
      QRectF(textX, m_title->frame().bottom() + 5, textW, m_desc->sizeThatFits(QSizeF(textW, 100)).height()));
}

// ---- double column ----

ZQBKCategoryDoubleColCell::ZQBKCategoryDoubleColCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : TableViewCell(style, reuseIdentifier, parent) {
  registerCategoryArt();
  setSelectionStyle(SelectionStyle::None);
  setBackgroundColor(style::kWhite);
  m_bottomLine = hairline();
  m_middleLine = hairline();
  // The tags follow the order of the loop, 0 for left and 1 for right. The touch handler picks the
  // category by them, so the order must not change.
  int tag = 0;
  for (ui::Button** button : {&m_leftBtn, &m_rightBtn}) {
    *button = new ui::Button;
    (*button)->setTag(tag++);
    (*button)->setEnabled(false);
    // The closure keeps this copy of the pointer, since the loop variable no longer exists when a
    // tap arrives.
    ui::Button* b = *button;
    b->addTarget(this, ui::TouchUpInside, [this, b](ui::Control*) { onBtnTouchUpInside(b); });
    contentView()->addSubview(b);
  }
  // Pictures and titles are added after the buttons and so are drawn above them. A picture stays
  // hidden until its half gets a category.
  for (ui::ImageView** image : {&m_leftImage, &m_rightImage}) {
    *image = new ui::ImageView;
    (*image)->setHidden(true);
    contentView()->addSubview(*image);
  }
  for (ui::Label** title : {&m_leftTitle, &m_rightTitle}) {
    *title = label(style::kBodyFontSize, blackTextColor());
    contentView()->addSubview(*title);
  }
  contentView()->addSubview(m_middleLine);
  contentView()->addSubview(m_bottomLine);
}

// Both halves share this code; slot refers to the member that belongs to the given views. The
// category is moved into it first, so every later line must read slot and not the emptied
// parameter.
void ZQBKCategoryDoubleColCell::fillHalf(std::shared_ptr<ZQBKCategory>& slot, std::shared_ptr<ZQBKCategory> category,
                                         ui::Button* button, ui::ImageView* image, ui::Label* title) {
  slot = std::move(category);
  title->setText(slot ? slot->cName : QStringLiteral(""));
  button->setEnabled(slot != nullptr);
  image->setHidden(!slot);
  // An emptied half keeps its old image, which is harmless to the display because the view was
  // hidden just before.
  if (slot) setImageViewContent(image, slot);
  setNeedsLayout();
}

void ZQBKCategoryDoubleColCell::setLeftCategory(std::shared_ptr<ZQBKCategory> category) {
  fillHalf(m_leftCategory, std::move(category), m_leftBtn, m_leftImage, m_leftTitle);
}

void ZQBKCategoryDoubleColCell::setRightCategory(std::shared_ptr<ZQBKCategory> category) {
  fillHalf(m_rightCategory, std::move(category), m_rightBtn, m_rightImage, m_rightTitle);
}

void ZQBKCategoryDoubleColCell::setImageViewContent(ui::ImageView* imageView,
                                                    const std::shared_ptr<ZQBKCategory>& category) {
  if (!imageView || !category) return;
  const QString stored = category->getCategoryCoverLocalStorePath(0);
  // A file on disk wins and ends the method, so no web load is started for it.
  if (QFileInfo::exists(stored)) {
    imageView->setImage(ui::Image::fromFile(stored));
    return;
  }
  // The small variant puts "_60x60" before the file extension; an address without one is
  // loaded unchanged.
  const QString small = imageUrlWithSizeTail(QStringLiteral("60x60"), category->cCover);
  zq_setImageWithURL(imageView, small.isEmpty() ? escapedImageUrlText(category->cCover) : small,
                     categoryPlaceholder());
}

void ZQBKCategoryDoubleColCell::onBtnTouchUpInside(ui::Button* button) {
  const std::shared_ptr<ZQBKCategory>& category = button->tag() == 0 ? m_leftCategory : m_rightCategory;
  // An empty half has a disabled button, but the handler is public and can be called directly, so
  // the category is checked again.
  if (!category) return;
  // The delegate gets a reference to the row's own slot and must copy the pointer if it wants to
  // keep it after the row is refilled.
  if (auto* d = m_delegate.get()) d->didTouchHappenedInCell(this, category);
}

// With a row 320 wide and 60 high, the right half starts at 160: its picture lies at (175, 10),
// its title starts at 175 + 40 + 15 = 230 and may be 160 + 160 - 230 - 10 = 80 wide.
void ZQBKCategoryDoubleColCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const double W = contentView()->bounds().width();
  const double H = contentView()->bounds().height();
  const double line = ZQTools::lineWidthBaseDevice();
  // The divider takes half the row's height and is centred, for example 30 points from y = 15 in a
  // row of 60.
  const double middleH = H * 0.5;
  m_middleLine->setFrame(QRectF(W / 2, (H - middleH) / 2, line, middleH));
  m_bottomLine->setFrame(QRectF(0, H - line, W, line));
  m_leftBtn->setFrame(QRectF(0, 0, W / 2, H));
  m_rightBtn->setFrame(QRectF(W / 2, 0, W / 2, H));
  const double pictureY = (H - kCategoryPictureSide) / 2;
  for (int half = 0; half < 2; ++half) {
    // W is a double, so the product is not cut to a whole number: 0 for the left half, W / 2 for
    // the right.
    const double x0 = half * W / 2;
    ui::ImageView* image = half ? m_rightImage : m_leftImage;
    ui::Label* title = half ? m_rightTitle : m_leftTitle;
    image->setFrame(QRectF(x0 + kCategoryPictureX, pictureY, kCategoryPictureSide, kCategoryPictureSide));
    const double titleX = image->frame().right() + 15;
    const double titleH = title->sizeThatFits(QSizeF(W, 100)).height();
    title->setFrame(QRectF(titleX, (H - titleH) / 2, qMax(0.0, x0 + W / 2 - titleX - 10), titleH));
  }
}

// ---- separator ----

ZQBKCategorySeparatorCell::ZQBKCategorySeparatorCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : TableViewCell(style, reuseIdentifier, parent) {
  setSelectionStyle(SelectionStyle::None);
  contentView()->setBackgroundColor(style::kPageBackground);
  const double line = ZQTools::lineWidthBaseDevice();
  m_topLine = hairline();
  m_topLine->setFrame(QRectF(0, 0, contentView()->bounds().width(), line));
  m_bottomLine = hairline();
  // Both lines start at the top; layoutSubviews moves this one to the lower edge once the row has
  // its height.
  m_bottomLine->setFrame(QRectF(0, 0, contentView()->bounds().width(), line));
  contentView()->addSubview(m_topLine);
  contentView()->addSubview(m_bottomLine);
}

// Layout changes only the frames, and nothing else in this class shows the lines again, so a
// reused row stays without them.
void ZQBKCategorySeparatorCell::hiddenLine() {
  m_topLine->setHidden(true);
  m_bottomLine->setHidden(true);
}

void ZQBKCategorySeparatorCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const double W = contentView()->bounds().width();
  const double H = contentView()->bounds().height();
  const double line = ZQTools::lineWidthBaseDevice();
  m_topLine->setFrame(QRectF(0, 0, W, line));
  // The line's own thickness is subtracted to keep it inside the row.
  m_bottomLine->setFrame(QRectF(0, H - line, W, line));
}

}  // namespace zq
