/*
 * Builds the view tree and constraints once in the constructor; each bind then rewrites only
 * texts, colours, the cover and the active pair of row constraints. m_price doubles as state:
 * setupFreeEndTimeLabel() reads back the text setupPriceLabel() left there and restyles it, so the
 * price has to be written first. freePeriodRuns() is asked anew wherever the price, shelf button
 * or read button is drawn. Taps go out through the weak delegate, while the shelf state comes in
 * through an observable that the view only reads.
 */
#include "reader/book/ui/ZQRBookInfoHeaderView.h"

#include <cmath>

#include "account/CheckAccountLogin.h"
#include "base/Date.h"
#include "base/FormatNumber.h"
#include "base/ScrollViewLayout.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/TextMetrics.h"
#include "reader/book/ui/ZQRBookDetailArt.h"
#include "reader/framework/appearance/ZQRAppearance.h"
#include "reader/framework/ui/views/ReaderUtil.h"
#include "reader/text/ZQRBookDetail.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

namespace {
constexpr double kZQRBookHeaderCoverLeft = 12;
constexpr double kZQRBookHeaderCoverWidth = 84;
constexpr double kZQRBookHeaderCoverHeight = 112;
constexpr double kZQRBookHeaderTextLeft = 10;
constexpr double kZQRBookHeaderLineHeight = 15;
constexpr double kZQRBookHeaderButtonHeight = 32;
constexpr double kZQRBookHeaderButtonBottom = 10;
// Written by setupPriceLabel() on wide screens and measured by setupFreeEndTimeLabel(), which
// leaves it out of the strikethrough. Both use this constant, so a changed caption stays in step.
const QString kZQRBookHeaderPricePrefix = QStringLiteral("价格：");
// Marks the end of the amount in the narrow price line. The line is cut at the first occurrence,
// so an amount must not itself contain two spaces in a row.
const QString kZQRBookHeaderFreeSeparator = QStringLiteral("  ");

double zqrBookHeaderScreenWidth() { return Device::profile().screenSize().width(); }
// Strictly greater: a screen of exactly 320 points gets the narrow layout.
bool zqrBookHeaderIsWide() { return zqrBookHeaderScreenWidth() > 320; }

// The label has no parent until the caller adds it to a view. Autoresizing translation is off so
// that the constraints in build() alone decide its frame.
ui::Label* zqrBookHeaderLabel(double size, const QColor& color, bool bold = false) {
  auto* label = new ui::Label;
  label->setFont(ui::TextMetrics::shared().font(size, bold));
  label->setTextColor(color);
  label->setTranslatesAutoresizingMaskIntoConstraints(false);
  return label;
}
}  // namespace

ZQRBookInfoHeaderView::ZQRBookInfoHeaderView(QObject* parent) : ui::View(parent) {
  registerBookDetailArt();
  setBackgroundColor(style::kWhite);
  build();
}

void ZQRBookInfoHeaderView::build() {
  m_cover = new ui::ImageView;
  m_cover->setTranslatesAutoresizingMaskIntoConstraints(false);
  m_cover->setContentMode(ui::ContentMode::ScaleAspectFill);
  // The frame is 84 by 112, a 3:4 shape. Aspect fill scales a cover of another shape past one pair
  // of edges, and clipping cuts that overflow off.
  m_cover->setClipsToBounds(true);
  // The tap recognizer added further down needs touches to reach the image view.
  m_cover->setUserInteractionEnabled(true);
  zqr_setBookCoverWithImageUrl(m_cover, QString());
  addSubview(m_cover);
  m_title = zqrBookHeaderLabel(style::kCalloutFontSize, zqrColor1F1F1F(), true);
  m_category = zqrBookHeaderLabel(style::kCaptionFontSize, zqrColor878787());
  m_updateState = zqrBookHeaderLabel(style::kCaptionFontSize, zqrColor878787());
  m_author = zqrBookHeaderLabel(style::kCaptionFontSize, zqrColor878787());
  m_wordCount = zqrBookHeaderLabel(style::kCaptionFontSize, zqrColor878787());
  m_price = zqrBookHeaderLabel(style::kCaptionFontSize, zqrColorF39C11());
  auto* countdown = zqrBookHeaderLabel(style::kCaptionFontSize, zqrColor25BFA0());
  // The member is a QPointer and turns null if the label is deleted, which is why later uses test
  // it; build() works through the raw pointer.
  m_freeTimeEndLabel = countdown;
  m_organization = new ui::RichLabel;
  m_organization->setTranslatesAutoresizingMaskIntoConstraints(false);
  for (ui::View* v : std::initializer_list<ui::View*>{m_title, m_category, m_updateState, m_author, m_wordCount, m_price,
                                                      countdown, m_organization})
    addSubview(v);

  m_addShelf = new ui::Button;
  m_addShelf->setTranslatesAutoresizingMaskIntoConstraints(false);
  m_addShelf->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  m_addShelf->layer().setCornerRadius(4);
  m_addShelf->layer().setBorderWidth(1);
  m_addShelf->layer().setBorderColor(zqrColorF39C11());
  m_addShelf->setTitleColor(zqrColorF39C11(), ui::StateNormal);
  m_addShelf->setTitleColor(zqrColorCCCCCC(), ui::StateDisabled);
  m_addShelf->setTitle(QStringLiteral("加入书架"));
  addSubview(m_addShelf);
  m_beginReading = new ui::Button;
  m_beginReading->setTranslatesAutoresizingMaskIntoConstraints(false);
  m_beginReading->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  m_beginReading->layer().setCornerRadius(4);
  m_beginReading->setBackgroundColor(zqrColorF39C11());
  m_beginReading->setTitleColor(style::kWhite, ui::StateNormal);
  m_beginReading->setTitle(QStringLiteral("开始阅读"));
  addSubview(m_beginReading);

  // Links: green, no underline; pressed: grey.
  ui::TextAttributes link;
  link.color = zqrColor1BBC9B();
  m_organization->setLinkAttributes(link);
  ui::TextAttributes pressed;
  pressed.color = zqrColor878787();
  m_organization->setActiveLinkAttributes(pressed);
  // The handlers are stored in child controls, so they hold a guarded pointer that turns null when
  // the header is destroyed. They look the delegate up at tap time, so one set or replaced after
  // construction is the one called.
  QPointer<ZQRBookInfoHeaderView> self(this);
  m_organization->didSelectLink = [self](ui::RichLabel*, const QString& address) {
    if (self) self->didSelectOrganisationLink(address);
  };
  m_addShelf->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->didTapAddShelf();
  });
  m_beginReading->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (!self) return;
    if (auto* d = self->m_delegate.get()) d->clickReadButton();
  });
  auto* tap = new ui::TapGestureRecognizer(m_cover);
  tap->addTarget([self](ui::GestureRecognizer* recognizer) {
    // A recognizer can report several states for one gesture; acting on Ended alone gives one
    // delegate call per tap.
    if (!self || recognizer->state() != ui::GestureState::Ended) return;
    if (auto* d = self->m_delegate.get()) d->clickBookCover();
  });
  m_cover->addGestureRecognizer(tap);
  countdown->setHidden(true);

  const double w = zqrBookHeaderScreenWidth();
  // The larger side is compared, so the 480 and 568 test below gives the same answer in either
  // orientation.
  const double longSide = std::max(w, Device::profile().screenSize().height());
  // Half the room right of the cover, plus 20 for the left column: a 375-point width gives (375 -
  // 119) / 2 + 20 = 148. On a 320 by 568 screen it is 120.5, less 10, so 110.5. The value is
  // computed once, here.
  double categoryWidth = (w - 84 - 10 - 25) / 2 + 20;
  if (longSide == 480 || longSide == 568) categoryWidth -= 10;
  m_coverTopSpace = m_cover->topAnchor().constraintEqualTo(topAnchor(), 12.5);
  m_categoryWidth = m_category->widthAnchor().constraintEqualToConstant(categoryWidth);
  const auto line = [](ui::View* v) { return v->heightAnchor().constraintEqualToConstant(kZQRBookHeaderLineHeight); };
  // Price and organisation get no top constraint in this block; the switched pairs below supply
  // it. The shelf button has a fixed width and the read button takes the rest: at 375 points the
  // first is (375 - 24 - 15) / 2 = 168, which leaves 168 for the second as well.
  ui::LayoutConstraint::activate({
      m_coverTopSpace,
      m_cover->leftAnchor().constraintEqualTo(leftAnchor(), kZQRBookHeaderCoverLeft),
      m_cover->widthAnchor().constraintEqualToConstant(kZQRBookHeaderCoverWidth),
      m_cover->heightAnchor().constraintEqualToConstant(kZQRBookHeaderCoverHeight),
      m_title->topAnchor().constraintEqualTo(m_cover->topAnchor()),
      m_title->leftAnchor().constraintEqualTo(m_cover->rightAnchor(), kZQRBookHeaderTextLeft),
      m_title->rightAnchor().constraintEqualTo(rightAnchor(), -12),
      m_title->heightAnchor().constraintEqualToConstant(20),
      m_category->topAnchor().constraintEqualTo(m_title->bottomAnchor(), 8),
      m_category->leftAnchor().constraintEqualTo(m_title->leftAnchor()),
      m_categoryWidth,
      line(m_category),
      m_updateState->topAnchor().constraintEqualTo(m_category->topAnchor()),
      m_updateState->leftAnchor().constraintEqualTo(m_category->rightAnchor()),
      m_updateState->rightAnchor().constraintEqualTo(rightAnchor(), -12),
      line(m_updateState),
      m_author->topAnchor().constraintEqualTo(m_category->bottomAnchor(), 5),
      m_author->leftAnchor().constraintEqualTo(m_title->leftAnchor()),
      m_author->widthAnchor().constraintEqualTo(m_category->widthAnchor()),
      line(m_author),
      m_wordCount->topAnchor().constraintEqualTo(m_author->topAnchor()),
      m_wordCount->leftAnchor().constraintEqualTo(m_updateState->leftAnchor()),
      m_wordCount->rightAnchor().constraintEqualTo(rightAnchor(), -12),
      line(m_wordCount),
      m_price->leftAnchor().constraintEqualTo(m_title->leftAnchor()),
      line(m_price),
      countdown->leftAnchor().constraintEqualTo(m_price->rightAnchor(), 6),
      countdown->centerYAnchor().constraintEqualTo(m_price->centerYAnchor()),
      line(countdown),
      m_organization->leftAnchor().constraintEqualTo(m_title->leftAnchor()),
      m_organization->rightAnchor().constraintEqualTo(rightAnchor(), -12),
      line(m_organization),
      m_addShelf->leftAnchor().constraintEqualTo(m_cover->leftAnchor()),
      m_addShelf->bottomAnchor().constraintEqualTo(bottomAnchor(), -kZQRBookHeaderButtonBottom),
      m_addShelf->heightAnchor().constraintEqualToConstant(kZQRBookHeaderButtonHeight),
      m_beginReading->leftAnchor().constraintEqualTo(m_addShelf->rightAnchor(), 15),
      m_beginReading->rightAnchor().constraintEqualTo(rightAnchor(), -kZQRBookHeaderCoverLeft),
      m_beginReading->bottomAnchor().constraintEqualTo(m_addShelf->bottomAnchor()),
      m_beginReading->heightAnchor().constraintEqualTo(m_addShelf->heightAnchor()),
      m_addShelf->widthAnchor().constraintEqualToConstant((zqrBookHeaderScreenWidth() - 2 * kZQRBookHeaderCoverLeft - 15) / 2),
  });
  // The two orders of the price and organisation rows, made once and switched.
  m_priceTopToAuthorConstraint = m_price->topAnchor().constraintEqualTo(m_author->bottomAnchor(), 5);
  // Both orders fill the same band under the author row, which ends at 75.5 (12.5 + 20 + 8 + 15 +
  // 5 + 15). Price first puts the price at 80.5 and the organisation at 102.5; organisation first
  // puts them at 82.5 and 102.5. Either way the last row ends at 117.5, above the cover's bottom
  // at 124.5.
  m_priceBottomToOrganizationConstraint = m_organization->topAnchor().constraintEqualTo(m_price->bottomAnchor(), 7);
  m_organizationTopToAuthorConstraint = m_organization->topAnchor().constraintEqualTo(m_author->bottomAnchor(), 7);
  m_organizationBottomToPriceConstraint = m_price->topAnchor().constraintEqualTo(m_organization->bottomAnchor(), 5);
  // Activates one pair at once, so the rows have a vertical position even before the first bind.
  setupConstraints();
}

// Having no book counts as having no free period, so callers may ask before the first bind.
bool ZQRBookInfoHeaderView::freePeriodRuns() const { return m_bookDetail && !m_bookDetail->isOverEndTime(); }

// Reads the constraint rather than the screen width, so it reports what setupConstraints() last
// put in force.
bool ZQRBookInfoHeaderView::priceFirst() const { return m_priceTopToAuthorConstraint->isActive(); }

void ZQRBookInfoHeaderView::bindViewModel(const std::shared_ptr<ZQRBookDetail>& detail) {
  if (!detail) return;
  // Stored before anything is drawn, because the setup helpers and freePeriodRuns() read the book
  // from the member and not from a parameter.
  m_bookDetail = detail;
  m_title->setText(detail->name);
  m_category->setText(QStringLiteral("类别：%1").arg(detail->type));
  m_updateState->setText(QStringLiteral("状态：%1").arg(updateStateStr(detail->updateState)));
  m_author->setText(QStringLiteral("作者：%1").arg(detail->author));
  m_wordCount->setText(wordCountStrWithCount(detail->wordCount));
  // This order matters: the next call takes the price text from the label, and without a fresh
  // write it would style the previous book's price.
  setupPriceLabel();
  setupFreeEndTimeLabel();
  // The header can be bound again, and a book without a usable address adds no link, so the
  // previous book's link is removed first.
  m_organization->clearLinks();
  const ui::AttributedString org = attributedOrgName(*detail);
  m_organization->setAttributedText(org);
  if (const auto url = organisationLink(detail->orgUrl)) {
    // The link starts after the caption's own colon, the first in the text, so a colon inside the
    // name does not move it. With a two-character name the colon is at 2, the start is 3 and the
    // length is 5 - 3 = 2.
    const int start = int(org.text().indexOf(QStringLiteral("："))) + 1;
    m_organization->addLink(start, int(org.text().size()) - start, url->toString());
  }
  zqr_setBookCoverWithImageUrl(m_cover, detail->cover);
  setupBeginReadButton();
  // The observer is registered on the first bind only; registering on each bind would run
  // applyShelfState() several times per change. The Initial option asks for the present value
  // straight away.
  if (!m_followsShelf) {
    m_followsShelf = true;
    m_addedBookShelf.observe(
        this, [this](const bool& added, const bool&) { applyShelfState(added); }, int(ObserveOption::Initial));
  } else {
    // The flag may be unchanged, but the button's colour also depends on the new book's free
    // period, so it is applied again.
    applyShelfState(m_addedBookShelf.get());
  }
  setupConstraints();
}

// The added state only looks inactive: the button is not disabled, so a tap still reaches
// didTapAddShelf(), which answers with a tip. Border and title are set to the same colour in both
// states.
void ZQRBookInfoHeaderView::applyShelfState(bool added) {
  if (added) {
    m_addShelf->layer().setBorderColor(zqrColorCCCCCC());
    m_addShelf->setTitleColor(zqrColorCCCCCC(), ui::StateNormal);
    m_addShelf->setTitle(QStringLiteral("已在书架"));
    return;
  }
  const QColor& colour = freePeriodRuns() ? zqrColor25BFA0() : zqrColorF39C11();
  m_addShelf->layer().setBorderColor(colour);
  m_addShelf->setTitleColor(colour, ui::StateNormal);
  m_addShelf->setTitle(QStringLiteral("加入书架"));
}

// Before the first bind both calls return at once. When the free period has ended since the last
// call, the first restores the plain price and the second the normal button colour.
void ZQRBookInfoHeaderView::refreshFreeEndTimeLabel() {
  setupFreeEndTimeLabel();
  setupBeginReadButton();
}

void ZQRBookInfoHeaderView::setupBeginReadButton() {
  if (!m_bookDetail) return;
  const bool free = freePeriodRuns();
  QString title;
  // A reading history decides the title ahead of the free period, while the colour follows the
  // free period alone. A book already begun reads "继续阅读" in the free colour as long as the period
  // runs.
  if (m_bookDetail->historyChpater)
    title = QStringLiteral("继续阅读");
  else
    title = free ? QStringLiteral("免费阅读") : QStringLiteral("开始阅读");
  m_beginReading->setTitle(title);
  m_beginReading->setBackgroundColor(free ? zqrColor25BFA0() : zqrColorF39C11());
}

// A total price wins over a price by words. When both are 0 the amount stays empty: a wide screen
// then shows the caption alone, a narrow one an empty line. An amount that cannot be formatted
// leaves only the unit text.
void ZQRBookInfoHeaderView::setupPriceLabel() {
  if (!m_bookDetail) return;
  QString amount;
  const auto coins = [](qint64 fen) {
    return formatDoubleValue(coinConvertFromServerCurrency(double(fen)), 1, RoundingMode::Down).value_or(QString());
  };
  if (m_bookDetail->totalPrice != 0)
    amount = QStringLiteral("%1墨鲸币").arg(coins(m_bookDetail->totalPrice));
  else if (m_bookDetail->wordPrice != 0)
    amount = QStringLiteral("%1墨鲸币／千字").arg(coins(m_bookDetail->wordPrice));
  m_price->setText(zqrBookHeaderIsWide() ? kZQRBookHeaderPricePrefix + amount : amount);
}

void ZQRBookInfoHeaderView::setupFreeEndTimeLabel() {
  if (!m_bookDetail) return;
  if (!freePeriodRuns()) {
    if (m_freeTimeEndLabel) m_freeTimeEndLabel->setHidden(true);
    // Drops the strikethrough, and on narrow screens the appended countdown, that a running period
    // left in the label, before the plain price is written again.
    m_price->setAttributedText(ui::AttributedString());
    setupPriceLabel();
    return;
  }
  // Both times are in milliseconds and are divided as doubles, so fractions survive: an end 90,500
  // ms ahead gives 90.5 seconds.
  const double left = m_bookDetail->freeEndTime / 1000.0 - double(Clock::current()->nowMs()) / 1000.0;
  const QString freeText = QStringLiteral("限免还剩%1").arg(formatStringWithInterval(left));
  ui::TextAttributes small;
  small.font = ui::TextMetrics::shared().font(style::kCaptionFontSize);
  small.color = zqrColorF39C11();
  ui::TextAttributes struck = small;
  struck.strikethrough = ui::UnderlineStyle::Single;
  if (zqrBookHeaderIsWide()) {
    if (m_freeTimeEndLabel) {
      m_freeTimeEndLabel->setHidden(false);
      m_freeTimeEndLabel->setText(freeText);
    }
    const QString text = m_price->text();
    ui::AttributedString shown(text, small);
    // Only the amount is struck. In "价格：12墨鲸币" the caption takes 3 of 8 characters, so the strike
    // covers 5 from index 3. With no amount the size equals the caption's and no empty range is
    // set. The countdown has its own label here, so the price text stays the same and repeated
    // calls give the same result.
    const int from = text.startsWith(kZQRBookHeaderPricePrefix) ? int(kZQRBookHeaderPricePrefix.size()) : 0;
    if (text.size() > from) shown.setAttributes(from, int(text.size()) - from, struck);
    m_price->setAttributedText(shown);
    return;
  }
  if (m_freeTimeEndLabel) m_freeTimeEndLabel->setHidden(true);
  // The amount is the line up to the first double space: an earlier refresh's free text goes.
  const QString current = m_price->text();
  // The first pass finds no separator and takes the whole line. A later one finds it at 5 in
  // "12墨鲸币  限免还剩…" and keeps those five characters. A line without a price begins with the
  // separator, so the cut at 0 gives an empty amount and the strike is skipped.
  const qsizetype cut = current.indexOf(kZQRBookHeaderFreeSeparator);
  const QString amount = cut < 0 ? current : current.left(cut);
  const QString line = amount + kZQRBookHeaderFreeSeparator + freeText;
  ui::AttributedString shown(line, small);
  if (!amount.isEmpty()) shown.setAttributes(0, int(amount.size()), struck);
  ui::TextAttributes countdown = small;
  // Takes the colour from the hidden countdown label, so both layouts match; the constant stands
  // in if that label is gone.
  countdown.color = m_freeTimeEndLabel ? m_freeTimeEndLabel->textColor() : zqrColor25BFA0();
  // Counted from the end of the line, because the free text comes last whatever the length of the
  // amount.
  shown.setAttributes(int(line.size() - freeText.size()), int(freeText.size()), countdown);
  m_price->setAttributedText(shown);
}

void ZQRBookInfoHeaderView::setupConstraints() {
  const bool wide = zqrBookHeaderIsWide();
  if (!wide && m_freeTimeEndLabel) m_freeTimeEndLabel->setHidden(true);
  // The unwanted pair is released before the other is added. With both active, each row would have
  // to lie below the other, which no layout can satisfy.
  ui::LayoutConstraint::deactivate(wide ? QList{m_organizationTopToAuthorConstraint, m_organizationBottomToPriceConstraint}
                                        : QList{m_priceTopToAuthorConstraint, m_priceBottomToOrganizationConstraint});
  if (wide) {
    zq_addConstraint(this, m_priceTopToAuthorConstraint);
    zq_addConstraint(this, m_priceBottomToOrganizationConstraint);
  } else {
    zq_addConstraint(this, m_organizationTopToAuthorConstraint);
    zq_addConstraint(this, m_organizationBottomToPriceConstraint);
  }
  setNeedsLayout();
  // Runs the layout now, so the frames already match the chosen order when the caller continues.
  layoutIfNeeded();
}

QString ZQRBookInfoHeaderView::updateStateStr(qint64 state) {
  switch (state) {
    case 1: return QStringLiteral("连载");
    case 2: return QStringLiteral("完结");
    case 3: return QStringLiteral("停更");
    // An unknown state gives no word, and the bind then shows the caption "状态：" alone.
    default: return QString();
  }
}

// Units are tried from the largest down and the first that fits wins. 123,456 reads 12.3万 and
// 9,999 stays 9999字. The decimal is rounded, not cut, so 19,999 reads 2.0万. Zero fits neither unit
// and reads 0字.
QString ZQRBookInfoHeaderView::wordCountStrWithCount(qint64 count) {
  struct Unit {
    qint64 threshold;
    const char* name;
  };
  const Unit units[] = {{100000000, "亿"}, {10000, "万"}};
  for (const auto& unit : units) {
    if (count >= unit.threshold) {
      // Single precision, as the count has always been shown: 99,999,999 reads 10000.0万.
      const float q = float(count) / float(unit.threshold);
      return QStringLiteral("字数：%1%2").arg(QString::asprintf("%.1f", double(q)), QString::fromUtf8(unit.name));
    }
  }
  return QStringLiteral("字数：%1字").arg(count);
}

std::optional<QUrl> ZQRBookInfoHeaderView::organisationLink(const QString& orgUrl) {
  // Strict mode rejects malformed input instead of repairing it; only surrounding blanks are
  // forgiven. A bare host name still parses, as a relative path, so the scheme test below is what
  // turns it away.
  const QUrl url(orgUrl.trimmed(), QUrl::StrictMode);
  if (!url.isValid()) return std::nullopt;
  const QString scheme = url.scheme().toLower();
  if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty()) return std::nullopt;
  return url;
}

ui::AttributedString ZQRBookInfoHeaderView::attributedOrgName(const ZQRBookDetail& detail) {
  ui::TextAttributes attributes;
  attributes.font = ui::TextMetrics::shared().font(style::kCaptionFontSize);
  attributes.color = zqrColor878787();
  // A book without an organisation reads "授权：--", not a caption alone.
  const QString org = detail.orgName.trimmed().isEmpty() ? QStringLiteral("--") : detail.orgName;
  // bindViewModel() looks for the "：" of this caption to place the link, so the two have to change
  // together. Trimming only serves the test above; the name is shown as it came.
  return ui::AttributedString(QStringLiteral("授权：%1").arg(org), attributes);
}

void ZQRBookInfoHeaderView::didTapAddShelf() {
  // The flag is read before the delegate runs, so a delegate that sets it during the call does not
  // change which tip appears. This method never sets it; the button changes its look only through
  // addedBookShelf.
  if (!m_addedBookShelf.get()) {
    if (auto* d = m_delegate.get()) d->clickAddBookShelf();
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("加入书架成功"));
  } else {
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("已加入书架"));
  }
}

void ZQRBookInfoHeaderView::didSelectOrganisationLink(const QString& address) {
  // The address is the string bindViewModel() gave to addLink(), parsed again here. An empty or
  // invalid one ends in an empty string and is not passed on.
  const QUrl url(address);
  if (url.toString().isEmpty()) return;
  if (auto* d = m_delegate.get()) d->clickOrgnizationURL(url);
}

}  // namespace zq
