/*
 * Shows a list of banner entries in an XLCycleScrollView, with a type tag near the lower right
 * corner. It is both data source and delegate of that carousel: it builds an image view for each
 * index asked for, and passes taps and page changes on to its own delegate. After the entry list
 * changes, setContents has to run, as it brings the page index into range and rebuilds the pages.
 * The tag is updated both while pages are built and while they scroll.
 */
#include "widgets/ui/banners/ZQCycleView.h"

#include "app/ZQTools.h"
#include "base/ImageWebCache.h"
#include "models/ZQEntity.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/ZQEntityTypeName.h"
#include "widgets/ui/banners/ZQBannerArt.h"
#include "widgets/ui/status/AccessibilityTexts.h"

namespace zq {

namespace {
constexpr qint64 kOutsideLinkType = 7;
}

ZQCycleView::ZQCycleView(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  registerBannerArt();
  // Banners are made at their container's origin, so the carousel's rectangle fills them.
  m_scrollCycleView = new XLCycleScrollView(frame);
  m_scrollCycleView->setDelegate(this, this);
  // Reloads at once: that first page has no placeholder yet and stays blank until setContents.
  m_scrollCycleView->setDataource(this, this);
  addSubview(m_scrollCycleView);
  setClipsToBounds(true);
  m_photoSize = QStringLiteral("720x333");
  m_defaultImg = QStringLiteral("banner_bg_720x333");

  m_typeTagBtn = new ui::Button(ui::Button::Type::Custom);
  m_typeTagBtn->setBackgroundImage(ui::ImageStore::named(QStringLiteral("banner_tag")));
  m_typeTagBtn->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kFootnoteFontSize));
  m_typeTagBtn->setTitle(QString());
  // Room round the title for the tag's round left end: a two-letter tag comes out as wide
  // as its picture (42 points), a three-letter one as the wider picture (56).
  m_typeTagBtn->setContentEdgeInsets({0, 12, 0, 6});
  m_typeTagBtn->setHidden(true);
  m_typeTagBtn->setTranslatesAutoresizingMaskIntoConstraints(false);
  addSubview(m_typeTagBtn);
  ui::LayoutConstraint::activate({
      m_typeTagBtn->rightAnchor().constraintEqualTo(rightAnchor()),
      m_typeTagBtn->bottomAnchor().constraintEqualTo(bottomAnchor(), -10),
  });

  m_scrollCycleView->currentPageObservable().observe(this, [this](const int& page, const int&) {
    if (ZQCycleViewDelegate* d = delegate()) d->cycleViewDidChangedCurrentIndex(this, page);
  });
}

void ZQCycleView::setShowTypeTag(bool on) {
  m_showTypeTag = on;
  m_typeTagBtn->setHidden(!on);
  // Without entries there is nothing to name, so the tag stays hidden even when switched on.
  if (m_imagesInfoArray.isEmpty()) m_typeTagBtn->setHidden(true);
}

void ZQCycleView::setContents() {
  const qint64 count = m_imagesInfoArray.size();
  // The unsigned comparison also catches a negative index, which turns into a huge number. Page 6
  // with four entries becomes 3, and an empty list gives 0. Setting the index builds nothing,
  // hence the reload that follows.
  if (quint64(m_scrollCycleView->currentPage()) >= quint64(count))
    m_scrollCycleView->setCurrentPage(count > 0 ? int(count - 1) : 0);
  m_scrollCycleView->reloadData();
}

void ZQCycleView::setPhotoSize(const QString& size, const QString& defaultImg) {
  // An empty string keeps the earlier value; pages already built are not changed.
  if (!size.isEmpty()) m_photoSize = size;
  if (!defaultImg.isEmpty()) m_defaultImg = defaultImg;
}

void ZQCycleView::startScrollView() {
  m_autoScrolling = true;
  m_scrollCycleView->startTimer();
}

void ZQCycleView::stopScrollView() {
  m_autoScrolling = false;
  m_scrollCycleView->stopTimer();
}

// An empty list still counts as one page, because the carousel builds nothing for zero pages and
// the placeholder would not appear.
qint64 ZQCycleView::numberOfPages() { return m_imagesInfoArray.isEmpty() ? 1 : m_imagesInfoArray.size(); }

ui::View* ZQCycleView::pageAtIndex(qint64 index) {
  auto* page = new ui::ImageView;
  page->setFrame(bounds());
  const ui::Image placeholder = m_defaultImg.isEmpty() ? ui::Image() : ui::ImageStore::named(m_defaultImg);
  if (m_imagesInfoArray.isEmpty()) {
    page->setImage(placeholder);
  } else if (index >= 0 && index < m_imagesInfoArray.size()) {
    const auto& entry = m_imagesInfoArray.at(index);
    const QString cover = entry ? entry->et_cover : QString();
    zq_setImageWithURLAtViewSize(page, ZQTools::getNewImageUrlWithTail(m_photoSize, cover), placeholder);
    updateTagButtonWithIndex(index);
  }
  return page;
}

void ZQCycleView::updateTagButtonWithIndex(qint64 index) {
  const qint64 count = m_imagesInfoArray.size();
  if (count == 0) return;
  // Pages are asked for as previous, current, next: the last ask names the current page.
  qint64 j = index - 1;
  // With four entries and page 3 current, the asks are 2, 3 and 0, giving 1, 2 and -1, which wraps
  // to 3. The earlier asks set the tag too, but the last one leaves it on the current page.
  if (j < 0) j = count - 1;
  showTagForEntry(j);
}

void ZQCycleView::showTagForEntry(qint64 j) {
  if (j < 0 || j >= m_imagesInfoArray.size()) return;
  const auto& entry = m_imagesInfoArray.at(j);
  const qint64 type = entry ? entry->et_type : -1;
  // A missing entry and a type without a name both come out as an empty word, which hides the tag.
  const QString word = entry ? typeNameWithType(type).value_or(QString()) : QString();
  if (!word.isEmpty() && m_showTypeTag) {
    m_typeTagBtn->setTitle(word);
    m_typeTagBtn->setHidden(false);
    // The type is tested before the length: type 7 has a two-letter word and would otherwise get
    // the small tag, as type 12 with the same word does.
    const QString art = type == kOutsideLinkType ? QStringLiteral("banner_spacial_tag")
                        : word.size() < 3        ? QStringLiteral("banner_small_tag")
                                                 : QStringLiteral("banner_tag");
    m_typeTagBtn->setBackgroundImage(ui::ImageStore::named(art));
  } else {
    m_typeTagBtn->setHidden(true);
  }
}

// Changes the tag as soon as a neighbour fills most of the view, before the carousel's current
// page moves.
void ZQCycleView::didShowPage(XLCycleScrollView*, qint64 index) { showTagForEntry(index); }

void ZQCycleView::didClickPage(XLCycleScrollView*, qint64 index) {
  if (ZQCycleViewDelegate* d = delegate()) d->didSelectView(this, index);
}

ui::AccessibilityTraits ZQCycleView::accessibilityTraits() const { return accessibility::buttonTraits(); }

QString ZQCycleView::accessibilityLabel() const {
  const int page = m_scrollCycleView->currentPage();
  // With an empty list, page 0 already fails the range test; a null entry is caught as well, since
  // the entry is dereferenced below.
  if (page < 0 || page >= m_imagesInfoArray.size() || !m_imagesInfoArray.at(page)) return QString();
  return accessibility::entityLabel(*m_imagesInfoArray.at(page));
}

}  // namespace zq
