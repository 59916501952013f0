/*
 * Builds a card from a cover, held in a scroll view that only code moves, and a text panel that
 * lies behind it in drawing order. The constructor creates and pins the whole view tree once, and
 * setDataSource then refills the same views for each book. The panel has two sets of constraints,
 * swapped by placeDetail, and the entrance animation is a layout change from one set to the other.
 * setCover is a separate way in, for an image that is already at hand.
 */
#include "store/ui/boutique/ZQAnimatedCollectionCell.h"

#include "app/ZQTools.h"
#include "base/DeviceAddition.h"
#include "base/ImageWebCache.h"
#include "models/ZQBoutiqueBook.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/TextView.h"
#include "store/ui/ZQStoreStyle.h"
#include "store/ui/boutique/ZQBoutiqueArt.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kSmallCoverLeft = 15, kSmallCoverW = 51, kSmallCoverH = 72;
// The small cover's left margin, its width, the gap to the texts and their right margin,
// then 5 more: the room the announcer line may take out of the card's width.
constexpr double kAnnouncerInset = 86 + 5;
constexpr double kEntranceSeconds = 0.125;

// A constraint made from anchors has no effect until it is activated, so each one in this file
// goes through here.
void on(const std::shared_ptr<ui::LayoutConstraint>& c) { c->setActive(true); }
bool small() { return is3Dot5InchScreen(); }
}  // namespace

// m_width keeps the width given here, and setDataSource fits the announcer line to it; a later
// frame change does not alter it. The order of creation matters, as views are pinned to ones made
// before them.
ZQAnimatedCollectionCell::ZQAnimatedCollectionCell(const QRectF& frame, const QString& reuseIdentifier,
                                                   QObject* parent)
    : ui::CollectionViewCell(reuseIdentifier, parent), m_width(frame.width()) {
  registerBoutiqueArt();
  setFrame(frame);
  ui::View* content = contentView();
  content->setFrame(QRectF(QPointF(0, 0), frame.size()));
  const double w = frame.width();
  auto& metrics = ui::TextMetrics::shared();

  m_imageScroll = new ui::ScrollView;
  // A card 320 pt wide has a 320 pt high cover, or 300 pt on a 3.5-inch screen, where the panel
  // gains the difference.
  m_imageScroll->setFrame(QRectF(0, 0, w, small() ? w - 20 : w));
  m_imageScroll->setScrollEnabled(false);
  m_imageScroll->setShowsHorizontalScrollIndicator(false);
  m_imageScroll->setShowsVerticalScrollIndicator(false);
  m_imageScroll->setBackgroundColor(style::kTextBlack);
  content->addSubview(m_imageScroll);

  // The shade is a sibling of the scroll view, not its child, so it stays in place while the cover
  // shifts beneath it. It takes no touches and leaves them to the cover.
  auto* dim = new ui::View;
  dim->setBackgroundColor(style::store::kShade);
  dim->setUserInteractionEnabled(false);
  content->addSubview(dim);
  dim->setTranslatesAutoresizingMaskIntoConstraints(false);
  on(dim->leftAnchor().constraintEqualTo(m_imageScroll->leftAnchor()));
  on(dim->rightAnchor().constraintEqualTo(m_imageScroll->rightAnchor()));
  on(dim->topAnchor().constraintEqualTo(m_imageScroll->topAnchor()));
  on(dim->bottomAnchor().constraintEqualTo(m_imageScroll->bottomAnchor()));

  m_coverView = new ui::ImageView;
  m_coverView->setFrame(m_imageScroll->bounds());
  m_coverView->setContentMode(ui::ContentMode::ScaleAspectFill);
  m_coverView->setClipsToBounds(true);
  m_coverView->setUserInteractionEnabled(true);
  m_imageScroll->addSubview(m_coverView);

  m_detail = new ui::View;
  // Index 0 puts the panel behind both the cover and the shade; in front of them it would be
  // visible at the start of the entrance.
  content->insertSubview(m_detail, 0);
  m_detail->setTranslatesAutoresizingMaskIntoConstraints(false);
  placeDetail(false);

  m_smallCover = new ui::ImageView;
  m_detail->addSubview(m_smallCover);
  m_smallCover->setTranslatesAutoresizingMaskIntoConstraints(false);
  on(m_smallCover->widthAnchor().constraintEqualToConstant(kSmallCoverW));
  on(m_smallCover->heightAnchor().constraintEqualToConstant(kSmallCoverH));
  on(m_smallCover->leftAnchor().constraintEqualTo(m_detail->leftAnchor(), kSmallCoverLeft));
  on(m_smallCover->topAnchor().constraintEqualTo(m_detail->topAnchor(), small() ? 14 : 22));

  m_title = new ui::Label;
  m_title->setFont(metrics.font(style::kTitle2FontSize, true));
  m_title->setTextColor(style::kLightOrange);
  m_title->setLineBreakMode(ui::LineBreakMode::TruncateTail);
  m_detail->addSubview(m_title);
  m_title->setTranslatesAutoresizingMaskIntoConstraints(false);
  on(m_title->topAnchor().constraintEqualTo(m_smallCover->topAnchor()));
  on(m_title->leftAnchor().constraintEqualTo(m_smallCover->rightAnchor(), 10));
  on(m_title->rightAnchor().constraintEqualTo(m_detail->rightAnchor(), -15));

  auto detailLabel = [&metrics] {
    auto* label = new ui::Label;
    label->setFont(metrics.font(style::kCaptionFontSize));
    label->setTextColor(style::store::kSoftWhite);
    label->setLineBreakMode(ui::LineBreakMode::TruncateTail);
    return label;
  };
  m_author = detailLabel();
  m_detail->addSubview(m_author);
  m_author->setTranslatesAutoresizingMaskIntoConstraints(false);
  on(m_author->leftAnchor().constraintEqualTo(m_title->leftAnchor()));
  on(m_author->topAnchor().constraintEqualTo(m_title->bottomAnchor(), 10));
  on(m_author->rightAnchor().constraintEqualTo(m_detail->rightAnchor(), -10));

  m_announcer = detailLabel();
  m_detail->addSubview(m_announcer);
  m_announcer->setTranslatesAutoresizingMaskIntoConstraints(false);
  on(m_announcer->leftAnchor().constraintEqualTo(m_author->leftAnchor()));
  on(m_announcer->rightAnchor().constraintEqualTo(m_author->rightAnchor()));
  on(m_announcer->topAnchor().constraintEqualTo(m_author->bottomAnchor(), 2));

  auto* line = m_line = new ui::View;
  line->setBackgroundColor(style::store::kCardSeparator);
  m_detail->addSubview(line);
  line->setTranslatesAutoresizingMaskIntoConstraints(false);
  on(line->heightAnchor().constraintEqualToConstant(1));
  on(line->leftAnchor().constraintEqualTo(m_announcer->leftAnchor()));
  on(line->rightAnchor().constraintEqualTo(m_detail->rightAnchor(), -20));
  // Level with the small cover's bottom, and below the announcer line whose text (in the
  // app's taller font) may reach lower than the cover: the line never runs through it.
  const auto level = line->bottomAnchor().constraintEqualTo(m_smallCover->bottomAnchor());
  // This must stay weaker than the required gap below, or the two would conflict when the texts
  // are tall. With the cover's bottom at 94 (22 + 72), an announcer line ending at 90 leaves the
  // separator at 93 to 94; one ending at 95 pushes it down to 97 to 98.
  level->setPriority(ui::LayoutPriority::DefaultHigh);
  on(level);
  on(line->topAnchor().constraintGreaterThanOrEqualTo(m_announcer->bottomAnchor(), 2));

  m_desc = new ui::TextView;
  m_desc->setEditable(false);
  m_desc->setTextContainerInset(ui::EdgeInsets{});
  m_desc->setShowsVerticalScrollIndicator(false);
  m_desc->setBackgroundColor(style::kClear);
  // The font, colour and paragraph are dereferenced below without a check, so
  // descTextViewAttributes has to keep filling all three.
  const ui::TextAttributes attrs = descTextViewAttributes();
  m_desc->setFont(*attrs.font);
  m_desc->setTextColor(*attrs.color);
  m_desc->setLineSpacing(attrs.paragraph->lineSpacing);
  m_detail->addSubview(m_desc);
  m_desc->setTranslatesAutoresizingMaskIntoConstraints(false);
  // The small cover starts at 15, so the text view starts at 10, matching its right margin of 10.
  on(m_desc->leftAnchor().constraintEqualTo(m_smallCover->leftAnchor(), -5));
  on(m_desc->rightAnchor().constraintEqualTo(m_detail->rightAnchor(), -10));
  on(m_desc->topAnchor().constraintEqualTo(m_smallCover->bottomAnchor(), 10));
  on(m_desc->bottomAnchor().constraintEqualTo(m_detail->bottomAnchor(), small() ? -22 : -27));
}

void ZQAnimatedCollectionCell::placeDetail(bool hidden) {
  ui::View* content = contentView();
  // The old placement has to go first: both sets pin the panel's bottom, one to the cover's bottom
  // and the other to the card's, and cannot hold together.
  m_detail->removeAllConstraints();
  if (hidden) {
    const double w = frame().width();
    const double h = frame().height();
    on(m_detail->centerXAnchor().constraintEqualTo(content->centerXAnchor()));
    // The panel's bottom is level with the cover's, so the panel lies wholly behind it as long as
    // it is no taller than the cover. For a 320 by 500 card the height is 180, and the panel spans
    // 140 to 320.
    on(m_detail->bottomAnchor().constraintEqualTo(m_imageScroll->bottomAnchor()));
    on(m_detail->widthAnchor().constraintEqualToConstant(w));
    on(m_detail->heightAnchor().constraintEqualToConstant(h - w));
  } else {
    on(m_detail->leftAnchor().constraintEqualTo(content->leftAnchor()));
    on(m_detail->rightAnchor().constraintEqualTo(content->rightAnchor()));
    on(m_detail->bottomAnchor().constraintEqualTo(content->bottomAnchor()));
    on(m_detail->topAnchor().constraintEqualTo(m_imageScroll->bottomAnchor()));
  }
}

ui::TextAttributes ZQAnimatedCollectionCell::descTextViewAttributes() {
  ui::TextAttributes attrs;
  attrs.font = ui::TextMetrics::shared().font(style::kSubheadFontSize);
  attrs.color = style::store::kDescText;
  ui::ParagraphStyle paragraph;
  paragraph.lineSpacing = small() ? 5 : 7;
  attrs.paragraph = paragraph;
  return attrs;
}

void ZQAnimatedCollectionCell::setCover(const ui::Image& image) {
  // cover() returns only the image given here; pictures loaded by setDataSource go straight to the
  // two views.
  m_coverImage = image;
  m_coverView->setImage(image);
  m_smallCover->setImage(image);
}

void ZQAnimatedCollectionCell::setImageOffSet(double offset) {
  m_imageOffSet = offset;
  m_imageScroll->setContentOffset(QPointF(offset, 0), false);
}

QString ZQAnimatedCollectionCell::announcerLine(const QString& raw, const QFont& font, double width) {
  if (raw.isNull()) return QString();
  // Only the full-width comma separates names; text with an ASCII comma stays one name.
  const QStringList names = raw.split(QStringLiteral("，"));
  const qsizetype n = names.size();
  auto& metrics = ui::TextMetrics::shared();
  QString taken;
  // Tries one name, then two and so on, keeping the last line that fits. For "A，B，C" the
  // candidates are "主播: A 等", "主播: A B 等" and "主播: A B C"; the last has no "等" because nobody is
  // left out. If only the full line is too wide, the second one stays.
  for (qsizetype i = 1; i <= n; ++i) {
    const QString joined = names.mid(0, i).join(QLatin1Char(' '));
    if (i < n) {
      const QString candidate = QStringLiteral("主播: %1 等").arg(joined);
      if (metrics.singleLineSize(candidate, font).width() > width) break;
      taken = candidate;
    } else {
      const QString candidate = QStringLiteral("主播: %1").arg(joined);
      if (metrics.singleLineSize(candidate, font).width() <= width) taken = candidate;
    }
  }
  return taken;
}

void ZQAnimatedCollectionCell::setDataSource(std::shared_ptr<ZQBoutiqueBook> book) {
  m_book = std::move(book);
  // A null book is shown as a default one, so the previous book's texts do not linger in the card.
  // The local object must outlive the reference b, which is used to the end of the method.
  const ZQBoutiqueBook empty;
  const ZQBoutiqueBook& b = m_book ? *m_book : empty;
  m_title->setText(b.name);
  m_author->setText(QStringLiteral("原著: %1").arg(b.author));
  m_desc->setText(b.desc.trimmed());
  // Brings a new description back to its first line if the previous one had been scrolled.
  m_desc->setContentOffset(QPointF(0, 0), false);
  zq_setImageWithURL(m_coverView, ZQTools::getNewImageUrlWithTail(QStringLiteral("600x600"), b.cover), ui::Image());
  zq_setImageWithURL(m_smallCover, ZQTools::getNewImageUrlWithTail(QStringLiteral("180x254"), b.cover),
                     ui::ImageStore::named(QStringLiteral("loading_cover")));
  // On a 320 pt card the label is 234 wide (320 - 76 - 10) and the text may take 229, so
  // shortening happens by whole names before the label would cut the tail.
  m_announcer->setText(announcerLine(b.announcer, m_announcer->font(), m_width - kAnnouncerInset));
}

void ZQAnimatedCollectionCell::executeAnimationWithCompletion(std::function<void()> completion) {
  // The hidden placement is laid out at once, outside the animation, to give the slide its
  // starting point. Without this pass the panel would have no settled position behind the cover to
  // move from.
  placeDetail(true);
  contentView()->layoutIfNeeded();
  ui::View* content = contentView();
  QPointer<ZQAnimatedCollectionCell> self(this);
  ui::Animator::animate(
      kEntranceSeconds,
      [self, content] {
        // The cell may be gone by the time this runs; content is its own view, so it is touched
        // only after this check.
        if (!self) return;
        self->placeDetail(false);
        // Changing constraints moves nothing by itself; the layout pass has to happen inside the
        // block for the new frames to be animated.
        content->layoutIfNeeded();
      },
      [completion = std::move(completion)](bool) {
        // This does not depend on the cell still existing, so the caller must guard whatever the
        // completion captures. An empty one is allowed.
        if (completion) completion();
      });
}

}  // namespace zq
