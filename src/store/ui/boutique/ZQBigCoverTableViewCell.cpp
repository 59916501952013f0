/*
 * Builds the row's views and constraints once in the constructor and fills them from a book in two
 * steps. setDataSource keeps the book, sets the texts and the cover and asks for layout. The
 * announcer line waits for layoutSubviews, because what fits there depends on where the icon and
 * the badge end up. That pass lays out the content, picks the names and the tag's wording, sizes
 * the names and then moves the tag behind them, so each step relies on the one before. Highlight
 * and selection share one background painter.
 */
#include "store/ui/boutique/ZQBigCoverTableViewCell.h"

#include <algorithm>
#include <cmath>

#include "app/ZQTools.h"
#include "base/AddAttribute.h"
#include "base/DeviceAddition.h"
#include "base/ImageWebCache.h"
#include "models/ZQBoutiqueBook.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/TextMetrics.h"
#include "store/ui/ZQStoreStyle.h"
#include "store/ui/boutique/ZQBoutiqueArt.h"

namespace zq {

namespace {
constexpr double kCoverLeft = 10, kCoverTop = 17, kCoverW = 98, kCoverH = 131;
constexpr double kMargin = 10;
constexpr double kTextInset = 128;  // the cover and three margins
constexpr double kBandH = 10;
constexpr double kTypeW = 48, kTypeH = 14;
// The full-width comma both splits the announcer string and joins the kept names again. Names
// separated by an ASCII comma stay one name.
const QString kComma = QStringLiteral("，");
const QString kPlayAll = QStringLiteral(" 播 ");
const QString kPlaySome = QStringLiteral(" 等播 ");

ui::Label* makeLabel(double size, const QColor& color) {
  auto* label = new ui::Label;
  label->setFont(ui::TextMetrics::shared().font(size));
  label->setTextColor(color);
  label->setBackgroundColor(style::kClear);
  return label;
}

// Activates a constraint; one that is merely created has no effect on the layout.
void bigCoverTableViewCellOn(const std::shared_ptr<ui::LayoutConstraint>& c) { c->setActive(true); }
}  // namespace

ZQBigCoverTableViewCell::ZQBigCoverTableViewCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  // Has to come before the icon is looked up below: `list_icon_broadcast` is in the table this
  // registers, and that picture's size becomes the icon's width and height constraints.
  registerBoutiqueArt();
  ui::View* content = contentView();
  content->setBackgroundColor(style::kWhite);
  // On a 375-point screen this is 375 − 128 = 247: the texts start at 10 + 98 + 10 = 118 and may
  // reach 365, ten points before the right edge.
  const double textWidth = Device::profile().width - kTextInset;

  m_cover = new ui::ImageView;
  m_cover->setImage(ui::ImageStore::named(QStringLiteral("loading_cover")));
  content->addSubview(m_cover);
  m_cover->setTranslatesAutoresizingMaskIntoConstraints(false);
  bigCoverTableViewCellOn(m_cover->leftAnchor().constraintEqualTo(content->leftAnchor(), kCoverLeft));
  bigCoverTableViewCellOn(m_cover->topAnchor().constraintEqualTo(content->topAnchor(), kCoverTop));
  bigCoverTableViewCellOn(m_cover->widthAnchor().constraintEqualToConstant(kCoverW));
  bigCoverTableViewCellOn(m_cover->heightAnchor().constraintEqualToConstant(kCoverH));

  m_name = new ui::RichLabel;
  m_name->setFont(ui::TextMetrics::shared().font(style::kHeadlineFontSize));
  m_name->setTextColor(style::kTextBlack);
  m_name->setBackgroundColor(style::kClear);
  m_name->setNumberOfLines(1);
  m_name->setLineBreakMode(ui::LineBreakMode::TruncateTail);
  m_name->setPreferredMaxLayoutWidth(textWidth);
  content->addSubview(m_name);
  m_name->setTranslatesAutoresizingMaskIntoConstraints(false);
  bigCoverTableViewCellOn(m_name->leftAnchor().constraintEqualTo(m_cover->rightAnchor(), kMargin));
  bigCoverTableViewCellOn(m_name->topAnchor().constraintEqualTo(m_cover->topAnchor(), kMargin));
  bigCoverTableViewCellOn(m_name->widthAnchor().constraintLessThanOrEqualToConstant(textWidth));

  m_author = makeLabel(style::kCaptionFontSize, style::kTextLightGrey);
  m_author->setNumberOfLines(1);
  content->addSubview(m_author);
  m_author->setTranslatesAutoresizingMaskIntoConstraints(false);
  bigCoverTableViewCellOn(m_author->leftAnchor().constraintEqualTo(m_name->leftAnchor()));
  bigCoverTableViewCellOn(m_author->rightAnchor().constraintEqualTo(content->rightAnchor(), -kMargin));
  bigCoverTableViewCellOn(m_author->topAnchor().constraintEqualTo(m_name->bottomAnchor(), kMargin));

  m_content = makeLabel(style::kFootnoteFontSize, style::kTextGrey);
  m_content->setNumberOfLines(3);
  m_content->setLineBreakMode(ui::LineBreakMode::WordWrap);
  m_content->setPreferredMaxLayoutWidth(textWidth);
  content->addSubview(m_content);
  m_content->setTranslatesAutoresizingMaskIntoConstraints(false);
  bigCoverTableViewCellOn(m_content->leftAnchor().constraintEqualTo(m_author->leftAnchor()));
  bigCoverTableViewCellOn(m_content->topAnchor().constraintEqualTo(m_author->bottomAnchor(), 16));
  bigCoverTableViewCellOn(m_content->widthAnchor().constraintLessThanOrEqualToConstant(textWidth));

  m_line = new ui::View;
  m_line->setBackgroundColor(style::kPageBackground);
  content->addSubview(m_line);
  m_line->setTranslatesAutoresizingMaskIntoConstraints(false);
  bigCoverTableViewCellOn(m_line->leftAnchor().constraintEqualTo(content->leftAnchor()));
  bigCoverTableViewCellOn(m_line->rightAnchor().constraintEqualTo(content->rightAnchor()));
  bigCoverTableViewCellOn(m_line->bottomAnchor().constraintEqualTo(content->bottomAnchor()));
  bigCoverTableViewCellOn(m_line->heightAnchor().constraintEqualToConstant(kBandH));

  m_icon = new ui::ImageView;
  m_icon->setImage(ui::ImageStore::named(QStringLiteral("list_icon_broadcast")));
  content->addSubview(m_icon);
  m_icon->setTranslatesAutoresizingMaskIntoConstraints(false);
  const QSizeF iconSize = m_icon->image().size();
  bigCoverTableViewCellOn(m_icon->leftAnchor().constraintEqualTo(m_content->leftAnchor()));
  bigCoverTableViewCellOn(m_icon->topAnchor().constraintEqualTo(m_cover->bottomAnchor(), kMargin));
  bigCoverTableViewCellOn(m_icon->widthAnchor().constraintEqualToConstant(iconSize.width()));
  bigCoverTableViewCellOn(m_icon->heightAnchor().constraintEqualToConstant(iconSize.height()));
  // Closes the vertical chain from the top of the content to its bottom, which gives the row its
  // height: 17 above the cover, 131 of cover, 10, the icon, 17 and the band's 10. With an icon 14
  // points high that makes 199. Dropping a link of this chain leaves the height undetermined.
  bigCoverTableViewCellOn(m_icon->bottomAnchor().constraintEqualTo(m_line->topAnchor(), -17));

  m_announcer = makeLabel(style::kCaptionFontSize, style::kTextGrey);
  m_announcer->setNumberOfLines(1);
  m_announcer->setLineBreakMode(ui::LineBreakMode::TruncateTail);
  content->addSubview(m_announcer);
  m_announcer->setTranslatesAutoresizingMaskIntoConstraints(false);
  bigCoverTableViewCellOn(m_announcer->leftAnchor().constraintEqualTo(m_icon->rightAnchor(), 4));
  bigCoverTableViewCellOn(m_announcer->centerYAnchor().constraintEqualTo(m_icon->centerYAnchor()));
  // The names take their own width, cut to the space before the tag and the badge: the
  // layout pass sets it from the names it chose.
  m_announcerMaxWidth = m_announcer->widthAnchor().constraintEqualToConstant(0);
  bigCoverTableViewCellOn(m_announcerMaxWidth);

  m_type = makeLabel(style::store::kTypeFontSize, style::store::kTypeGold);
  m_type->setTextAlignment(ui::TextAlignment::Center);
  m_type->layer().setBorderWidth(0.5);
  m_type->layer().setBorderColor(style::store::kTypeGold);
  m_type->layer().setCornerRadius(2);
  m_type->setClipsToBounds(true);
  content->addSubview(m_type);
  m_type->setTranslatesAutoresizingMaskIntoConstraints(false);
  bigCoverTableViewCellOn(m_type->widthAnchor().constraintEqualToConstant(kTypeW));
  bigCoverTableViewCellOn(m_type->heightAnchor().constraintEqualToConstant(kTypeH));
  bigCoverTableViewCellOn(m_type->rightAnchor().constraintEqualTo(content->rightAnchor(), -kMargin));
  // The broadcast line hangs on the icon: the names centre on it, the badge on the names and the
  // tag on the badge, so moving the icon moves all four.
  bigCoverTableViewCellOn(m_type->centerYAnchor().constraintEqualTo(m_announcer->centerYAnchor()));

  // Creates the tag and puts it against the badge. It must follow the set-up of the names and the
  // badge, since the tag copies the font and colour of the first and is constrained to the second.
  setPlayCharacterLabelLeft(false);
  setSelectionStyle(SelectionStyle::None);
}

void ZQBigCoverTableViewCell::setDataSource(std::shared_ptr<ZQBoutiqueBook> book) {
  m_book = std::move(book);
  // Stands in for a null book, so a reused row loses its former texts instead of keeping them. It
  // must outlive `b`, which may refer to it.
  const ZQBoutiqueBook empty;
  const ZQBoutiqueBook& b = m_book ? *m_book : empty;
  m_name->setText(b.name);
  m_author->setText(QStringLiteral("原著: %1").arg(b.author));
  m_content->setText(processedContentStrWithRawStr(b.desc));
  // The line spacing is added to the attributed text read back from the label, so the plain text
  // has to be set first. The spacing is 3 on a 3.5-inch screen and 5 on others.
  m_content->setAttributedText(addLineSpaceAttribute(m_content->attributedText())(is3Dot5InchScreen() ? 3 : 5));
  m_type->setText(b.typeName);
  zq_setImageWithURL(m_cover, ZQTools::getNewImageUrlWithTail(QStringLiteral("326x435"), b.cover),
                     ui::ImageStore::named(QStringLiteral("loading_cover")));
  // The announcer names are not set here; the layout pass this asks for reads them from the stored
  // book.
  setNeedsLayout();
}

QString ZQBigCoverTableViewCell::processedContentStrWithRawStr(const QString& raw) {
  QString text = raw.trimmed();
  text.remove(QLatin1Char('\n'));
  text.remove(QLatin1Char('\t'));
  // Removing every ASCII space also joins Latin words: " 第一 章\nBig Show " becomes "第一章BigShow". A
  // full-width space inside the text stays.
  text.remove(QLatin1Char(' '));
  return text;
}

void ZQBigCoverTableViewCell::setPlayText(const QString& text) {
  // The name loop calls this for each prefix that fits, often with the wording already shown, so
  // an equal text is not set again.
  if (m_play->text() != text) m_play->setText(text);
}

QString ZQBigCoverTableViewCell::processedAnnouncerStrWithRawStr(const QString& raw) {
  // A null string gives no names at all, while an empty one that is not null splits into a single
  // empty name. Both end with an empty result and the " 播 " tag.
  const QStringList names = raw.isNull() ? QStringList() : raw.split(kComma);
  const qsizetype n = names.size();
  // Sets the wording before it is measured. With several names the longer tag is assumed, so room
  // is kept for it even if all of them fit in the end. This also undoes the wording left by an
  // earlier pass, which would otherwise change the measured space.
  setPlayText(n <= 1 ? kPlayAll : kPlaySome);
  auto& metrics = ui::TextMetrics::shared();
  const double tagWidth = metrics.singleLineSize(m_play->text(), m_play->font()).width();
  // Needs the badge and the icon already laid out, both in the content view's coordinates. On a
  // 375-point screen the badge starts at 375 − 10 − 48 = 317; with the icon ending at 132 and a
  // tag 30 wide, 317 − 30 − 132 = 155 points are left.
  const double available = m_type->frame().left() - tagWidth - m_icon->frame().right();
  QString kept;
  bool any = false;
  for (qsizetype i = 1; i <= n; ++i) {
    const QString joined = names.mid(0, i).join(kComma);
    // Tries ever longer prefixes and stops at the first that is too wide. With 155 points and
    // prefixes 60, 110 and 170 wide, the first two names are kept and the tag stays " 等播 "; only
    // when the last name fits too does it become " 播 ".
    if (metrics.singleLineSize(joined, m_announcer->font()).width() > available) break;
    setPlayText(i == n ? kPlayAll : kPlaySome);
    kept = joined;
    any = true;
  }
  if (any) return kept;
  // When not even the first name fits it is returned whole, and the layout pass cuts its label to
  // the room there is. The tag then keeps the wording chosen before the loop.
  return n > 0 ? names.first() : QString();
}

void ZQBigCoverTableViewCell::setPlayCharacterLabelLeft(bool left) {
  if (!m_play) {
    m_play = new ui::Label;
    m_play->setFont(m_announcer->font());
    m_play->setTextColor(m_announcer->textColor());
    m_play->setBackgroundColor(style::kClear);
    m_play->setText(kPlayAll);
    contentView()->addSubview(m_play);
    m_play->setTranslatesAutoresizingMaskIntoConstraints(false);
  }
  // Remaking identical constraints would only ask for another layout pass.
  if (m_playMode == int(left)) return;
  m_playMode = int(left);
  // The old placement has to go first: held together, the two would pin both edges of the tag, one
  // to the names and one to the badge.
  m_play->removeAllConstraints();
  bigCoverTableViewCellOn(m_play->centerYAnchor().constraintEqualTo(m_type->centerYAnchor()));
  if (left) {
    bigCoverTableViewCellOn(m_play->leftAnchor().constraintEqualTo(m_announcer->rightAnchor()));
    // Keeps the tag from running under the badge when the names take up the whole room.
    bigCoverTableViewCellOn(m_play->rightAnchor().constraintLessThanOrEqualTo(m_type->leftAnchor()));
  } else {
    bigCoverTableViewCellOn(m_play->rightAnchor().constraintEqualTo(m_type->leftAnchor()));
  }
}

void ZQBigCoverTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  // The names are measured against the badge and the icon where this pass puts them.
  contentView()->layoutIfNeeded();
  // The tag's place against the badge only matters for measuring its natural width, which
  // the names' step reads from the text itself; the pass ends with the tag after the names.
  const QString names = processedAnnouncerStrWithRawStr(m_book ? m_book->announcer : QString());
  if (m_announcer->text() != names) m_announcer->setText(names);
  // Uses the tag's width after the names' step has settled its wording, and leaves out the 4-point
  // gap between icon and names. With the numbers 317, 30 and 132 the room is 151. It is held at
  // zero or more, as a width cannot be negative.
  const double room = std::max(0.0, m_type->frame().left() - m_play->intrinsicContentSize().width() -
                                        m_icon->frame().right() - 4);
  // Names 109.3 wide get 110, rounded up so that a fraction of a point does not truncate them; a
  // single name 200 wide gets the 151 of the room and ends in an ellipsis.
  const double width = std::min(room, std::ceil(ui::TextMetrics::shared().singleLineSize(names, m_announcer->font()).width()));
  if (m_announcerMaxWidth->constant() != width) m_announcerMaxWidth->setConstant(width);
  // Moves the tag from the badge to the names on the first pass and returns early while it is
  // already there. The layout that follows applies the new width and the new place together.
  setPlayCharacterLabelLeft(true);
  contentView()->layoutIfNeeded();
}

// The flag hides the constraint helper of the same name inside this body. Highlight and selection
// both paint here, so the later call decides the colour.
void ZQBigCoverTableViewCell::paintContent(bool bigCoverTableViewCellOn, bool animated) {
  const QColor colour = bigCoverTableViewCellOn ? style::kPressedGrey : style::kWhite;
  if (animated) {
    ui::View* content = contentView();
    ui::Animator::animate(0.25, [content, colour] { content->setBackgroundColor(colour); });
  } else {
    contentView()->setBackgroundColor(colour);
  }
}

void ZQBigCoverTableViewCell::setHighlighted(bool highlighted, bool animated) {
  ui::TableViewCell::setHighlighted(highlighted, animated);
  paintContent(highlighted, animated);
}

void ZQBigCoverTableViewCell::setSelected(bool selected, bool animated) {
  ui::TableViewCell::setSelected(selected, animated);
  paintContent(selected, animated);
}

}  // namespace zq
